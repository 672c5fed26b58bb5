#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/game_types.h"
#include "engine/ui/toggle.h"
#include "widgets/status_popup_ui.h"
#include "widgets/widget_kit.h"

namespace engine {
class Image;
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

// The settings pop-up of the HUD: the music and sound switches, the text size
// and the high contrast switch (kept in the player record), the language list,
// restoring earlier purchases, exporting and importing the save, the game's
// links, the notification switch and its close control.
class SettingPopupUI : public StatusPopupUI {
 public:
  SettingPopupUI();

  LanguageUI* LangeInst = nullptr;
  ConditionToggle* MusicToggle = nullptr;
  ConditionToggle* SoundToggle = nullptr;
  ConditionButton* TextSizeButton = nullptr;  // steps through Normal, Large and Larger
  ConditionToggle* ContrastToggle = nullptr;
  ConditionToggle* NotificationToggle = nullptr;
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
  // The next text size in the round, kept and shown on the button.
  void NextTextSize();
  void OnContrastToggle(bool value);
  // The text size the button names.
  TextSize ShownTextSize() const { return shownTextSize_; }
  void OnNotificationToggle(bool value);
  // Shows the language list over the settings.
  void Language();
  void Restore();
  void OpenURL(const std::string& url);

  // The labels as drawn, by name (the export and import pop-up's too while it shows).
  std::map<std::string, std::string> Texts() const;

  void Update() override;

 private:
  void CloseWithItsSound();
  // The rows of the panel, each placed at the height it is given.
  void MusicRow(engine::Node* panel, float y);
  void SoundRow(engine::Node* panel, float y);
  void TextSizeRow(engine::Node* panel, float y);
  void ContrastRow(engine::Node* panel, float y);
  void LanguageRow(engine::Node* panel, float y);
  void RestoreRow(engine::Node* panel, float y);
  void ExportRow(engine::Node* panel, float y);
  void ImportRow(engine::Node* panel, float y);
  void WebsiteRow(engine::Node* panel, float y);
  void PrivacyRow(engine::Node* panel, float y);

  // A row that is a button: its icon, its caption and what a tap on it does.
  ConditionButton* Row(engine::Node* panel, const std::string& name, float y, const char* icon, const char* key,
                       std::function<void()> onClick);
  // A row with a label and an on/off switch named `name`.
  ConditionToggle* SwitchRow(engine::Node* panel, const std::string& name, float y, const char* icon,
                             const char* key);
  void LinkRow(engine::Node* panel, const std::string& name, float y, const char* key, std::string_view url);
  // The switch of the system's notifications.
  void NotificationRow(engine::Node* panel, float y);
  // The line that tells why the notifications just switched off again.
  void RefusedNote(engine::Node* panel);

  // Builds the rows and keeps the captions' keys.
  WidgetKit kit_;
  // Names the size on the button.
  void ShowTextSize(TextSize size);

  engine::Label* textSizeValue_ = nullptr;
  // Over the lower edge of the notification row, shown when the device
  // refused the notifications the player switched on.
  engine::Image* refusedNote_ = nullptr;
  engine::Label* refusedLine_ = nullptr;
  TextSize shownTextSize_ = TextSize::Normal;
};

}  // namespace tumo
