#pragma once

namespace tumo {

// How the game's outside services run, from the command line.
struct GameOptions {
  // --store offline: the purchase service never initialises, so the store's failure paths run.
  bool storeOffline = false;
};

}  // namespace tumo
