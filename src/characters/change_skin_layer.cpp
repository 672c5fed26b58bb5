/*
 * Lays out the grid of skins a character can wear and passes the pick back to the status screen.
 * The frame is built once in the constructor, and InitPanel refills it with pooled blocks for one
 * character record. A tap on an available block runs its callback into Choose. Choose and Cancel
 * both end in the parent's ApplySkin, which writes the record and hides this layer. The owner must
 * set uiParent first, or both do nothing.
 */
#include "characters/change_skin_layer.h"

#include "characters/character_status_ui.h"
#include "characters/skin_block_ui.h"
#include "characters/status_widgets.h"
#include "core/enum_names.h"
#include "core/game_system.h"
#include "localization/localization_manager.h"
#include "widgets/object_pool.h"
#include "widgets/palette.h"

namespace tumo {

using namespace status_widgets;

namespace {
constexpr float kBlockGap = 20;
// Every skin but None has a block; the rows grow with the skins.
constexpr int kBlockRows =
    (static_cast<int>(EnumTraits<CharacterSkinId>::kValues.size()) - 1 + ChangeSkinLayer::Columns - 1) /
    ChangeSkinLayer::Columns;
// The row count is rounded up, so a part-filled last row gets its full height. Two rows take 2 *
// 340 + 20 = 700.
constexpr float kContentHeight = kBlockRows * SkinBlockUI::BlockSize.y + (kBlockRows - 1) * kBlockGap;
constexpr float kContentTop = 280;
}  // namespace

ChangeSkinLayer::ChangeSkinLayer(engine::Vec2 panelSize) : CanvasUI("ChangeSkinLayer") {
  size = panelSize;
  auto* back = Place<engine::Image>(this, {0, 0, panelSize.x, panelSize.y}, "SkinPanel");
  back->sprite = CommonUI("skin_panel");
  if (!back->sprite) back->color = palette::kPanelCream;
  title_ = Text(this, "Title", {60, 120, panelSize.x - 120, 110}, 60, engine::HorizontalAlign::Center);
  title_->bold = true;
  // Three blocks and two gaps take 3 * 280 + 2 * 20 = 880, which leaves 50 on each side of a panel
  // 980 wide.
  const float width = Columns * SkinBlockUI::BlockSize.x + (Columns - 1) * kBlockGap;
  ContentPanel =
      Place<engine::UiNode>(this, {(panelSize.x - width) / 2, kContentTop, width, kContentHeight}, "ContentPanel");
  CancelButton = IconButton(this, "CancelButton", {(panelSize.x - 360) / 2, kContentTop + kContentHeight + 60, 360, 130},
                            "skin_cancel", AudioId::negative_click);
  CancelButton->preserveAspect = false;
  CancelButton->onClick.Connect([this] { Cancel(); });
  cancelText_ = Text(CancelButton, "CancelText", {0, 0, 360, 130}, 50, engine::HorizontalAlign::Center);
  cancelText_->bold = true;
}

void ChangeSkinLayer::OnOpen() {
  title_->text = LocalizationManager::KeyText("character_skin_title");
  cancelText_->text = LocalizationManager::KeyText("character_skin_cancel");
  if (GameSystem* system = GameSystem::ins()) system->ToggleNewSkin(false);
}

void ChangeSkinLayer::InitPanel(const CharacterPresistentData& data) {
  choice = CharacterSkinId::None;
  // Kept apart from the record, so Cancel still knows the skin worn when the blocks were built.
  CurrentSkin = data.CurrentSkinId;
  // The map outlives one character, so the last one's default skin must be cleared before this
  // one's is added.
  for (const auto& [skin, name] : EnumTraits<CharacterSkinId>::kValues) avaliableSkinList[skin] = false;
  avaliableSkinList[data.DefaultSkinId] = true;
  if (GameSystem* system = GameSystem::ins())
    for (CharacterSkinId skin : system->GetUnlockedSkins()) avaliableSkinList[skin] = true;
  ObjectPool* pool = ObjectPool::ins();
  // The old blocks go back before new ones are requested, so the pool can hand them out again.
  for (SkinBlockUI* block : blockObjs)
    if (pool) pool->SaveInPool(block);
  blockObjs.clear();
  if (!pool) return;
  int slot = 0;
  for (const auto& [skin, name] : EnumTraits<CharacterSkinId>::kValues) {
    if (skin == CharacterSkinId::None) continue;
    auto* block = pool->GetInstanceAs<SkinBlockUI>(ObjectType::SkinBlock, ContentPanel);
    if (!block) continue;
    // slot counts placed blocks, not enum positions, so a skipped skin leaves no hole. Slot 4 is
    // column 1, row 1: x = 300, y = 360.
    const float x = (slot % Columns) * (SkinBlockUI::BlockSize.x + kBlockGap);
    const float y = (slot / Columns) * (SkinBlockUI::BlockSize.y + kBlockGap);
    block->SetLocalPosition({x, y});
    ++slot;
    const bool available = avaliableSkinList[skin];
    std::function<void(CharacterSkinId)> action;
    if (available) action = [this](CharacterSkinId id) { Choose(id); };
    block->InitBlock(skin, data.Emotion, available, std::move(action));
    block->SetWorn(skin == CurrentSkin);
    blockObjs.push_back(block);
  }
}

void ChangeSkinLayer::Choose(CharacterSkinId skinId) {
  if (uiParent) uiParent->ApplySkin(skinId);
}

void ChangeSkinLayer::Cancel() {
  if (uiParent) uiParent->ApplySkin(CurrentSkin);
}

}  // namespace tumo
