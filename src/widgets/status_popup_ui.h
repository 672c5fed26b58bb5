#pragma once

#include "engine/scene/node.h"
#include "widgets/canvas_ui.h"

namespace tumo {

// What opens a HUD pop-up and is asked to close it again (the HUD).
class PopUpHost {
 public:
  virtual ~PopUpHost() = default;
  // Returns the open pop-up to the pool.
  virtual void ClosePopUp() = 0;
  // The character status screen closes on this child: the next opening without an index starts there.
  virtual void SetCharacterIndex(int /*newIndex*/) {}
};

// A pop-up of the HUD (character status, mini-game menu, store, settings,
// naming). Its close control calls Close, which asks the HUD that opened it
// to close it.
class StatusPopupUI : public CanvasUI {
 public:
  explicit StatusPopupUI(std::string name = "StatusPopupUI") : CanvasUI(std::move(name)) { LockSceneControl = true; }

  // The HUD that opened it; set by the HUD.
  PopUpHost* uiParent = nullptr;

  virtual void Close() {
    if (uiParent) uiParent->ClosePopUp();
  }
};

}  // namespace tumo
