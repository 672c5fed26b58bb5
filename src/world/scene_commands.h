#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver's "scene": the running scene, its objects and its slots. Also
// tells the Driver's tapNode to touch a world object at its collider's centre.
void RegisterSceneCommands(engine::Driver& driver);

}  // namespace tumo
