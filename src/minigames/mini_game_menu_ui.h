#pragma once

#include "ui/status_popup_ui.h"

namespace tumo {

// The mini-game menu of the HUD: one block per mini-game.
class MiniGameMenuUI : public StatusPopupUI {
 public:
  MiniGameMenuUI() : StatusPopupUI("MiniGameMenuUI") {}
};

}  // namespace tumo
