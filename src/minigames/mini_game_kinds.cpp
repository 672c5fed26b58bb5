#include "minigames/mini_game_copy.h"
#include "minigames/mini_game_fish.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

// Each game registers its kind here. Until a game is built, its kind plays
// the bare frame: the ready panel, the time and the results.
void RegisterBuiltinMiniGames() {
  MiniGameKinds::Register("MiniGameCopy", [] { return std::make_unique<MiniGameCopy>(); });
  MiniGameKinds::Register("MiniGameFish", [] { return std::make_unique<MiniGameFish>(); });
  for (const char* kind : {"MiniGameCopy", "MiniGameFish"})
    if (!MiniGameKinds::Has(kind)) MiniGameKinds::Register(kind, [] { return std::make_unique<MiniGameInstance>(); });
}

}  // namespace tumo
