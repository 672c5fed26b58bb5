#pragma once

#include "core/game_types.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace tumo {

// Put under a button: while enabled, every click of that button plays `aid`
// as a sound effect at full volume.
class ButtonSound : public engine::Node {
 public:
  explicit ButtonSound(AudioId aid = AudioId::positive_click_weak) : engine::Node("ButtonSound"), aid(aid) {}

  AudioId aid;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SignalConnection connection_ = 0;
};

}  // namespace tumo
