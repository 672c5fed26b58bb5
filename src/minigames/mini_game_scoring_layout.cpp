#include "minigames/mini_game_scoring_layout.h"

#include <cstdio>

#include "localization/localization_manager.h"
#include "widgets/object_pool.h"

namespace tumo {

std::string TenDigits(std::int32_t score) {
  char text[16];
  std::snprintf(text, sizeof text, "%010d", score);
  return text;
}

MiniGameScoringLayout::MiniGameScoringLayout() : engine::Image("ScoringLayout") {
  size = {1080, 1920};
  pivot = {0, 0};
  color = engine::Color::Hex(0x2b1d16, 0.6f);  // dims the play area; catches its touches
  auto* board = Add<engine::Image>("ResultBoard");
  board->size = {960, 1400};
  board->SetLocalPosition({540, 960});
  board->raycastTarget = false;
  board->sprite = MiniGameInstance::Sprite("ResultBoard");
  auto label = [&](engine::Node* parent, const char* name, float y, int fontSize, std::uint32_t rgb) {
    auto* l = parent->Add<engine::Label>(name);
    l->size = {860, 110};
    l->SetLocalPosition({0, y});
    l->fontSize = fontSize;
    l->bold = true;
    l->color = engine::Color::Hex(rgb);
    l->alignment = engine::HorizontalAlign::Center;
    l->verticalAlignment = engine::VerticalAlign::Middle;
    return l;
  };
  HintText = label(board, "HintText", -580, 64, 0xfff6e6);
  auto* best = board->Add<engine::Image>("HighestScoreObj");
  best->size = {600, 110};
  best->SetLocalPosition({0, -440});
  best->raycastTarget = false;
  best->sprite = MiniGameInstance::Sprite("HighestScoreRibbon");
  HighestScoreObj = best;
  HighestScoreText = label(best, "HighestScoreText", 0, 44, 0xfff6e6);
  HighestScoreText->size = {560, 100};
  auto* box = board->Add<engine::Image>("ScoreBox");
  box->size = {820, 150};
  box->SetLocalPosition({0, -265});
  box->raycastTarget = false;
  box->sprite = MiniGameInstance::Sprite("ResultScoreBox");
  ScoreText = label(box, "ScoreText", 0, 96, 0x5a3b2e);
  ScoreText->size = {780, 130};
  // The lines start a gap below the score's box.
  auto* panel = board->Add<engine::UiNode>("ScoreDataPanel");
  panel->size = {820, 600};
  panel->SetLocalPosition({0, 130});
  ScoreDataPanel = panel;
  CloseButton = board->Add<engine::Button>("ResultCloseButton");
  CloseButton->size = {420, 150};
  CloseButton->SetLocalPosition({0, 560});
  CloseButton->sprite = MiniGameInstance::Sprite("ResultCloseButton");
  SetActive(false);
}

void MiniGameScoringLayout::ClearScoreBlocks() {
  ObjectPool* pool = ObjectPool::ins();
  for (auto& ref : scoreDataInsts)
    if (ScoringDataBlock* block = ref.Get()) {
      if (pool) pool->SaveInPool(block);
      else block->Destroy();
    }
  scoreDataInsts.clear();
}

void MiniGameScoringLayout::AddScoreBlock(const MiniGameScoreData& line) {
  ObjectPool* pool = ObjectPool::ins();
  auto* block = pool ? pool->GetInstanceAs<ScoringDataBlock>(ObjectType::ScoreDataBlock, ScoreDataPanel) : nullptr;
  if (!block) return;
  const float top = -ScoreDataPanel->size.y / 2 + 50;
  block->SetLocalPosition({0, top + 110 * static_cast<float>(scoreDataInsts.size())});
  block->SetData(line);
  scoreDataInsts.emplace_back(block);
}

void MiniGameScoringLayout::Scoring(const std::string& HighestScoreHint, std::int32_t Score,
                                    const std::vector<MiniGameScoreData>& scoreData) {
  SetActive(true);
  HintText->text = LocalizationManager::KeyText("minigame_result_title");
  HighestScoreObj->SetActive(!HighestScoreHint.empty());
  HighestScoreText->text = HighestScoreHint;
  ScoreText->text = TenDigits(Score);
  ClearScoreBlocks();
  for (const MiniGameScoreData& line : scoreData) AddScoreBlock(line);
  AddScoreBlock({LocalizationManager::KeyText("minigame_score_resultInfo"), Score});
}

}  // namespace tumo
