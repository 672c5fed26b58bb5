#include "events/wait_log_ui.h"

#include <algorithm>

#include "core/game_services.h"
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

std::string TextOfKey(const std::string& key) {
  GameServices* game = GameServices::Current();
  if (!game || !game->Hooks().localization.GetStringByKey.Ready()) return "";
  return game->Hooks().localization.GetStringByKey(key);
}

engine::Label* AddLabel(engine::UiNode& parent, const char* name, engine::Vec2 position, int fontSize) {
  auto* label = parent.Add<engine::Label>(name);
  label->size = {parent.size.x - 20, 50};
  label->SetLocalPosition(position);
  label->fontSize = fontSize;
  label->alignment = engine::HorizontalAlign::Center;
  label->wrap = false;
  label->color = engine::Color::Hex(0x4a3426);
  return label;
}

}  // namespace

WaitLogUI::WaitLogUI() : UiNode("WaitLog") {
  size = {320, 130};
  pivot = {0.5f, 1.0f};  // the bottom edge sits on the object's pivot
  button = Add<engine::Button>("WaitLogButton");
  button->size = size;
  button->pivot = pivot;
  button->color = kWaitingColor;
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
  UntilGameTime = data->UntilGameTime;
  TriggerTime = data->StartTime + data->Duration;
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
  if (pivotNode && engine) SetLocalPosition(engine->MainCamera().WorldToScreen(pivotNode->WorldPosition()));
  if (duration <= 0) {
    ToggleFinished(true);
    return;
  }
  ToggleFinished(false);
  const std::int64_t t = std::clamp<std::int64_t>(duration, 0, 2147483648LL);
  const std::int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
  if (UntilGameTime != GameTime::None) return;
  TimeText->text = std::to_string(h) + "h:" + std::to_string(m) + "m:" + std::to_string(s) + "s";
}

void WaitLogUI::OnTap() {
  if (!isFinished) return;
  if (WaitingManager* manager = WaitingManager::ins()) manager->TriggerWaitingEvent(WaitingId);
}

}  // namespace tumo
