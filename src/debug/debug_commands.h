#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver command of the debug read-out: "debug".
void RegisterDebugCommands(engine::Driver& driver);

}  // namespace tumo
