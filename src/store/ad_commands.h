#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's "ads": whether the phase's ad can play, whether a video shows
// and how many of its seconds remain.
void RegisterAdCommands(engine::Driver& driver);

}  // namespace tumo
