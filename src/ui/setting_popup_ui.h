#pragma once

#include <map>
#include <string>

#include "core/game_types.h"
#include "engine/ui/toggle.h"
#include "ui/localized_texts.h"
#include "ui/status_popup_ui.h"

namespace engine {
class Label;
}

namespace tumo {

class ConditionButton;
class LanguageUI;

// An on/off switch that obeys the tutorial's tap lock, as ConditionButton does.
class ConditionToggle : public engine::Toggle {
 public:
  explicit ConditionToggle(std::string name) : engine::Toggle(std::move(name)) {}
  void OnPointerClick(const engine::PointerEvent& event) override;
};

// The settings pop-up of the HUD: the music and sound switches (kept in the
// player record), the language list, restoring earlier purchases, the
// game's links, the notification switch and its close control.
class SettingPopupUI : public StatusPopupUI {
 public:
  SettingPopupUI();

  LanguageUI* LangeInst = nullptr;
  ConditionToggle* MusicToggle = nullptr;
  ConditionToggle* SoundToggle = nullptr;
  ConditionToggle* NotificationToggle = nullptr;
  ConditionButton* LanguageButton = nullptr;
  ConditionButton* RestoreButton = nullptr;
  ConditionButton* CloseButton = nullptr;
  // The link buttons by name, each with its link (a setting of the button).
  std::map<std::string, std::string> Links;

  // The switches show the player's music and sound settings.
  void OnOpen() override;
  void OnClose() override;
  void OnMusicToggle(bool value);
  void OnSoundToggle(bool value);
  void OnNotificationToggle(bool value);
  // Shows the language list over the settings.
  void Language();
  void Restore();
  void OpenURL(const std::string& url);

  // The labels as drawn, by name.
  std::map<std::string, std::string> Texts() const;

  void Update() override;

 private:
  engine::Label* Caption(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         int fontSize, const char* key);
  ConditionButton* Row(engine::Node* panel, const std::string& name, float y, const char* icon, const char* key);
  // A row with a label and an on/off switch named `name`.
  ConditionToggle* SwitchRow(engine::Node* panel, const std::string& name, float y, const char* icon, const char* key);
  // The switch of the system's notifications.
  void NotificationRow(engine::Node* panel, float y);

  LocalizedTexts texts_;
};

}  // namespace tumo
