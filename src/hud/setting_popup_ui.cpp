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

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kPanelSize{960, 1620};
constexpr Vec2 kRowSize{860, 134};
constexpr Vec2 kSwitchSize{200, 100};
constexpr float kRowGap = 160;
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

}  // namespace

void ConditionToggle::OnPointerClick(const engine::PointerEvent& event) {
  if (GameSystem::CanButtonActive(this)) engine::Toggle::OnPointerClick(event);
}

SettingPopupUI::SettingPopupUI() : StatusPopupUI("SettingMenu") {
  // It covers the screen, so nothing below it takes a tap.
  auto* shade = Add<engine::Image>("Shade");
  shade->Stretch();
  shade->color = Color::Hex(0x000000, 0.55f);
  auto* panel = Add<engine::Image>("Panel");
  panel->size = kPanelSize;
  panel->SetLocalPosition({540, 960});
  panel->sprite = CommonSprite("settings_frame");
  if (!panel->sprite) panel->color = Color::Hex(0xf7d9a8);
  Caption(panel, "Title", {0, -730}, {560, 80}, 56, "settings_title");

  float y = -560;
  struct Switch {
    const char* name;
    const char* icon;
    const char* key;
    ConditionToggle** toggle;
  };
  const Switch switches[] = {{"MusicToggle", "Music", "settings_music", &MusicToggle},
                             {"SoundToggle", "Sound", "settings_sound", &SoundToggle}};
  for (const Switch& s : switches) {
    auto* plate = panel->Add<engine::Image>(std::string(s.name) + "Row");
    plate->SetLocalPosition({0, y});
    plate->size = kRowSize;
    plate->sprite = CommonSprite("settings_row");
    plate->raycastTarget = false;
    Icon(plate, std::string(s.name) + "Icon", {-kRowSize.x / 2 + 80, 0}, s.icon);
    Caption(plate, std::string(s.name) + "Label", {-40, 0}, {420, 90}, 46, s.key)->alignment =
        engine::HorizontalAlign::Left;
    auto* toggle = plate->Add<ConditionToggle>(s.name);
    toggle->SetLocalPosition({kRowSize.x / 2 - 140, 0});
    toggle->size = kSwitchSize;
    toggle->sprite = CommonSprite("switch_off");
    if (auto* mark = dynamic_cast<engine::Image*>(toggle->checkmark.Get())) {
      mark->size = kSwitchSize;
      mark->sprite = CommonSprite("switch_on");
      mark->color = Color::White();
    }
    toggle->Add<ButtonSound>(AudioId::positive_click_weak);
    *s.toggle = toggle;
    y += kRowGap;
  }
  MusicToggle->onValueChanged.Connect([this](bool on) { OnMusicToggle(on); });
  SoundToggle->onValueChanged.Connect([this](bool on) { OnSoundToggle(on); });

  LanguageButton = Row(panel, "LanguageButton", y, "Language", "settings_language");
  LanguageButton->onClick.Connect([this] { Language(); });
  y += kRowGap;
  RestoreButton = Row(panel, "RestoreButton", y, "Restore", "settings_restore");
  RestoreButton->onClick.Connect([this] { Restore(); });
  y = AddSaveTransferRows(panel, y + kRowGap);
  struct Link {
    const char* name;
    const char* key;
    std::string_view url;
  };
  for (const Link& link : {Link{"WebsiteButton", "settings_website", GameConstant::Url_Website},
                           Link{"PrivacyButton", "settings_privacy", GameConstant::Url_Privacy}}) {
    ConditionButton* button = Row(panel, link.name, y, "settings_link", link.key);
    Links[link.name] = std::string(link.url);
    button->onClick.Connect([this, name = std::string(link.name)] { OpenURL(Links[name]); });
    y += kRowGap;
  }

  CloseButton = panel->Add<ConditionButton>("CloseButton");
  CloseButton->SetLocalPosition({kPanelSize.x / 2 - 70, -kPanelSize.y / 2 + 70});
  CloseButton->size = {110, 110};
  CloseButton->sprite = CommonSprite("Close");
  CloseButton->preserveAspect = true;
  // Its click sound is played here: a ButtonSound would be hidden with the
  // pop-up before its turn came.
  CloseButton->onClick.Connect([this] {
    GameServices* game = GameServices::Current();
    if (game && game->Hooks().audio.PlaySoundEffect.Ready()) game->Hooks().audio.PlaySoundEffect(AudioId::negative_click, 1.f);
    Close();
  });

  LangeInst = Add<LanguageUI>();
  LangeInst->SetActive(false);
  TransferInst = Add<SaveTransferPopup>();
}

float SettingPopupUI::AddSaveTransferRows(engine::Node* panel, float y) {
  ExportButton = Row(panel, "ExportButton", y, "Export", "settings_export");
  ExportButton->onClick.Connect([this] { TransferInst->ShowExport(); });
  ImportButton = Row(panel, "ImportButton", y + kRowGap, "Import", "settings_import");
  ImportButton->onClick.Connect([this] { TransferInst->ShowImportChoices(); });
  return y + 2 * kRowGap;
}

engine::Label* SettingPopupUI::Caption(engine::Node* parent, const std::string& name, Vec2 at, Vec2 size,
                                       int fontSize, const char* key) {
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
  }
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

void SettingPopupUI::Language() { LangeInst->SetActive(true); }

void SettingPopupUI::Restore() {
  GameServices* game = GameServices::Current();
  if (game && game->Hooks().store.RestorePurchases.Ready()) game->Hooks().store.RestorePurchases();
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
