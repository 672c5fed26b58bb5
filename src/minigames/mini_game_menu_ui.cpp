/*
 * Lays out the popup once, in the constructor, and rebuilds its list of blocks at every opening.
 * OnOpen gives the blocks of the last opening back to the pool and takes one for each table row
 * that the manager reports. A tapped block calls Submit through its SubmitAction; Submit asks the
 * manager to start the game and then closes the menu. blocks and blockDict refer to the same
 * nodes, so they are cleared and filled together.
 */
#include "minigames/mini_game_menu_ui.h"

#include "minigames/mini_game_instance.h"
#include "minigames/mini_game_manager.h"
#include "widgets/button_sound.h"
#include "widgets/object_pool.h"
#include "widgets/palette.h"

namespace tumo {

MiniGameMenuUI::MiniGameMenuUI() : StatusPopupUI("MiniGameMenu") {
  sortOrder = kSortOrder;
  size = {1080, 1920};
  pivot = {0, 0};
  auto* dim = Add<engine::Image>("MiniGameMenuDim");
  dim->Stretch();
  dim->color = engine::Color::Hex(0x2b1d16, 0.55f);
  auto* panel = Add<engine::Image>("MiniGameMenuPanel");
  panel->size = {1000, 1240};
  panel->SetLocalPosition({540, 980});
  panel->sprite = MiniGameInstance::Sprite("MenuPanel");
  auto* title = panel->Add<engine::Label>("MiniGameMenuTitle");
  title->size = {800, 120};
  title->SetLocalPosition({0, -520});
  title->fontSize = 64;
  title->bold = true;
  title->color = palette::kGameCream;
  title->alignment = engine::HorizontalAlign::Center;
  title->verticalAlignment = engine::VerticalAlign::Middle;
  Content = panel->Add<engine::UiNode>("Content");
  Content->size = {900, 900};
  Content->SetLocalPosition({0, 20});
  CloseButton = panel->Add<engine::Button>("MiniGameMenuCloseButton");
  CloseButton->size = {130, 130};
  CloseButton->SetLocalPosition({430, -560});
  CloseButton->sprite = MiniGameInstance::Sprite("MenuCloseButton");
  CloseButton->Add<ButtonSound>();
  CloseButton->onClick.Connect([this] { Close(); });
}

void MiniGameMenuUI::OnOpen() {
  if (auto* title = dynamic_cast<engine::Label*>(Find("MiniGameMenuTitle")))
    title->text = MiniGameInstance::Text("minigame_menu_title");
  // The old blocks go back before the manager is checked, so without a manager the menu opens
  // empty instead of showing stale entries.
  ObjectPool* pool = ObjectPool::ins();
  for (auto& ref : blocks)
    if (SingleMiniGameBlock* block = ref.Get()) {
      if (pool) pool->SaveInPool(block);
      else block->Destroy();
    }
  blocks.clear();
  blockDict.clear();
  MiniGameManager* manager = MiniGameManager::ins();
  if (!manager || !pool) return;
  // With Content 900 high the first block's centre is at -450 + 130 = -320, the next at -50.
  // Blocks are 240 high, so a step of 270 leaves a gap of 30.
  float y = -Content->size.y / 2 + 130;
  for (const SingleMiniGameData& row : manager->GetMiniGameDatas()) {
    auto* block = pool->GetInstanceAs<SingleMiniGameBlock>(ObjectType::SingleMiniGameBlock, Content);
    // y has not moved yet, so a skipped row leaves no hole.
    if (!block) continue;
    block->SetLocalPosition({0, y});
    y += 270;
    block->SubmitAction = [this](const std::string& id) { Submit(id); };
    block->initBlock(&row, manager->IsMiniGameLock(row.MiniGameId));
    blocks.emplace_back(block);
    blockDict[row.MiniGameId] = block;
  }
}

void MiniGameMenuUI::Close() {
  // Without a uiParent the base Close is not used and the popup itself goes into the pool.
  if (uiParent) {
    StatusPopupUI::Close();
    return;
  }
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(this);
}

void MiniGameMenuUI::Submit(const std::string& MiniGameId) {
  if (MiniGameManager* manager = MiniGameManager::ins()) manager->initMiniGame(MiniGameId);
  Close();
}

SingleMiniGameBlock* MiniGameMenuUI::GetBlock(const std::string& mid) {
  // Null for an unknown id, and also when the node behind the reference is gone.
  auto it = blockDict.find(mid);
  return it == blockDict.end() ? nullptr : it->second.Get();
}

}  // namespace tumo
