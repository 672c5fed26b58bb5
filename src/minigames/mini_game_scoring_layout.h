#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "minigames/mini_game_instance.h"
#include "minigames/scoring_data_block.h"
#include "widgets/widget_kit.h"

namespace tumo {

// The results screen of a finished game: the title, the new-best hint, the
// ten-digit score and one line per part of the score, closed by its button.
class MiniGameScoringLayout : public engine::Image {
 public:
  MiniGameScoringLayout();

  engine::Label* HintText = nullptr;
  engine::UiNode* HighestScoreObj = nullptr;
  engine::Label* HighestScoreText = nullptr;
  engine::Label* ScoreText = nullptr;
  engine::UiNode* ScoreDataPanel = nullptr;
  engine::Button* CloseButton = nullptr;  // named ResultCloseButton
  std::vector<engine::NodeRef<ScoringDataBlock>> scoreDataInsts;

  void Scoring(const std::string& HighestScoreHint, std::int32_t Score, const std::vector<MiniGameScoreData>& scoreData);
  // Takes a pooled line under ScoreDataPanel.
  void AddScoreBlock(const MiniGameScoreData& line);
  // Returns every shown line to the pool.
  void ClearScoreBlocks();

 private:
  // A picture of the mini-game set under the board's parts, which taps go through.
  engine::Image* Plate(engine::Node* parent, const std::string& name, Box box, std::string_view sprite);

  // Builds the board from the mini-game sprite set.
  WidgetKit kit_;
};

// "{0:D10}": ten decimal digits with leading zeros.
std::string TenDigits(std::int32_t score);

}  // namespace tumo
