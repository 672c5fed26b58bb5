/*
 * Builds the settings panel in code and ties its controls to the services that hold the settings.
 * The constructor walks a table of row functions, so the panel's height and the rows' places
 * follow from that table. Opening copies the stored values into the switches without notifying; a
 * later flip goes through onValueChanged to a handler, which passes the value to GameSystem or
 * NotificationManager. Captions are registered with kit_ by key, not as finished words. The
 * language list and the transfer pop-up are children shown over the panel, and closing the
 * settings hides them too.
 */
#include "hud/setting_popup_ui.h"

#include "core/game_constant.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/language_ui.h"
#include "hud/notification_manager.h"
#include "hud/save_transfer_popup.h"
#include "widgets/palette.h"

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
constexpr Vec2 kIconSize{90, 90};
// Measured from the row's middle: -430 + 80 = -350, so the 90 wide icon spans -395 to -305.
constexpr float kIconX = -kRowSize.x / 2 + 80;
// The step from one row's middle to the next, not the space between them: rows 134 high leave 148
// - 134 = 14 units free.
constexpr float kRowGap = 148;
constexpr TextStyle kTitle{.fontSize = 56, .color = palette::kInk, .wrap = false};
constexpr TextStyle kCaption{.fontSize = 46, .color = palette::kInk, .wrap = false, .alignment = engine::HorizontalAlign::Left};
// Beside the caption: a long name is set smaller.
// The line under the notification switch when the device refuses it.
constexpr TextStyle kRefusedText{.fontSize = 34, .bold = false, .minFontSize = 26};
constexpr TextStyle kSizeName{.fontSize = 46, .color = palette::kInk, .wrap = false, .minFontSize = 34};

const char* SwitchName(bool on) { return on ? "True" : "False"; }

// "settings_text_size_Large": the name of a text size as the settings show it.
std::string TextSizeKey(TextSize size) { return "settings_text_size_" + EnumNameString(size); }

}  // namespace

// A tap refused by CanButtonActive stops here and never reaches the base class, so it cannot flip
// the switch or set off its handler.
void ConditionToggle::OnPointerClick(const engine::PointerEvent& event) {
  if (GameSystem::CanButtonActive(this)) engine::Toggle::OnPointerClick(event);
}

SettingPopupUI::SettingPopupUI() : StatusPopupUI("SettingMenu") {
  // It covers the screen, so nothing below it takes a tap.
  engine::Image* shade = kit_.Image(this, "Shade", {});
  shade->Stretch();
  shade->color = Color::Hex(0x000000, 0.55f);
  // The rows, top to bottom; the panel grows to hold them.
  const std::vector<void (SettingPopupUI::*)(engine::Node*, float)> rows{
      &SettingPopupUI::MusicRow,    &SettingPopupUI::SoundRow,    &SettingPopupUI::NotificationRow,
      &SettingPopupUI::TextSizeRow, &SettingPopupUI::ContrastRow, &SettingPopupUI::LanguageRow,
      &SettingPopupUI::RestoreRow,  &SettingPopupUI::ExportRow,   &SettingPopupUI::ImportRow,
      &SettingPopupUI::WebsiteRow,  &SettingPopupUI::PrivacyRow};
  // The eleven rows give 170 + 148 * 11 + 70 = 1868 units. A row added to the table makes the
  // panel 148 units taller, half of it above the middle and half below.
  const Vec2 panelSize{kPanelWidth, kPanelHead + kRowGap * rows.size() + kPanelFoot};
  engine::Image* panel = kit_.Image(this, "Panel", {{540, 960}, panelSize});
  kit_.Paint(panel, "settings_frame", palette::kPanelSand);
  kit_.Label(panel, "Title", {{0, -panelSize.y / 2 + kTitleDrop}, {560, 80}}, kTitle, "settings_title");
  // Places inside the panel count from its middle, with y growing downwards. The column starts
  // half a step under the title's band: -934 + 170 + 74 = -690.
  Column column{{0, -panelSize.y / 2 + kPanelHead + kRowGap / 2}, kRowGap};
  for (const auto& row : rows) (this->*row)(panel, column.Next().y);
  // Must come after the rows, because the note takes its place from NotificationToggle, which
  // NotificationRow sets.
  RefusedNote(panel);

  // No click sound is handed to the kit here; CloseWithItsSound plays it.
  CloseButton = kit_.Button(panel, "CloseButton", {{panelSize.x / 2 - 70, -panelSize.y / 2 + 70}, {110, 110}},
                            "Close", std::nullopt, [this] { CloseWithItsSound(); });
  CloseButton->preserveAspect = true;

  LangeInst = Add<LanguageUI>();
  // Starts hidden; a tap on the language row shows it through Language().
  LangeInst->SetActive(false);
  TransferInst = Add<SaveTransferPopup>();
}

void SettingPopupUI::CloseWithItsSound() {
  // The close control's click sound is played here: a ButtonSound would be
  // hidden with the pop-up before its turn came.
  GameServices* game = GameServices::Current();
  // Without services the pop-up still closes, only silently.
  if (game) Tell(game->Hooks().audio.PlaySoundEffect, AudioId::negative_click, 1.f);
  Close();
}

// The rows are built before the constructor sets TransferInst. That works because the handler
// captures this and reads the field only when tapped; capturing the pointer itself would keep
// null.
void SettingPopupUI::ExportRow(engine::Node* panel, float y) {
  ExportButton = Row(panel, "ExportButton", y, "Export", "settings_export", [this] { TransferInst->ShowExport(); });
}

void SettingPopupUI::ImportRow(engine::Node* panel, float y) {
  ImportButton =
      Row(panel, "ImportButton", y, "Import", "settings_import", [this] { TransferInst->ShowImportChoices(); });
}

// The handler is connected once, when the row is built. OnOpen sets the switch without notifying,
// so only a real change reaches OnMusicToggle.
void SettingPopupUI::MusicRow(engine::Node* panel, float y) {
  MusicToggle = SwitchRow(panel, "MusicToggle", y, "Music", "settings_music");
  MusicToggle->onValueChanged.Connect([this](bool on) { OnMusicToggle(on); });
}

void SettingPopupUI::SoundRow(engine::Node* panel, float y) {
  SoundToggle = SwitchRow(panel, "SoundToggle", y, "Sound", "settings_sound");
  SoundToggle->onValueChanged.Connect([this](bool on) { OnSoundToggle(on); });
}

void SettingPopupUI::TextSizeRow(engine::Node* panel, float y) {
  TextSizeButton = Row(panel, "TextSizeButton", y, "TextSize", "settings_text_size", [this] { NextTextSize(); });
  // Normal is only the first caption; OnOpen replaces it with the stored size. The label's middle
  // is at 430 - 130 = 300, so it spans 190 to 410 and ends 20 units inside the row.
  textSizeValue_ = kit_.Label(TextSizeButton, "TextSizeValue", {{kRowSize.x / 2 - 130, 0}, {220, 90}}, kSizeName,
                              TextSizeKey(TextSize::Normal));
}

void SettingPopupUI::ContrastRow(engine::Node* panel, float y) {
  ContrastToggle = SwitchRow(panel, "ContrastToggle", y, "Contrast", "settings_contrast");
  ContrastToggle->onValueChanged.Connect([this](bool on) { OnContrastToggle(on); });
}

void SettingPopupUI::LanguageRow(engine::Node* panel, float y) {
  LanguageButton = Row(panel, "LanguageButton", y, "Language", "settings_language", [this] { Language(); });
}

void SettingPopupUI::RestoreRow(engine::Node* panel, float y) {
  RestoreButton = Row(panel, "RestoreButton", y, "Restore", "settings_restore", [this] { Restore(); });
}

void SettingPopupUI::WebsiteRow(engine::Node* panel, float y) {
  LinkRow(panel, "WebsiteButton", y, "settings_website", GameConstant::Url_Website);
}

void SettingPopupUI::PrivacyRow(engine::Node* panel, float y) {
  LinkRow(panel, "PrivacyButton", y, "settings_privacy", GameConstant::Url_Privacy);
}

void SettingPopupUI::RefusedNote(engine::Node* panel) {
  // The toggle sits at height 0 in its own plate, so the row's height is read from the parent. The
  // note's middle is 74 units below the row's: being 110 high it covers 19 to 129 below that
  // point, which is the lowest 48 units of this row, the gap, and the top 48 units of the next.
  refusedNote_ = kit_.Image(panel, "NotificationRefused",
                            {{0, NotificationToggle->Parent()->LocalPosition().y + kRowGap / 2}, {kRowSize.x, 110}});
  refusedNote_->color = Color::Hex(0x5a3d2b, 0.94f);
  // The note lies partly over the next row's button, so it must let taps through.
  refusedNote_->raycastTarget = false;
  refusedLine_ = kit_.Label(refusedNote_, "NotificationRefusedLabel", {{0, 0}, {kRowSize.x - 60, 96}}, kRefusedText,
                            "settings_notifications_refused");
  refusedNote_->SetActive(false);
}

void SettingPopupUI::NotificationRow(engine::Node* panel, float y) {
  NotificationToggle = SwitchRow(panel, "NotificationToggle", y, "Notification", "settings_notifications");
  NotificationToggle->onValueChanged.Connect([this](bool on) { OnNotificationToggle(on); });
}

void SettingPopupUI::LinkRow(engine::Node* panel, const std::string& name, float y, const char* key,
                             std::string_view url) {
  // The address is kept in Links and looked up at the tap, so a changed entry takes effect without
  // rebuilding the row. The handler copies the name, since the reference passed in does not
  // outlive the call.
  Links[name] = std::string(url);
  Row(panel, name, y, "settings_link", key, [this, name] { OpenURL(Links[name]); });
}

// Only the switch itself takes taps; the plate behind it ignores them, unlike the rows made by
// Row. The switch gets the bare name, while plate, icon and caption add "Row", "Icon" and "Label"
// to it, which keeps the captions apart by name in Texts().
ConditionToggle* SettingPopupUI::SwitchRow(engine::Node* panel, const std::string& name, float y, const char* icon,
                                           const char* key) {
  engine::Image* plate = kit_.Image(panel, name + "Row", {{0, y}, kRowSize}, "settings_row");
  plate->raycastTarget = false;
  kit_.Icon(plate, name + "Icon", {{kIconX, 0}, kIconSize}, icon);
  // Spans -250 to 170, between the icon, which ends at -305, and the switch, which starts at 430 -
  // 140 - 100 = 190.
  kit_.Label(plate, name + "Label", {{-40, 0}, {420, 90}}, kCaption, key);
  auto* toggle = kit_.Button<ConditionToggle>(plate, name, {{kRowSize.x / 2 - 140, 0}, kSwitchSize}, "switch_off",
                                              AudioId::positive_click_weak);
  // The mark is made as large as the switch, so that its "switch_on" picture covers the
  // "switch_off" one beneath. A checkmark that is no Image is left as it was made.
  if (auto* mark = dynamic_cast<engine::Image*>(toggle->checkmark.Get())) {
    mark->size = kSwitchSize;
    mark->sprite = kit_.Sprite("switch_on");
    mark->color = Color::White();
  }
  return toggle;
}

// The whole plate is the button here, so a tap on the icon's or caption's place counts for the
// row. The returned button lets the caller add more to it, as TextSizeRow does with its value
// label.
ConditionButton* SettingPopupUI::Row(engine::Node* panel, const std::string& name, float y, const char* icon,
                                     const char* key, std::function<void()> onClick) {
  ConditionButton* button = kit_.Button(panel, name, {{0, y}, kRowSize}, "settings_row", AudioId::positive_click_weak,
                                        std::move(onClick));
  kit_.Icon(button, name + "Icon", {{kIconX, 0}, kIconSize}, icon);
  kit_.Label(button, name + "Label", {{40, 0}, {600, 90}}, kCaption, key);
  return button;
}

// Reads the values anew at each opening, as they may have changed since the last one. Where a
// manager is absent its controls keep their former state.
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
  // A refusal shown during an earlier opening is not carried over into this one.
  refusedNote_->SetActive(false);
  kit_.Texts().Write();
}

// Hides both pop-ups laid over the settings, so that the next opening does not start with one of
// them on top.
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
  // The tumo:: is needed: inside this method the plain name finds the member, which takes no
  // argument, and hides the free function.
  const TextSize size = tumo::NextTextSize(system->GetTextSize());
  engine::Log::Info("Text size: " + EnumNameString(size));
  system->SetTextSize(size);
  // The size is stored first and shown after, and without a GameSystem neither happens, so the
  // button does not name a size that was not passed on.
  ShowTextSize(size);
}

void SettingPopupUI::OnContrastToggle(bool value) {
  engine::Log::Info(std::string("High contrast: ") + SwitchName(value));
  if (GameSystem* system = GameSystem::ins()) system->SetHighContrast(value);
}

void SettingPopupUI::ShowTextSize(TextSize size) {
  shownTextSize_ = size;
  // The label is given a key and not a finished text, so that the size can be named again in
  // another language.
  kit_.Texts().Add(textSizeValue_, TextSizeKey(size));
  kit_.Texts().Write();
}

void SettingPopupUI::OnNotificationToggle(bool value) {
  engine::Log::Info(std::string("Notifications: ") + SwitchName(value));
  // A new try starts without the note of an earlier refusal.
  refusedNote_->SetActive(false);
  NotificationManager* notifications = NotificationManager::ins();
  if (!notifications) return;
  // The answer may come frames later, when the pop-up may be gone.
  notifications->ToggleNotification(value, [self = engine::NodeRef<SettingPopupUI>(this)] {
    engine::Log::Info("Notifications: refused by the device");
    if (!self) return;
    // Set without notifying: a notification would call OnNotificationToggle(false), which hides
    // the note and sends the manager a second request.
    self->NotificationToggle->SetIsOnWithoutNotify(false);
    self->refusedNote_->SetActive(true);
  });
}

void SettingPopupUI::Language() { LangeInst->SetActive(true); }

void SettingPopupUI::Restore() {
  GameServices* game = GameServices::Current();
  if (game) Tell(game->Hooks().store.RestorePurchases);
}

void SettingPopupUI::OpenURL(const std::string& url) {
  if (engine::Engine* engine = engine::Engine::Current()) engine->Links().Open(url);
}

void SettingPopupUI::Update() { kit_.Texts().Refresh(); }

// The refusal line is left out while its note is hidden. Labels are keyed by name, and merge keeps
// an entry that is already there, so on a shared name the settings' own label wins over the
// transfer pop-up's. The language list's labels are not included.
std::map<std::string, std::string> SettingPopupUI::Texts() const {
  std::map<std::string, std::string> texts;
  for (const auto& [label, key] : kit_.Texts().Keys())
    if (label != refusedLine_ || refusedNote_->ActiveSelf()) texts[label->Name()] = label->text;
  texts.merge(TransferInst->Texts());
  return texts;
}

}  // namespace tumo
