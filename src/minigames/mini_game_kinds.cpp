#include "minigames/mini_game_copy.h"
#include "minigames/mini_game_fish.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

// The games register their kinds here as they land.
void RegisterBuiltinMiniGames() {
  MiniGameKinds::Register("MiniGameCopy", [] { return std::make_unique<MiniGameCopy>(); });
  MiniGameKinds::Register("MiniGameFish", [] { return std::make_unique<MiniGameFish>(); });
}

}  // namespace tumo
