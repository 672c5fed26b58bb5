// The save records' readers linked without the game: the few operations of
// the game's state service that a record's own code reaches behave as they
// do when no game runs (no instance, a change notice nobody listens to).
#include "core/game_system.h"

namespace tumo {

engine::Signal<> GameSystem::OnEventDataChanged;

GameSystem* GameSystem::ins() { return nullptr; }

void GameSystem::ToggleNewDiary(bool) {}

}  // namespace tumo
