#pragma once

#include <memory>

namespace engine {

// Plays music, effects and voice; the silent one plays nothing (headless).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool Silent() const = 0;
};

std::unique_ptr<AudioDevice> MakeSilentAudio();
// SDL_mixer on the default output; falls back to silence when no device opens.
std::unique_ptr<AudioDevice> MakeMixerAudio();

}  // namespace engine
