#pragma once

namespace tumo {

// How the game's outside services are set up at start (from the command line).
struct ServiceOptions {
  // The ad service is never ready: the failure paths of the ads can be played.
  bool adsOffline = false;
};

}  // namespace tumo
