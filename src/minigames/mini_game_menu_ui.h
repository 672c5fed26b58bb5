#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "minigames/single_mini_game_block.h"
#include "widgets/status_popup_ui.h"

namespace tumo {

// The mini-game menu of the HUD: one block per mini-game, in table order.
// Choosing an unlocked game starts it and closes the menu.
class MiniGameMenuUI : public StatusPopupUI {
 public:
  static constexpr int kSortOrder = 200;

  MiniGameMenuUI();

  std::vector<engine::NodeRef<SingleMiniGameBlock>> blocks;
  std::map<std::string, engine::NodeRef<SingleMiniGameBlock>, std::less<>> blockDict;
  engine::UiNode* Content = nullptr;
  engine::Button* CloseButton = nullptr;  // named MiniGameMenuCloseButton

  void OnOpen() override;
  void OnClose() override {}
  void Close() override;

  void Submit(const std::string& MiniGameId);
  // The block of that game, or null.
  SingleMiniGameBlock* GetBlock(const std::string& mid);
};

}  // namespace tumo
