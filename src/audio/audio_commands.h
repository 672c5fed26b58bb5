#pragma once

namespace engine {
class Driver;
}

namespace tumo {

// The Driver command of the audio manager: "audio".
void RegisterAudioCommands(engine::Driver& driver);

}  // namespace tumo
