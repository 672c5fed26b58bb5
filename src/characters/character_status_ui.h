#pragma once

#include "ui/status_popup_ui.h"

namespace tumo {

// The character status screen of the HUD: one child's portrait, numbers and
// diary, with its naming and skin layers.
class CharacterStatusUI : public StatusPopupUI {
 public:
  CharacterStatusUI() : StatusPopupUI("CharacterStatusUI") {}

  // Index of the shown character in the player's character list.
  int CharacterIndex = 0;

  // Shows the character at index (called by the HUD when it opens the screen).
  virtual void ToIndex(int index) { CharacterIndex = index; }
};

}  // namespace tumo
