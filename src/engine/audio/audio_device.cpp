#include "engine/audio/audio_device.h"

namespace engine {

namespace {
class SilentAudio : public AudioDevice {
 public:
  bool Silent() const override { return true; }
};
}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudio() { return std::make_unique<SilentAudio>(); }
std::unique_ptr<AudioDevice> MakeMixerAudio() { return MakeSilentAudio(); }

}  // namespace engine
