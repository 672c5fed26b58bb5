/*
 * Draws a half-transparent panel of status lines over the game and switches it with F1. The
 * constructor lays out the panel, listens for the key and then hides the canvas; SetShown writes
 * the text before showing it, and Update writes it again. CurrentLines gathers the values, Refresh
 * joins them into the label's one text, and Lines splits what the label shows back into lines.
 */
#include "debug/debug_readout.h"

#include <SDL.h>

#include "core/enum_names.h"
#include "core/game_system.h"
#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "events/event_manager.h"

namespace tumo {

namespace {

constexpr float kMargin = 20;
constexpr float kPadding = 16;
constexpr int kFontSize = 36;
// Must match the number of lines CurrentLines returns, since the panel's height is worked out from
// it.
constexpr int kLineCount = 5;

}  // namespace

DebugReadout::DebugReadout(engine::Engine& engine) : engine::Canvas("DebugReadout"), engine_(&engine) {
  sortOrder = kSortOrder;
  background_ = Add<engine::Image>("DebugReadoutBackground");
  background_->pivot = {0, 0};
  background_->SetLocalPosition({kMargin, kMargin});
  // Five lines of 36 at a line height of 1.25 take 225, and the padding of 16 above and below
  // makes the panel 257 high; the label inside gets the 225.
  background_->size = {size.x - 2 * kMargin, kPadding * 2 + kFontSize * 1.25f * kLineCount};
  background_->color = engine::Color{0, 0, 0, 0.5f};
  background_->raycastTarget = false;
  text_ = background_->Add<engine::Label>("DebugReadoutText");
  text_->pivot = {0, 0};
  text_->SetLocalPosition({kPadding, kPadding});
  text_->size = {background_->size.x - 2 * kPadding, background_->size.y - 2 * kPadding};
  text_->fontSize = kFontSize;
  text_->wrap = false;
  text_->richText = false;  // event ids and values are shown as they are
  text_->color = engine::Color::White();
  text_->raycastTarget = false;
  // The handler holds this, so it must be disconnected before the read-out is gone while the
  // engine runs on.
  keyConnection_ = engine.OnKeyDown.Connect([this](int key) {
    if (key == SDLK_F1) Toggle();
  });
  SetActive(false);
}

DebugReadout::~DebugReadout() {
  // The engine may be going already when its screen tree goes.
  if (engine_ && engine_ == engine::Engine::Current()) engine_->OnKeyDown.Disconnect(keyConnection_);
}

DebugReadout* DebugReadout::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetDebugReadout() : nullptr;
}

void DebugReadout::SetShown(bool shown) {
  if (shown) Refresh();
  SetActive(shown);
}

std::vector<std::string> DebugReadout::CurrentLines() {
  const EventManager* events = EventManager::ins();
  const GameSystem* system = GameSystem::ins();
  const auto number = [](std::int64_t value) { return std::to_string(value); };
  // A service that isn't running gives 0, or None for the phase, so the list keeps its length.
  return {
      "Avaliable Event Count(Global): " + number(events ? events->GetGlobalEventCount() : 0),
      "Critical Event Count(Global): " + number(events ? events->GetCriticalEventCount() : 0),
      "GameTime: " + EnumNameString(system ? system->GetCurrentGameTime() : GameTime::None),
      "TotalGameSecond: " + number(system ? system->GetTotalPlayedSeconds() : 0),
      "GameDay: " + number(system ? system->GetGameDay() : 0),
  };
}

std::vector<std::string> DebugReadout::Lines() {
  std::vector<std::string> lines;
  const std::string shown = text_->ShownText();
  std::size_t start = 0;
  // With <= an empty text gives one empty line, and a text that ends in a break gives an empty
  // last one.
  while (start <= shown.size()) {
    const std::size_t end = shown.find('\n', start);
    lines.push_back(shown.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void DebugReadout::Refresh() {
  std::string text;
  for (const std::string& line : CurrentLines()) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  text_->text = std::move(text);
}

}  // namespace tumo
