/*
 * Builds one line of the results, a picture with two labels over it, and SetData fills both labels
 * from a score entry while keeping a copy in data.
 */
#include "minigames/scoring_data_block.h"
#include "widgets/palette.h"

#include <string>

namespace tumo {

ScoringDataBlock::ScoringDataBlock() : engine::UiNode("ScoreDataBlock") {
  size = {820, 96};
  auto* back = Add<engine::Image>("ScoreDataBack");
  back->Stretch();
  back->raycastTarget = false;
  back->sprite = MiniGameInstance::Sprite("ResultLine");
  auto label = [&](const char* name, engine::HorizontalAlign align) {
    auto* l = Add<engine::Label>(name);
    // Both labels have the same box, 740 of the line's 820 wide; only their alignment keeps title
    // and value apart.
    l->size = {740, 96};
    l->fontSize = 40;
    l->color = palette::kGameInk;
    l->alignment = align;
    l->verticalAlignment = engine::VerticalAlign::Middle;
    return l;
  };
  ScoringTitle = label("ScoringTitle", engine::HorizontalAlign::Left);
  Score = label("Score", engine::HorizontalAlign::Right);
  Score->bold = true;
}

void ScoringDataBlock::SetData(const MiniGameScoreData& line) {
  data = line;
  ScoringTitle->text = line.title;
  Score->text = std::to_string(line.score);
}

}  // namespace tumo
