#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver command of the tutorial: "tutorial".
void RegisterTutorialCommands(engine::Driver& driver);

}  // namespace tumo
