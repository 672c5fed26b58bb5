/*
 * Draws the note above a waiting event's scene object and hands a tap on the finished note back to
 * the manager. SetupWaitingEvent must run before the first UpdateInfo from the manager, since a
 * TriggerTime still at zero would read as time long past. Each UpdateInfo places the note,
 * switches its look and writes the countdown. Placement works in screen pixels with y growing
 * downward, and fits the box to its texts first because its size decides which spots are free.
 */
#include "events/wait_log_ui.h"

#include <algorithm>
#include <cmath>

#include "core/game_hooks.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/scene/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "events/effect_keys.h"
#include "events/waiting_manager.h"

namespace tumo {

namespace {

constexpr engine::Color kWaitingColor = engine::Color::Hex(0xfff4d6);
constexpr engine::Color kFinishedColor = engine::Color::Hex(0xb8f0a8);
constexpr float kMinWidth = 320;
constexpr float kTextPadding = 24;  // on each side of the widest text
// The lines' heights at the normal text size, and the room below, between and above them.
constexpr float kLineHeight = 50;
constexpr float kBottomPadding = 15;
constexpr float kLineGap = 5;
constexpr float kTopPadding = 10;
constexpr float kClearance = 12;    // between the log and a face it steps aside from
constexpr float kScreenWidth = 1080;

// Strict comparisons keep boxes that only share an edge apart: one spanning x 0 to 320 does not
// overlap one starting at 320.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool OverlapsAny(const engine::Rect& box, const std::vector<engine::Rect>& others) {
  for (const engine::Rect& other : others)
    if (Overlap(box, other)) return true;
  return false;
}

std::string TextOfKey(const std::string& key) {
  GameServices* game = GameServices::Current();
  return game ? Ask(game->Hooks().localization.GetStringByKey, std::string(), key) : "";
}

engine::Label* AddLabel(engine::UiNode& parent, const char* name, engine::Vec2 position, int fontSize) {
  auto* label = parent.Add<engine::Label>(name);
  label->size = {parent.size.x - 20, kLineHeight};
  label->SetLocalPosition(position);
  label->fontSize = fontSize;
  label->alignment = engine::HorizontalAlign::Center;
  label->wrap = false;
  label->color = engine::Color::Hex(0x4a3426);
  label->followsTextSize = true;
  return label;
}

}  // namespace

WaitLogUI::WaitLogUI() : UiNode("WaitLog") {
  // Matches what FitToText computes for two lines of normal height, 15 + 50 + 5 + 50 + 10 = 130,
  // as do the label offsets below.
  size = {320, 130};
  pivot = {0.5f, 1.0f};  // the bottom edge sits on the object's pivot
  button = Add<engine::Button>("WaitLogButton");
  button->size = size;
  button->pivot = pivot;
  button->color = kWaitingColor;
  // A note card, tinted by its state.
  if (GameServices* game = GameServices::Current(); game && game->Hooks().sprites.GetCommonUI)
    button->sprite = game->Hooks().sprites.GetCommonUI("settings_row");
  button->preserveAspect = false;
  button->onClick.Connect([this] { OnTap(); });
  MessageText = AddLabel(*button, "MessageText", {0, -95}, 32);
  TimeTextArea = button->Add<engine::UiNode>("TimeTextArea");
  TimeTextArea->size = {size.x, 50};
  TimeTextArea->SetLocalPosition({0, -40});
  TimeText = AddLabel(*TimeTextArea, "TimeText", {0, 0}, 36);
  TimeText->bold = true;
  waitAnimator = Add<engine::Animator>("WaitAnimator", "Waiting");
  waitAnimator->MapBool("Finished", true, "Finished");
  waitAnimator->MapBool("Finished", false, "Waiting");
}

void WaitLogUI::SetupWaitingEvent(const std::string& wid) {
  WaitingManager* manager = WaitingManager::ins();
  const WaitingEventPresistentData* data = manager ? manager->FindWaitingEvent(wid) : nullptr;
  if (!data) return;
  WaitingId = data->WaitingId;
  // Named by what it waits for, so each note of a scene can be told apart and tapped by name.
  button->SetName(WaitingId);
  UntilGameTime = data->UntilGameTime;
  // Only the end time is kept; the manager subtracts the clock from it on each update, so the
  // countdown cannot drift with the frame rate.
  TriggerTime = data->StartTime + data->Duration;
  // Both halves of a part of the day share one text. Without a phase the label is left alone, as
  // UpdateInfo writes the countdown into it.
  switch (UntilGameTime) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: TimeText->text = TextOfKey(std::string(kWaitingUntilKeys[0])); break;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: TimeText->text = TextOfKey(std::string(kWaitingUntilKeys[1])); break;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: TimeText->text = TextOfKey(std::string(kWaitingUntilKeys[2])); break;
    default: break;
  }
  MessageText->text = TextOfKey(WaitingMessageKey(wid));
}

void WaitLogUI::ToggleFinished(bool b) {
  // UpdateInfo calls this every time, so an unchanged state returns before any text lookup or
  // animator call.
  if (b == isFinished) return;
  isFinished = b;
  waitAnimator->SetBool("Finished", b);
  button->color = b ? kFinishedColor : kWaitingColor;
  if (b) {
    TimeText->text = TextOfKey(std::string(kWaitingFinishKey));
    MessageText->text.clear();
  }
}

void WaitLogUI::UpdateInfo(std::int64_t duration) {
  engine::Node* pivotNode = refParent.Get();
  engine::Engine* engine = engine::Engine::Current();
  // Comes before the finished check returns, so a finished note keeps following its object.
  if (pivotNode && engine) Place(engine->MainCamera().WorldToScreen(pivotNode->WorldPosition()));
  if (duration <= 0) {
    ToggleFinished(true);
    return;
  }
  ToggleFinished(false);
  const std::int64_t t = std::clamp<std::int64_t>(duration, 0, 2147483648LL);
  // For 3900 seconds: h = 1, m = 300 / 60 = 5, s = 0, shown as 1h:5m:0s.
  const std::int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
  if (UntilGameTime != GameTime::None) return;
  TimeText->text = std::to_string(h) + "h:" + std::to_string(m) + "m:" + std::to_string(s) + "s";
}

void WaitLogUI::FitToText() {
  const float need = std::max(MessageText->PreferredSize().x, TimeText->PreferredSize().x) + 2 * kTextPadding;
  // A text 400 wide needs 448. The upper bound also keeps half the width within half the screen,
  // without which the clamp in Place would have its limits reversed.
  const float width = std::clamp(need, kMinWidth, kScreenWidth);
  // Each line as tall as its text at the player's text size, stacked up from the bottom edge.
  const float messageHeight = std::max(kLineHeight, std::ceil(MessageText->PreferredSize().y));
  const float timeHeight = std::max(kLineHeight, std::ceil(TimeText->PreferredSize().y));
  size = {width, kBottomPadding + timeHeight + kLineGap + messageHeight + kTopPadding};
  button->size = size;
  TimeTextArea->size = {width, timeHeight};
  TimeTextArea->SetLocalPosition({0, -(kBottomPadding + timeHeight / 2)});
  TimeText->size = {width - 2 * kTextPadding, timeHeight};
  MessageText->size = {width - 2 * kTextPadding, messageHeight};
  MessageText->SetLocalPosition({0, -(kBottomPadding + timeHeight + kLineGap + messageHeight / 2)});
}

engine::Rect WaitLogUI::ScreenBox() const {
  const engine::Vec2 at = LocalPosition();
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

void WaitLogUI::Place(engine::Vec2 anchor) {
  FitToText();
  const float half = size.x / 2;
  // Calling an empty std::function throws, so a note without the callback gets no faces to avoid.
  const std::vector<engine::Rect> faces = keepClearOf ? keepClearOf() : std::vector<engine::Rect>{};
  auto boxAt = [&](engine::Vec2 p) { return engine::Rect{p.x - half, p.y - size.y, size.x, size.y}; };
  engine::Vec2 at{std::clamp(anchor.x, half, kScreenWidth - half), anchor.y};
  if (OverlapsAny(boxAt(at), faces)) {
    // Step aside, the shortest way that clears every face and stays on screen.
    std::vector<float> sides;
    // Two candidate centres per face. With half = 160, a face at x 400 and 200 wide gives 228 and
    // 772; for an anchor at 520 the sort puts 772 first, being 252 away against 292.
    for (const engine::Rect& face : faces) {
      sides.push_back(face.x - kClearance - half);
      sides.push_back(face.x + face.w + kClearance + half);
    }
    std::sort(sides.begin(), sides.end(),
              [&](float a, float b) { return std::abs(a - anchor.x) < std::abs(b - anchor.x); });
    bool placed = false;
    for (float x : sides) {
      // A spot beside one face may still cover another, so each candidate is tested against all of
      // them.
      if (x < half || x > kScreenWidth - half || OverlapsAny(boxAt({x, at.y}), faces)) continue;
      at.x = x;
      placed = true;
      break;
    }
    // No room beside: above the highest face it would cover.
    for (const engine::Rect& face : faces)
      if (!placed && Overlap(boxAt(at), face)) at.y = std::min(at.y, face.y - kClearance);
  }
  SetLocalPosition(at);
}

void WaitLogUI::OnTap() {
  // While the tutorial's arrow holds another button, the note waits its turn.
  if (!isFinished || !GameSystem::CanButtonActive(button)) return;
  if (WaitingManager* manager = WaitingManager::ins()) manager->TriggerWaitingEvent(WaitingId);
}

}  // namespace tumo
