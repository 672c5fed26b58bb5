#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/scene/node.h"

namespace tumo {

// The pooled audio player (ObjectType BGMSource): a node that carries one
// player of the audio device. The same instance serves music and voice, so the
// player is made for the bus it is asked for and made anew when that changes.
class AudioSourceObject : public engine::Node {
 public:
  explicit AudioSourceObject(engine::AudioDevice& device) : engine::Node("BGMSource"), device_(device) {}

  const std::shared_ptr<engine::AudioPlayer>& Player(engine::AudioBus bus) {
    if (!player_ || player_->Bus() != bus) {
      if (player_) player_->Stop();
      player_ = device_.CreatePlayer(bus);
    }
    return player_;
  }

 private:
  engine::AudioDevice& device_;
  std::shared_ptr<engine::AudioPlayer> player_;
};

}  // namespace tumo
