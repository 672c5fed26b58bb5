#pragma once

#include <map>
#include <string>

#include "core/game_types.h"
#include "engine/ui/toggle.h"
#include "localization/localized_texts.h"
#include "widgets/status_popup_ui.h"

namespace engine {
class Label;
}

namespace tumo {

class ConditionButton;
class LanguageUI;
class SaveTransferPopup;

// An on/off switch that obeys the tutorial's tap lock, as ConditionButton does.
class ConditionToggle : public engine::Toggle {
 public:
  explicit ConditionToggle(std::string name) : engine::Toggle(std::move(name)) {}
  void OnPointerClick(const engine::PointerEvent& event) override;
};

// The settings pop-up of the HUD: the music and sound switches (kept in the
// player record), the language list, restoring earlier purchases, exporting
// and importing the save, the game's links and its close control.
class SettingPopupUI : public StatusPopupUI {
 public:
  SettingPopupUI();

  LanguageUI* LangeInst = nullptr;
  ConditionToggle* MusicToggle = nullptr;
  ConditionToggle* SoundToggle = nullptr;
  ConditionButton* LanguageButton = nullptr;
  ConditionButton* RestoreButton = nullptr;
  ConditionButton* ExportButton = nullptr;
  ConditionButton* ImportButton = nullptr;
  SaveTransferPopup* TransferInst = nullptr;
  ConditionButton* CloseButton = nullptr;
  // The link buttons by name, each with its link (a setting of the button).
  std::map<std::string, std::string> Links;

  // The switches show the player's music and sound settings.
  void OnOpen() override;
  void OnClose() override;
  void OnMusicToggle(bool value);
  void OnSoundToggle(bool value);
  // Shows the language list over the settings.
  void Language();
  void Restore();
  void OpenURL(const std::string& url);

  // The labels as drawn, by name (the export and import pop-up's too while it shows).
  std::map<std::string, std::string> Texts() const;

  void Update() override;

 private:
  engine::Label* Caption(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         int fontSize, const char* key);
  // The export and import rows from `y` on; the y after them.
  float AddSaveTransferRows(engine::Node* panel, float y);
  ConditionButton* Row(engine::Node* panel, const std::string& name, float y, const char* icon, const char* key);

  LocalizedTexts texts_;
};

}  // namespace tumo
