#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver commands of the event engine: "condition", "refresh", "register", "events".
void RegisterEventCommands(engine::Driver& driver);

}  // namespace tumo
