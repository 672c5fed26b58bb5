#pragma once

#include "ui/status_popup_ui.h"

namespace tumo {

// The naming pop-up that asks the player's or the child's name.
class TutorialNamingUI : public StatusPopupUI {
 public:
  enum class WhosName { PlayerName = 0, TumoName = 1 };

  TutorialNamingUI() : StatusPopupUI("TutorialNamingUI") {}

  WhosName whosName = WhosName::PlayerName;

  // Prepares the pop-up for whose name it asks (called by the HUD's PopNamingUI).
  virtual void init(WhosName whos) { whosName = whos; }
};

}  // namespace tumo
