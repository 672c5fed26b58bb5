#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver command of the character status screen: "status".
void RegisterStatusCommands(engine::Driver& driver);

}  // namespace tumo
