#pragma once

namespace engine {

// Runs every tween once a frame.
class TweenManager {
 public:
  void Update(float deltaSeconds);
};

}  // namespace engine
