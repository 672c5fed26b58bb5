#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// Adds the Driver commands of the player state and the day cycle: "pause",
// "resume", "state", "phase" and "forceNext".
void RegisterStateCommands(engine::Driver& driver);

}  // namespace tumo
