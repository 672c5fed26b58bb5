#include "hud/setting_popup_ui.h"

#include "characters/sprite_atlas_manager.h"
#include "core/game_constant.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/language_ui.h"
#include "localization/localization_manager.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
#include "hud/save_transfer_popup.h"
#include "hud/notification_manager.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kPanelWidth = 960;
constexpr float kPanelHead = 170;  // the title's band above the first row
constexpr float kPanelFoot = 70;
constexpr float kTitleDrop = 80;   // the title's middle below the panel's top
constexpr Vec2 kRowSize{860, 134};
constexpr Vec2 kSwitchSize{200, 100};
constexpr float kRowGap = 148;
constexpr Color kInk = Color::Hex(0x5a3d2b);

engine::SpritePtr CommonSprite(std::string_view name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetCommonUI(name) : nullptr;
}

engine::Image* Icon(engine::Node* parent, const std::string& name, Vec2 at, std::string_view sprite) {
  auto* image = parent->Add<engine::Image>(name);
  image->SetLocalPosition(at);
  image->size = {90, 90};
  image->sprite = CommonSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

const char* SwitchName(bool on) { return on ? "True" : "False"; }

// "settings_text_size_Large": the name of a text size as the settings show it.
std::string TextSizeKey(TextSize size) { return "settings_text_size_" + EnumNameString(size); }

}  // namespace

void ConditionToggle::OnPointerClick(const engine::PointerEvent& event) {
  if (GameSystem::CanButtonActive(this)) engine::Toggle::OnPointerClick(event);
}

SettingPopupUI::SettingPopupUI() : StatusPopupUI("SettingMenu") {
  // It covers the screen, so nothing below it takes a tap.
  auto* shade = Add<engine::Image>("Shade");
  shade->Stretch();
  shade->color = Color::Hex(0x000000, 0.55f);
  // The rows, top to bottom; the panel grows to hold them.
  const std::vector<void (SettingPopupUI::*)(engine::Node*, float)> rows{
      &SettingPopupUI::MusicRow,    &SettingPopupUI::SoundRow,    &SettingPopupUI::NotificationRow,
      &SettingPopupUI::TextSizeRow, &SettingPopupUI::ContrastRow, &SettingPopupUI::LanguageRow,
      &SettingPopupUI::RestoreRow,  &SettingPopupUI::ExportRow,   &SettingPopupUI::ImportRow,
      &SettingPopupUI::WebsiteRow,  &SettingPopupUI::PrivacyRow};
  const Vec2 panelSize{kPanelWidth, kPanelHead + kRowGap * rows.size() + kPanelFoot};
  auto* panel = Add<engine::Image>("Panel");
  panel->size = panelSize;
  panel->SetLocalPosition({540, 960});
  panel->sprite = CommonSprite("settings_frame");
  if (!panel->sprite) panel->color = Color::Hex(0xf7d9a8);
  Caption(panel, "Title", {0, -panelSize.y / 2 + kTitleDrop}, {560, 80}, 56, "settings_title");
  float y = -panelSize.y / 2 + kPanelHead + kRowGap / 2;
  for (const auto& row : rows) {
    (this->*row)(panel, y);
    y += kRowGap;
  }

  CloseButton = panel->Add<ConditionButton>("CloseButton");
  CloseButton->SetLocalPosition({panelSize.x / 2 - 70, -panelSize.y / 2 + 70});
  CloseButton->size = {110, 110};
  CloseButton->sprite = CommonSprite("Close");
  CloseButton->preserveAspect = true;
  // Its click sound is played here: a ButtonSound would be hidden with the
  // pop-up before its turn came.
  CloseButton->onClick.Connect([this] {
    GameServices* game = GameServices::Current();
    if (game) Tell(game->Hooks().audio.PlaySoundEffect, AudioId::negative_click, 1.f);
    Close();
  });

  LangeInst = Add<LanguageUI>();
  LangeInst->SetActive(false);
  TransferInst = Add<SaveTransferPopup>();
}

void SettingPopupUI::ExportRow(engine::Node* panel, float y) {
  ExportButton = Row(panel, "ExportButton", y, "Export", "settings_export");
  ExportButton->onClick.Connect([this] { TransferInst->ShowExport(); });
}

void SettingPopupUI::ImportRow(engine::Node* panel, float y) {
  ImportButton = Row(panel, "ImportButton", y, "Import", "settings_import");
  ImportButton->onClick.Connect([this] { TransferInst->ShowImportChoices(); });
}

void SettingPopupUI::MusicRow(engine::Node* panel, float y) {
  MusicToggle = SwitchRow(panel, "MusicToggle", y, "Music", "settings_music");
  MusicToggle->onValueChanged.Connect([this](bool on) { OnMusicToggle(on); });
}

void SettingPopupUI::SoundRow(engine::Node* panel, float y) {
  SoundToggle = SwitchRow(panel, "SoundToggle", y, "Sound", "settings_sound");
  SoundToggle->onValueChanged.Connect([this](bool on) { OnSoundToggle(on); });
}

void SettingPopupUI::TextSizeRow(engine::Node* panel, float y) {
  TextSizeButton = Row(panel, "TextSizeButton", y, "TextSize", "settings_text_size");
  textSizeValue_ = Caption(TextSizeButton, "TextSizeValue", {kRowSize.x / 2 - 130, 0}, {220, 90}, 46,
                           TextSizeKey(TextSize::Normal));
  textSizeValue_->minFontSize = 34;  // beside the caption: a long name is set smaller
  TextSizeButton->onClick.Connect([this] { NextTextSize(); });
}

void SettingPopupUI::ContrastRow(engine::Node* panel, float y) {
  ContrastToggle = SwitchRow(panel, "ContrastToggle", y, "Contrast", "settings_contrast");
  ContrastToggle->onValueChanged.Connect([this](bool on) { OnContrastToggle(on); });
}

void SettingPopupUI::LanguageRow(engine::Node* panel, float y) {
  LanguageButton = Row(panel, "LanguageButton", y, "Language", "settings_language");
  LanguageButton->onClick.Connect([this] { Language(); });
}

void SettingPopupUI::RestoreRow(engine::Node* panel, float y) {
  RestoreButton = Row(panel, "RestoreButton", y, "Restore", "settings_restore");
  RestoreButton->onClick.Connect([this] { Restore(); });
}

void SettingPopupUI::WebsiteRow(engine::Node* panel, float y) {
  LinkRow(panel, "WebsiteButton", y, "settings_website", GameConstant::Url_Website);
}

void SettingPopupUI::PrivacyRow(engine::Node* panel, float y) {
  LinkRow(panel, "PrivacyButton", y, "settings_privacy", GameConstant::Url_Privacy);
}

void SettingPopupUI::LinkRow(engine::Node* panel, const std::string& name, float y, const char* key,
                             std::string_view url) {
  ConditionButton* button = Row(panel, name, y, "settings_link", key);
  Links[name] = std::string(url);
  button->onClick.Connect([this, name] { OpenURL(Links[name]); });
}

ConditionToggle* SettingPopupUI::SwitchRow(engine::Node* panel, const std::string& name, float y, const char* icon,
                                           const char* key) {
  auto* plate = panel->Add<engine::Image>(name + "Row");
  plate->SetLocalPosition({0, y});
  plate->size = kRowSize;
  plate->sprite = CommonSprite("settings_row");
  plate->raycastTarget = false;
  Icon(plate, name + "Icon", {-kRowSize.x / 2 + 80, 0}, icon);
  Caption(plate, name + "Label", {-40, 0}, {420, 90}, 46, key)->alignment = engine::HorizontalAlign::Left;
  auto* toggle = plate->Add<ConditionToggle>(name);
  toggle->SetLocalPosition({kRowSize.x / 2 - 140, 0});
  toggle->size = kSwitchSize;
  toggle->sprite = CommonSprite("switch_off");
  if (auto* mark = dynamic_cast<engine::Image*>(toggle->checkmark.Get())) {
    mark->size = kSwitchSize;
    mark->sprite = CommonSprite("switch_on");
    mark->color = Color::White();
  }
  toggle->Add<ButtonSound>(AudioId::positive_click_weak);
  return toggle;
}

engine::Label* SettingPopupUI::Caption(engine::Node* parent, const std::string& name, Vec2 at, Vec2 size,
                                       int fontSize, const std::string& key) {
  auto* label = parent->Add<engine::Label>(name);
  label->SetLocalPosition(at);
  label->size = size;
  label->fontSize = fontSize;
  label->bold = true;
  label->wrap = false;
  label->alignment = engine::HorizontalAlign::Center;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  label->color = kInk;
  texts_.Add(label, key);
  return label;
}

void SettingPopupUI::NotificationRow(engine::Node* panel, float y) {
  NotificationToggle = SwitchRow(panel, "NotificationToggle", y, "Notification", "settings_notifications");
  NotificationToggle->onValueChanged.Connect([this](bool on) { OnNotificationToggle(on); });
}

ConditionButton* SettingPopupUI::Row(engine::Node* panel, const std::string& name, float y, const char* icon,
                                     const char* key) {
  auto* button = panel->Add<ConditionButton>(name);
  button->SetLocalPosition({0, y});
  button->size = kRowSize;
  button->sprite = CommonSprite("settings_row");
  button->Add<ButtonSound>(AudioId::positive_click_weak);
  Icon(button, name + "Icon", {-kRowSize.x / 2 + 80, 0}, icon);
  Caption(button, name + "Label", {40, 0}, {600, 90}, 46, key)->alignment = engine::HorizontalAlign::Left;
  return button;
}

void SettingPopupUI::OnOpen() {
  if (GameSystem* system = GameSystem::ins()) {
    // Showing the player's settings is no change of them.
    MusicToggle->SetIsOnWithoutNotify(system->GetMusicToggle());
    SoundToggle->SetIsOnWithoutNotify(system->GetSoundToggle());
    ContrastToggle->SetIsOnWithoutNotify(system->GetHighContrast());
    ShowTextSize(system->GetTextSize());
  }
  if (NotificationManager* notifications = NotificationManager::ins())
    NotificationToggle->SetIsOnWithoutNotify(notifications->GetNotificationToggle());
  texts_.Write();
}

void SettingPopupUI::OnClose() {
  LangeInst->SetActive(false);
  TransferInst->SetActive(false);
}

void SettingPopupUI::OnMusicToggle(bool value) {
  engine::Log::Info(std::string("Music: ") + SwitchName(value));
  if (GameSystem* system = GameSystem::ins()) system->ToggleMusic(value);
}

void SettingPopupUI::OnSoundToggle(bool value) {
  engine::Log::Info(std::string("Sound: ") + SwitchName(value));
  if (GameSystem* system = GameSystem::ins()) system->ToggleSound(value);
}

void SettingPopupUI::NextTextSize() {
  GameSystem* system = GameSystem::ins();
  if (!system) return;
  const TextSize size = tumo::NextTextSize(system->GetTextSize());
  engine::Log::Info("Text size: " + EnumNameString(size));
  system->SetTextSize(size);
  ShowTextSize(size);
}

void SettingPopupUI::OnContrastToggle(bool value) {
  engine::Log::Info(std::string("High contrast: ") + SwitchName(value));
  if (GameSystem* system = GameSystem::ins()) system->SetHighContrast(value);
}

void SettingPopupUI::ShowTextSize(TextSize size) {
  shownTextSize_ = size;
  texts_.Add(textSizeValue_, TextSizeKey(size));
  texts_.Write();
}

void SettingPopupUI::OnNotificationToggle(bool value) {
  engine::Log::Info(std::string("Notifications: ") + SwitchName(value));
  if (NotificationManager* notifications = NotificationManager::ins()) notifications->ToggleNotification(value);
}

void SettingPopupUI::Language() { LangeInst->SetActive(true); }

void SettingPopupUI::Restore() {
  GameServices* game = GameServices::Current();
  if (game) Tell(game->Hooks().store.RestorePurchases);
}

void SettingPopupUI::OpenURL(const std::string& url) {
  if (engine::Engine* engine = engine::Engine::Current()) engine->Links().Open(url);
}

void SettingPopupUI::Update() { texts_.Refresh(); }

std::map<std::string, std::string> SettingPopupUI::Texts() const {
  std::map<std::string, std::string> texts;
  for (const auto& [label, key] : texts_.Keys()) texts[label->Name()] = label->text;
  texts.merge(TransferInst->Texts());
  return texts;
}

}  // namespace tumo
