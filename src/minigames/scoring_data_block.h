#pragma once

#include "engine/ui/label.h"
#include "minigames/mini_game_instance.h"
#include "engine/ui/ui_node.h"

namespace tumo {

// One line of the results breakdown (pooled as ScoreDataBlock): a title on
// the left, the value on the right.
class ScoringDataBlock : public engine::UiNode {
 public:
  ScoringDataBlock();

  engine::Label* ScoringTitle = nullptr;
  engine::Label* Score = nullptr;
  MiniGameScoreData data;

  void SetData(const MiniGameScoreData& line);
};

}  // namespace tumo
