#pragma once

namespace engine {
class Engine;
}

namespace tumo {

// Builds the sample screen shown until the game's own start-up exists: a
// backdrop and Tumo in the world (outlined; a tap on its collider makes it
// bounce), and a canvas with a rich-text label in English and Chinese and the
// button "SampleButton", whose clicks change the label and are logged; the
// first click also shows "SampleThanks".
void BuildSampleScreen(engine::Engine& engine);

}  // namespace tumo
