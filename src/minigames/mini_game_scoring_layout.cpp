/*
 * Builds the results board once, hidden, and refills it for each finished game. Scoring is the
 * entry point: it shows the board, sets the texts, clears the old lines and then adds the new
 * ones, ending with a line for the total. AddScoreBlock places a line by the count in
 * scoreDataInsts, so ClearScoreBlocks has to run before a new set is added.
 */
#include "minigames/mini_game_scoring_layout.h"

#include <cstdio>

#include "widgets/object_pool.h"
#include "widgets/palette.h"

namespace tumo {

std::string TenDigits(std::int32_t score) {
  // Sixteen bytes are enough for any 32-bit value: the longest, -2147483648, takes 11 characters
  // and the terminator. The width of ten includes a minus sign, so 1234 gives 0000001234 and -5
  // gives -000000005.
  char text[16];
  std::snprintf(text, sizeof text, "%010d", score);
  return text;
}

namespace {

constexpr TextStyle kTitleText{.fontSize = 64, .color = palette::kGameCream};
constexpr TextStyle kBestText{.fontSize = 44, .color = palette::kGameCream};
constexpr TextStyle kScoreText{.fontSize = 96, .color = palette::kGameInk};

}  // namespace

MiniGameScoringLayout::MiniGameScoringLayout() : engine::Image("ScoringLayout"), kit_(&MiniGameInstance::Sprite) {
  size = {1080, 1920};
  pivot = {0, 0};
  color = engine::Color::Hex(0x2b1d16, 0.6f);  // dims the play area; catches its touches
  engine::Image* board = Plate(this, "ResultBoard", {{540, 960}, {960, 1400}}, "ResultBoard");
  HintText = kit_.Label(board, "HintText", {{0, -580}, {860, 110}}, kTitleText);
  HighestScoreObj = Plate(board, "HighestScoreObj", {{0, -440}, {600, 110}}, "HighestScoreRibbon");
  HighestScoreText = kit_.Label(HighestScoreObj, "HighestScoreText", {{0, 0}, {560, 100}}, kBestText);
  engine::Image* box = Plate(board, "ScoreBox", {{0, -265}, {820, 150}}, "ResultScoreBox");
  ScoreText = kit_.Label(box, "ScoreText", {{0, 0}, {780, 130}}, kScoreText);
  // The lines start a gap below the score's box.
  ScoreDataPanel = board->Add<engine::UiNode>("ScoreDataPanel");
  ScoreDataPanel->size = {820, 600};
  ScoreDataPanel->SetLocalPosition({0, 130});
  CloseButton = kit_.Button<engine::Button>(board, "ResultCloseButton", {{0, 560}, {420, 150}}, "ResultCloseButton",
                                            std::nullopt);
  // Stays hidden, and so catches no touches, until Scoring activates it.
  SetActive(false);
}

engine::Image* MiniGameScoringLayout::Plate(engine::Node* parent, const std::string& name, Box box,
                                            std::string_view sprite) {
  engine::Image* plate = kit_.Image(parent, name, box, sprite);
  plate->raycastTarget = false;
  return plate;
}

void MiniGameScoringLayout::ClearScoreBlocks() {
  ObjectPool* pool = ObjectPool::ins();
  for (auto& ref : scoreDataInsts)
    if (ScoringDataBlock* block = ref.Get()) {
      if (pool) pool->SaveInPool(block);
      else block->Destroy();
    }
  // Emptying the list also puts the next line back at the top of the panel.
  scoreDataInsts.clear();
}

void MiniGameScoringLayout::AddScoreBlock(const MiniGameScoreData& line) {
  ObjectPool* pool = ObjectPool::ins();
  auto* block = pool ? pool->GetInstanceAs<ScoringDataBlock>(ObjectType::ScoreDataBlock, ScoreDataPanel) : nullptr;
  // Without a pool or a free block the line is left out, and the next one takes its place.
  if (!block) return;
  // The panel is 600 high, so the first line's centre is at -300 + 50 = -250. The third, added
  // when the list holds two, is at -250 + 220 = -30.
  const float top = -ScoreDataPanel->size.y / 2 + 50;
  block->SetLocalPosition({0, top + 110 * static_cast<float>(scoreDataInsts.size())});
  block->SetData(line);
  scoreDataInsts.emplace_back(block);
}

void MiniGameScoringLayout::Scoring(const std::string& HighestScoreHint, std::int32_t Score,
                                    const std::vector<MiniGameScoreData>& scoreData) {
  SetActive(true);
  HintText->text = LocalizedTexts::Text("minigame_result_title");
  // An empty hint hides the whole ribbon, not just its text.
  HighestScoreObj->SetActive(!HighestScoreHint.empty());
  HighestScoreText->text = HighestScoreHint;
  ScoreText->text = TenDigits(Score);
  ClearScoreBlocks();
  for (const MiniGameScoreData& line : scoreData) AddScoreBlock(line);
  // The total comes last, as a plain number, while ScoreText shows the same score padded to ten
  // digits.
  AddScoreBlock({LocalizedTexts::Text("minigame_score_resultInfo"), Score});
}

}  // namespace tumo
