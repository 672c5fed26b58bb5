#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver command "effect": starts SetupLineEffect of a text for an object.
void RegisterEffectCommands(engine::Driver& driver);

}  // namespace tumo
