#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's "load" (LoadScene with a scene and an optional loading screen)
// and "ui" (loading, the mask, the arrow, the scene and button locks and the
// shown layers).
void RegisterStartupCommands(engine::Driver& driver);

}  // namespace tumo
