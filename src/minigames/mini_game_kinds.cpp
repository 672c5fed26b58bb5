#include "minigames/mini_game_copy.h"
#include "minigames/mini_game_fish.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

// The game's own kinds, one for each game class.
void RegisterBuiltinMiniGames() {
  MiniGameKinds::Register("MiniGameCopy", [] { return std::make_unique<MiniGameCopy>(); });
  MiniGameKinds::Register("MiniGameFish", [] { return std::make_unique<MiniGameFish>(); });
}

}  // namespace tumo
