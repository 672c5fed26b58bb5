#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// Adds the Driver commands of the dialogues: "dialogue" (starts Popup) and
// "popup" (what the open chat pop-up shows).
void RegisterDialogueCommands(engine::Driver& driver);

}  // namespace tumo
