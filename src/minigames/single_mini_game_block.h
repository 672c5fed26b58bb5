#pragma once

#include <functional>
#include <optional>
#include <string>

#include "content/single_mini_game_data.h"
#include "engine/ui/label.h"
#include "widgets/condition_button.h"

namespace tumo {

// One entry of the mini-game menu (pooled as SingleMiniGameBlock): the
// game's logo, name, energy cost and money range, or "???" and the unknown
// logo while it is locked. A tap submits the game unless it is locked. The
// node is named SingleMiniGameBlock_ + the game's id.
class SingleMiniGameBlock : public ConditionButton {
 public:
  SingleMiniGameBlock();

  std::function<void(const std::string&)> SubmitAction;
  engine::Image* MiniGameLogo = nullptr;
  engine::Label* MiniGameName = nullptr;
  engine::Label* EnergyText = nullptr;
  engine::Label* MoneyText = nullptr;
  std::optional<SingleMiniGameData> data;
  bool Locked = true;

  void initBlock(const SingleMiniGameData* newData, bool isLocked);

 protected:
  void Clicked() override;
};

}  // namespace tumo
