/*
 * Runs the status screen: a panel showing one character record, with a skin layer and a naming
 * layer above it. ToIndex picks the record from the player's list and ApplyData draws it. The two
 * layers report back through ApplySkin and ApplyName, which write straight into that record, hide
 * the layer and draw again. While open, the screen also redraws on OnCharacterDataChanged. Closing
 * forgets the record, so ToIndex must be called again before a reused screen shows anyone.
 */
#include "characters/character_status_ui.h"

#include "characters/change_skin_layer.h"
#include "characters/naming_layer.h"
#include "characters/character_name.h"
#include "characters/skin_block_ui.h"
#include "characters/status_layer.h"
#include "characters/status_widgets.h"
#include "characters/tutorial_naming_ui.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "events/event_links.h"
#include "widgets/object_pool.h"
#include "widgets/palette.h"

namespace tumo {

using namespace status_widgets;

namespace {
engine::NodeRef<CharacterStatusUI> shown;
}

CharacterStatusUI::CharacterStatusUI() : StatusPopupUI("CharacterStatusUI") {
  // The dimmed scene takes the taps that miss the panel.
  auto* shade = Add<engine::Image>("Shade");
  shade->Stretch();
  shade->color = engine::Color::Hex(0x2a2238, 0.55f);
  auto* panel = Place<engine::Image>(this, {PanelPosition.x, PanelPosition.y, PanelSize.x, PanelSize.y}, "StatusPanel");
  panel->sprite = CommonUI("status_panel");
  if (!panel->sprite) panel->color = palette::kPanelCream;
  statusUI = Place<StatusLayer>(panel, {0, 0, PanelSize.x, PanelSize.y}, PanelSize);
  LeftButton = IconButton(panel, "LeftButton", {0, 240, 100, 160}, "Previous");
  LeftButton->onClick.Connect([this] { Previous(); });
  RightButton = IconButton(panel, "RightButton", {420, 240, 100, 160}, "Next");
  RightButton->onClick.Connect([this] { Next(); });
  HatButtonObj = IconButton(panel, "HatButton", {340, 420, 120, 120}, "Hat");
  HatButtonObj->onClick.Connect([this] { HatButton(); });
  NewSkinSign = Picture(panel, "NewSkinSign", {420, 404, 56, 56}, "NewSign");
  NameButton = IconButton(panel, "NameButton", {846, 214, 80, 80}, "Pencil");
  NameButton->onClick.Connect([this] { NamingPopUp(); });
  // Both layers are placed after the status layer and the browse buttons, so they lie over them.
  // They start hidden and need uiParent to hand back a choice.
  skinLayer = Place<ChangeSkinLayer>(panel, {0, 0, PanelSize.x, PanelSize.y}, PanelSize);
  skinLayer->uiParent = this;
  skinLayer->SetActive(false);
  namingLayer = Place<NamingLayer>(panel, {0, 0, PanelSize.x, PanelSize.y}, PanelSize);
  namingLayer->uiParent = this;
  namingLayer->SetActive(false);
  // Above the sub-layers, so the screen can always be left.
  CloseButton = IconButton(panel, "CloseButton", {866, 14, 100, 100}, "Close", AudioId::negative_click);
  CloseButton->onClick.Connect([this] { Close(); });
}

CharacterStatusUI* CharacterStatusUI::Shown() { return shown.Get(); }

void CharacterStatusUI::OnOpen() {
  shown = this;
  GameSystem* system = GameSystem::ins();
  if (system) {
    system->ToggleNewDiary(false);
    // The connection is kept because the lambda holds this screen; OnClose must drop it, or a
    // closed screen would still be called.
    characterChanged_ = GameSystem::OnCharacterDataChanged.Connect([this] { OnSkinDataChanged(); });
  }
  // The signal reports only later changes, so the first state is set by hand. While characterData
  // is null this touches only the new-skin sign.
  OnSkinDataChanged();
  if (GameServices* game = GameServices::Current()) Tell(game->Hooks().audio.PlaySoundEffect, AudioId::tumo_info, 1.f);
}

void CharacterStatusUI::OnClose() {
  // Zero stands for no connection, as when the screen opened without a GameSystem.
  if (characterChanged_) GameSystem::OnCharacterDataChanged.Disconnect(characterChanged_);
  characterChanged_ = 0;
  namingLayer->SetActive(false);
  skinLayer->SetActive(false);
  // If another status screen has registered itself since, its entry is left in place.
  if (shown.Get() == this) shown.Reset();
  if (uiParent && GameSystem::ins()) uiParent->SetCharacterIndex(CharacterIndex);
  // A pooled screen shows nobody until it is asked again.
  characterData = nullptr;
}

// Redraws through ApplyData, not SetupStatusLayer, so a data change in the background does not pop
// up the naming box for a nameless character.
void CharacterStatusUI::OnSkinDataChanged() {
  GameSystem* system = GameSystem::ins();
  NewSkinSign->SetActive(system && system->IsNewSkin());
  if (characterData) ApplyData();
}

std::vector<CharacterPresistentData*> CharacterStatusUI::GetDatas() const {
  GameSystem* system = GameSystem::ins();
  return system ? system->GetAllCharacterData() : std::vector<CharacterPresistentData*>{};
}

// An index outside the list, or a null entry, keeps the present character. The buttons are checked
// either way, since the list may have changed length.
void CharacterStatusUI::ToIndex(int index) {
  const std::vector<CharacterPresistentData*> datas = GetDatas();
  if (index >= 0 && index < static_cast<int>(datas.size()) && datas[index]) {
    characterData = datas[index];
    CharacterIndex = index;
    SetupStatusLayer();
  }
  CheckButton();
}

void CharacterStatusUI::Previous() { ToIndex(CharacterIndex - 1); }

void CharacterStatusUI::Next() { ToIndex(CharacterIndex + 1); }

// With three characters, index 0 hides the left button (-1) and shows the right (1); index 2 does
// the reverse. Both bounds are tested for both buttons, because CharacterIndex can lie past the
// end of a list that has shrunk.
void CharacterStatusUI::CheckButton() {
  const int count = static_cast<int>(GetDatas().size());
  LeftButton->SetActive(CharacterIndex - 1 >= 0 && CharacterIndex - 1 < count);
  RightButton->SetActive(CharacterIndex + 1 >= 0 && CharacterIndex + 1 < count);
}

void CharacterStatusUI::SetupStatusLayer() {
  ApplyData();
  if (characterData && characterData->Name.empty()) NamingPopUp();
}

void CharacterStatusUI::ApplyData() {
  if (characterData) statusUI->SetCharacterData(*characterData);
}

void CharacterStatusUI::HatButton() { SkiningPopUp(); }

void CharacterStatusUI::SkiningPopUp() {
  // A second tap while the list is open must not build the blocks again.
  if (skinLayer->ActiveSelf() || !characterData) return;
  skinLayer->SetActive(true);
  skinLayer->InitPanel(*characterData);
}

// Works only while the skin layer is open. It closes that layer itself, so one opening accepts one
// choice. Cancel comes through here too, with the old skin, and so also sets DefaultSkinTime anew.
void CharacterStatusUI::ApplySkin(CharacterSkinId SkinId) {
  if (!skinLayer->ActiveSelf() || !characterData) return;
  characterData->CurrentSkinId = SkinId;
  if (GameSystem* system = GameSystem::ins()) characterData->DefaultSkinTime = system->DurationToNextSameTime();
  skinLayer->SetActive(false);
  ApplyData();
  // The character in the scene wears it at once too.
  UpdateCharacterInst(*characterData);
}

void CharacterStatusUI::NamingPopUp() {
  if (!namingLayer->ActiveSelf()) namingLayer->SetActive(true);
}

void CharacterStatusUI::ApplyName(const std::string& Name) {
  if (!namingLayer->ActiveSelf() || !characterData) return;
  // The field's text is cleaned here, before it reaches the record: fifteen plain letters are
  // stored as the first twelve.
  characterData->Name = CleanName(Name);
  namingLayer->SetActive(false);
  ApplyData();
}

// Must run before the screen or its skin list is requested from the pool; the list skips each
// block the pool cannot give.
void SetStatusScreenTemplates(ObjectPool& pool) {
  pool.SetTemplate(ObjectType::CharacterStatusUI, [] { return std::make_unique<CharacterStatusUI>(); });
  pool.SetTemplate(ObjectType::SkinBlock, [] { return std::make_unique<SkinBlockUI>(); });
  pool.SetTemplate(ObjectType::TutorialNamingUI, [] { return std::make_unique<TutorialNamingUI>(); });
}

}  // namespace tumo
