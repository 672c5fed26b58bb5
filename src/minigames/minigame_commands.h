#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's `minigame` command: the running game, its stage, score,
// remaining seconds, combo, the results when shown, the game's own part and
// every game's statistics.
void RegisterMiniGameCommands(engine::Driver& driver);

}  // namespace tumo
