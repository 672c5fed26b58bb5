#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace engine {

class Node;
class UiNode;
class AudioPlayer;

namespace detail {
struct TweenState;
}

// A handle to one running tween. Setters return the handle so a tween reads as
// one line: tweens.MoveLocal(paper, {0, 0}, 0.5f).SetEase(Ease::OutSine).OnComplete(...).
// A handle outlives its tween safely: once the tween has ended it does nothing.
class Tween {
 public:
  Tween() = default;

  // Waits this long before moving; the start value is read when the wait ends.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // Called once when the tween reaches its end (not when it is killed).
  Tween& OnComplete(std::function<void()> callback);

  // Stops where it is, without the completion callback.
  void Kill();
  // Jumps to the end value and runs the completion callback.
  void Complete();
  bool IsActive() const;

 private:
  friend class TweenManager;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  std::weak_ptr<detail::TweenState> state_;
};

// Runs every tween once a frame (after the sequences, before the late updates).
// A tween moves a value of a target from where it is when it starts to an end
// value over a duration along an easing curve. A tween whose target node or
// player is gone ends silently. Completion callbacks may start and kill tweens;
// a tween started during an update first moves in the next one.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(float deltaSeconds);

  // Local position; world position; one axis of the local position.
  Tween MoveLocal(Node& node, Vec2 to, float seconds);
  Tween Move(Node& node, Vec2 worldTo, float seconds);
  Tween MoveLocalX(Node& node, float x, float seconds);
  Tween MoveLocalY(Node& node, float y, float seconds);
  Tween Scale(Node& node, Vec2 to, float seconds);
  // A screen node's own opacity.
  Tween Fade(UiNode& node, float to, float seconds);
  // An audio player's volume (0..1).
  Tween Volume(const std::shared_ptr<AudioPlayer>& player, float to, float seconds);
  // Any float, through a getter and a setter; `target` identifies it for the
  // queries. `alive`, when given, ends the tween silently once it says false.
  Tween Float(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
              float seconds, std::function<bool()> alive = {});

  // Whether any tween of the target is running.
  bool IsTweening(const void* target) const;
  bool IsTweening(const Node* node) const { return IsTweening(static_cast<const void*>(node)); }
  // Kills every tween of the target; with `complete`, they jump to their end
  // and run their callbacks instead. Returns how many there were.
  int KillTweensOf(const void* target, bool complete = false);
  int KillTweensOf(const Node* node, bool complete = false) {
    return KillTweensOf(static_cast<const void*>(node), complete);
  }
  void KillAll();
  // Tweens still running.
  std::size_t Count() const;

 private:
  Tween Add(std::shared_ptr<detail::TweenState> state);

  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  std::vector<std::shared_ptr<detail::TweenState>> started_;  // added during an update
  bool updating_ = false;
};

}  // namespace engine
