#include "widgets/canvas_ui.h"

#include "core/game_system.h"
#include "engine/core/log.h"

namespace tumo {

void CanvasUI::OnEnable() {
  if (LockSceneControl) {
    ++GameSystem::LockSceneControl;
    engine::Log::Info("Lock: " + Name() + " " + std::to_string(GameSystem::LockSceneControl));
  }
  OnOpen();
}

void CanvasUI::OnDisable() {
  // At shutdown the player state may be gone first: the lock goes with it.
  if (LockSceneControl && GameSystem::ins()) {
    --GameSystem::LockSceneControl;
    engine::Log::Info("UnLock: " + Name() + " " + std::to_string(GameSystem::LockSceneControl));
  }
  OnClose();
}

}  // namespace tumo
