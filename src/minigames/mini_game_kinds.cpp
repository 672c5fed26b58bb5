#include "minigames/mini_game_instance.h"

namespace tumo {

// The games register their kinds here as they land.
void RegisterBuiltinMiniGames() {}

}  // namespace tumo
