/*
 * Runs the dialog that exports the save or stages another one to replace it. One panel serves
 * every step: Show resets it to a title, a message and a single OK button, and each step then
 * changes what it needs. An import goes from a file list or the platform's picker to a yes/no
 * question, then to Replace, which reports the outcome. A successful import takes effect after OK,
 * which asks the engine to quit. The members picking_, chosen_ and closeGame_ carry the state
 * between these steps.
 */
#include "hud/save_transfer_popup.h"

#include <filesystem>

#include "characters/sprite_atlas_manager.h"
#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "persistence/save_transfer.h"
#include "persistence/save_transfer_platform.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kPanelSize{880, 1192};
constexpr Vec2 kFileSize{760, 110};

// Null when no atlas manager exists, so callers must cope with a missing sprite.
engine::SpritePtr CommonSprite(std::string_view name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetCommonUI(name) : nullptr;
}

// Shows the key itself when no game is running.
std::string Text(const std::string& key) {
  GameServices* game = GameServices::Current();
  return game ? Ask(game->Hooks().localization.GetStringByKey, key, key) : key;
}

// Empty without a running engine, which both the export and the import report as having no save.
std::string SavePath() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->Options().savePath : "";
}

}  // namespace

// Builds the widgets of all steps once and ends hidden; later steps just switch them on and off
// and set their texts.
SaveTransferPopup::SaveTransferPopup() : engine::Image("SaveTransfer") {
  Stretch();
  color = Color::Hex(0x000000, 0.45f);  // takes every tap meant for the settings below
  auto* panel = Add<engine::Image>("TransferPanel");
  panel->size = kPanelSize;
  panel->SetLocalPosition({540, 960});
  panel->sprite = CommonSprite("popup_frame");
  if (!panel->sprite) panel->color = palette::kPanelSand;
  // Every label made here also joins labels_, which Texts reads. The text may shrink to two thirds
  // of its size, rounded down: 50 gives 33, 34 gives 22.
  auto label = [&](engine::Node* parent, const std::string& name, Vec2 at, Vec2 box, int fontSize) {
    auto* l = parent->Add<engine::Label>(name);
    l->SetLocalPosition(at);
    l->size = box;
    l->fontSize = fontSize;
    l->minFontSize = fontSize * 2 / 3;
    l->color = palette::kInk;
    l->alignment = engine::HorizontalAlign::Center;
    l->verticalAlignment = engine::VerticalAlign::Middle;
    labels_.push_back(l);
    return l;
  };
  Title = label(panel, "TransferTitle", {0, -520}, {520, 76}, 50);
  Title->bold = true;
  Title->wrap = false;
  Message = label(panel, "TransferMessage", {0, -330}, {760, 260}, 34);
  for (std::size_t i = 0; i < kShownFiles; ++i) {
    const std::string name = "ImportFile" + std::to_string(i);
    // Rows are 130 apart and 110 high, leaving gaps of 20: the first sits at -120, the second at
    // 10.
    FileButtons[i] = AddButton(panel, name, {0, -120 + 130.f * static_cast<float>(i)}, kFileSize, "settings_row");
    fileLabels_[i] = label(FileButtons[i], name + "Label", {0, 0}, {700, 90}, 36);
    fileLabels_[i]->wrap = false;
    // The index is captured by value, since the loop variable is gone by the time of a tap.
    FileButtons[i]->onClick.Connect([this, i] { AskToReplace(i); });
  }
  YesButton = AddButton(panel, "YesButton", {180, 450}, {320, 130}, "sandbox_confirm");
  yesLabel_ = label(YesButton, "YesLabel", {0, 0}, {280, 110}, 44);
  yesLabel_->bold = true;
  YesButton->onClick.Connect([this] { Replace(); });
  NoButton = AddButton(panel, "NoButton", {-180, 450}, {320, 130}, "sandbox_cancel");
  noLabel_ = label(NoButton, "NoLabel", {0, 0}, {280, 110}, 44);
  noLabel_->bold = true;
  // Declining returns to the file list. Where the platform has its own picker there is no list to
  // return to, so the dialog closes.
  NoButton->onClick.Connect([this] { SaveTransferPlatform::PicksFiles() ? Ok() : ShowImportChoices(); });
  OkButton = AddButton(panel, "OkButton", {0, 450}, {320, 130}, "sandbox_confirm");
  okLabel_ = label(OkButton, "OkLabel", {0, 0}, {280, 110}, 44);
  okLabel_->bold = true;
  OkButton->onClick.Connect([this] { Ok(); });
  SetActive(false);
}

ConditionButton* SaveTransferPopup::AddButton(engine::Node* parent, const std::string& name, Vec2 at, Vec2 box,
                                              const char* sprite) {
  auto* button = parent->Add<ConditionButton>(name);
  button->SetLocalPosition(at);
  button->size = box;
  button->sprite = CommonSprite(sprite);
  button->Add<ButtonSound>(AudioId::positive_click_weak);
  return button;
}

// The common start of every step. It hides the file rows and the yes/no pair and ends any wait for
// the picker, so callers must make their own changes after it, not before.
void SaveTransferPopup::Show(const char* titleKey, const std::string& message) {
  SetActive(true);
  picking_ = false;
  Title->text = Text(titleKey);
  Message->text = message;
  for (ConditionButton* button : FileButtons) button->SetActive(false);
  YesButton->SetActive(false);
  NoButton->SetActive(false);
  OkButton->SetActive(true);
  okLabel_->text = Text("transfer_ok");
}

void SaveTransferPopup::ShowExport() {
  // Clears what an earlier import may have left, so that OK after an export does not quit the
  // game.
  closeGame_ = false;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || SavePath().empty()) return Show("transfer_export_title", Text("transfer_no_save"));
  int year = 0, month = 0, day = 0;
  engine->Clock().LocalDate(year, month, day);
  const SaveTransfer::Result result =
      SaveTransferPlatform::Export(SavePath(), year, month, day, engine->Clock().DaySeconds());
  engine::Log::Info("Save export: " + result.message);
  // On success keeps what follows the last space of the message: "a b c" gives "c". Without a
  // space, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole message. A failure is
  // shown in full.
  const std::string where = result.ok ? result.message.substr(result.message.rfind(' ') + 1) : result.message;
  const char* done = SaveTransferPlatform::PicksFiles() ? "transfer_downloaded" : "transfer_exported";
  Show("transfer_export_title", Text(result.ok ? done : "transfer_export_failed") + "\n" + where);
}

// Ends in one of four ways: no save to replace, the platform's picker, a note naming the folder
// when it holds no choices, or the list.
void SaveTransferPopup::ShowImportChoices() {
  closeGame_ = false;
  if (SavePath().empty()) return Show("transfer_import_title", Text("transfer_no_save"));
  if (SaveTransferPlatform::PicksFiles()) return OpenPicker();
  choices_ = SaveTransferPlatform::ImportChoices();
  if (choices_.empty())
    return Show("transfer_import_title", Text("transfer_none") + "\n" + SaveTransferPlatform::Folder());
  Show("transfer_import_title", Text("transfer_pick"));
  // Row i stands for choices_[i]. Rows past the end are hidden, and choices beyond kShownFiles get
  // no row.
  for (std::size_t i = 0; i < kShownFiles; ++i) {
    FileButtons[i]->SetActive(i < choices_.size());
    if (i < choices_.size())
      fileLabels_[i]->text = std::filesystem::path(choices_[i]).filename().string();
  }
  // OK serves as the cancel button here; closeGame_ is false, so it just closes the dialog.
  okLabel_->text = Text("transfer_cancel");
}

void SaveTransferPopup::OpenPicker() {
  SaveTransferPlatform::OpenPicker();
  Show("transfer_import_title", Text("transfer_choose"));
  okLabel_->text = Text("transfer_cancel");
  // Must come after Show, which clears the flag; set earlier, Update would never look for the
  // picked file.
  picking_ = true;
}

// Polls for the picked file while the picker is awaited. AskToReplace calls Show, which clears
// picking_, so the question comes up once per pick.
void SaveTransferPopup::Update() {
  if (!picking_) return;
  choices_ = SaveTransferPlatform::ImportChoices();
  if (!choices_.empty()) AskToReplace(0);
}

// Keeps the choice in chosen_ for Replace and asks first; an index past the list does nothing.
void SaveTransferPopup::AskToReplace(std::size_t choice) {
  if (choice >= choices_.size()) return;
  chosen_ = choices_[choice];
  Show("transfer_import_title",
       Text("transfer_ask") + "\n" + std::filesystem::path(chosen_).filename().string());
  OkButton->SetActive(false);
  YesButton->SetActive(true);
  yesLabel_->text = Text("transfer_replace");
  NoButton->SetActive(true);
  noLabel_->text = Text("transfer_cancel");
}

// Stages the chosen save beside the running game, without ending it. Only a successful result sets
// closeGame_, so after a failure OK leaves the game running and the reason stays on screen.
void SaveTransferPopup::Replace() {
  const SaveTransfer::Result result = SaveTransfer::Stage(chosen_, SavePath());
  engine::Log::Info("Save import: " + result.message);
  closeGame_ = result.ok;
  const char* done = SaveTransferPlatform::PicksFiles() ? "transfer_restarts" : "transfer_imported";
  Show("transfer_import_title", result.ok ? Text(done) : Text("transfer_import_failed") + "\n" + result.message);
}

// Also the way out for cancelling, so whether the game quits rests on closeGame_ alone.
void SaveTransferPopup::Ok() {
  SetActive(false);
  picking_ = false;
  // The staged save takes the place of this one as the game starts again.
  if (closeGame_)
    if (engine::Engine* engine = engine::Engine::Current()) engine->RequestQuit();
}

// The texts now on screen by label name, such as "TransferTitle" or "ImportFile0Label"; empty
// while the dialog is hidden, and without the labels of hidden buttons.
std::map<std::string, std::string> SaveTransferPopup::Texts() const {
  std::map<std::string, std::string> texts;
  if (!ActiveInHierarchy()) return texts;
  for (const engine::Label* label : labels_)
    if (label->ActiveInHierarchy()) texts[label->Name()] = label->text;
  return texts;
}

}  // namespace tumo
