#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Driver;
}

namespace tumo {

// The Driver command of the HUD: "hud".
void RegisterHudCommands(engine::Driver& driver);

// The names of the buttons, the scene objects (by id) and the scene's
// stand-alone buttons such as the ad sign that a tap at their centre would
// reach now, top layer first: each is found by the same hit test a tap runs
// (so a layer above it, the loading cover or a pop-up's shade hides it), and
// kept only when the tap lock and the scene lock let it take the tap.
nlohmann::json TappableButtons();

}  // namespace tumo
