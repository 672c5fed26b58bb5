/*
 * Moves values over time. Each factory method wraps a getter, a setter and a liveness test into a
 * TweenState with MakeTween, and Add puts it on a list that Update steps. A state waits out its
 * delay, reads its start value, writes values in between and ends by writing the exact end value.
 * Tween handles are weak: they do nothing once the state has been dropped. Ending a tween only
 * sets a flag, and the next completed Update removes it from the list.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace detail {

// One tween: what it moves, how far along it is, and what it calls at the end.
struct TweenState {
  // Serves only as an identity to compare with; it is not dereferenced.
  const void* target = nullptr;
  float duration = 0;
  float delay = 0;
  // Counts from the first step, so it includes the delay.
  float elapsed = 0;
  Ease ease = Ease::Linear;
  std::function<bool()> alive;            // false once the target is gone
  std::function<void()> begin;            // reads the start value
  std::function<void(float share)> apply; // writes the value at a share of the way
  std::function<void()> finish;           // writes the end value exactly
  std::function<void()> onComplete;
  bool begun = false;
  bool ended = false;

  // Without a test the target counts as alive.
  bool Alive() const { return !alive || alive(); }

  // Ends at the end value and runs the callback (once).
  void Complete() {
    if (ended) return;
    // Set before anything is called, so a callback that completes or kills this tween again finds
    // it ended.
    ended = true;
    // With the target gone it ends silently: no value is written and the callback is not run.
    if (!Alive()) return;
    // Reached when the tween is completed before its first write, for example during the delay.
    if (!begun) {
      begun = true;
      begin();
    }
    finish();
    // Moved out first: the callback may drop the last handle or start a new tween.
    auto callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) callback();
  }

  void Step(float deltaSeconds) {
    if (ended) return;
    if (!Alive()) {
      ended = true;
      return;
    }
    elapsed += deltaSeconds;
    // With delay 0.5, duration 1 and steps of 0.4: 0.4 still waits, 0.8 gives t = 0.3, 1.2 gives
    // 0.7, and 1.6 gives 1.1, which completes.
    if (elapsed < delay) return;
    if (!begun) {
      begun = true;
      // The start value is read when the delay is over, not when the tween is made, so changes
      // made in the meantime count.
      begin();
    }
    const float t = elapsed - delay;
    // A duration of 0 always completes here, so the division below never sees it.
    if (t >= duration) Complete();
    else apply(easing::Apply(ease, t / duration));
  }
};

}  // namespace detail

using detail::TweenState;

namespace {

// A tween of a value of type V read and written through `get` and `set`.
template <class V, class Get, class Set>
std::shared_ptr<TweenState> MakeTween(const void* target, Get get, Set set, V to, float seconds,
                                      std::function<bool()> alive) {
  auto state = std::make_shared<TweenState>();
  // Shared by two closures: `begin` fills it and `apply` reads it.
  auto from = std::make_shared<V>();
  state->target = target;
  state->duration = std::max(0.f, seconds);
  state->alive = std::move(alive);
  state->begin = [from, get] { *from = get(); };
  // From 2 to 10 at share 0.25 writes 2 + 8 * 0.25 = 4.
  state->apply = [from, set, to](float share) { set(*from + (to - *from) * share); };
  // Writes `to` itself, so no rounding is left in the end value.
  state->finish = [set, to] { set(to); };
  return state;
}

template <class T>
std::function<bool()> AliveWhile(const NodeRef<T>& ref) {
  return [ref] { return static_cast<bool>(ref); };
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
  if (auto state = state_.lock()) state->delay = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto state = state_.lock()) state->ease = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // Replaces an earlier callback; on a tween that has ended it is dropped and will not run.
  if (auto state = state_.lock(); state && !state->ended) state->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill() {
  // The value stays where it is and the callback is not run.
  if (auto state = state_.lock()) state->ended = true;
}

void Tween::Complete() {
  if (auto state = state_.lock()) state->Complete();
}

bool Tween::IsActive() const {
  auto state = state_.lock();
  return state && !state->ended && state->Alive();
}

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Update(float deltaSeconds) {
  // A callback that calls Update again is ignored, so no tween is stepped twice by one call.
  if (updating_) return;
  updating_ = true;
  // Index-based: the list holds still while callbacks add to `started_`.
  for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->Step(deltaSeconds);
  updating_ = false;
  // Ended tweens are removed only after the walk, which keeps its indices valid.
  std::erase_if(tweens_, [](const auto& state) { return state->ended; });
  // Tweens begun during the walk join here, so their first step comes with the next Update.
  for (auto& state : started_)
    if (!state->ended) tweens_.push_back(std::move(state));
  started_.clear();
}

Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
  // Made before the state is moved into the list.
  Tween handle(state);
  (updating_ ? started_ : tweens_).push_back(std::move(state));
  return handle;
}

Tween TweenManager::MoveLocal(Node& node, Vec2 to, float seconds) {
  NodeRef<> ref(&node);
  return Add(MakeTween(
      static_cast<const void*>(&node), [ref] { return ref ? ref->LocalPosition() : Vec2{}; },
      [ref](Vec2 p) {
        if (ref) ref->SetLocalPosition(p);
      },
      to, seconds, AliveWhile(ref)));
}

// The setter converts to the parent's space at each write, so the path holds in world space even
// while the parent moves.
Tween TweenManager::Move(Node& node, Vec2 worldTo, float seconds) {
  NodeRef<> ref(&node);
  return Add(MakeTween(
      static_cast<const void*>(&node), [ref] { return ref ? ref->WorldPosition() : Vec2{}; },
      [ref](Vec2 p) {
        if (ref) ref->SetWorldPosition(p);
      },
      worldTo, seconds, AliveWhile(ref)));
}

// Each write reads y afresh, so a MoveLocalY on the same node can run alongside without either
// undoing the other.
Tween TweenManager::MoveLocalX(Node& node, float x, float seconds) {
  NodeRef<> ref(&node);
  return Add(MakeTween(
      static_cast<const void*>(&node), [ref] { return ref ? ref->LocalPosition().x : 0.f; },
      [ref](float v) {
        if (ref) ref->SetLocalPosition({v, ref->LocalPosition().y});
      },
      x, seconds, AliveWhile(ref)));
}

Tween TweenManager::MoveLocalY(Node& node, float y, float seconds) {
  NodeRef<> ref(&node);
  return Add(MakeTween(
      static_cast<const void*>(&node), [ref] { return ref ? ref->LocalPosition().y : 0.f; },
      [ref](float v) {
        if (ref) ref->SetLocalPosition({ref->LocalPosition().x, v});
      },
      y, seconds, AliveWhile(ref)));
}

Tween TweenManager::Scale(Node& node, Vec2 to, float seconds) {
  NodeRef<> ref(&node);
  return Add(MakeTween(
      static_cast<const void*>(&node), [ref] { return ref ? ref->LocalScale() : Vec2{1, 1}; },
      [ref](Vec2 s) {
        if (ref) ref->SetLocalScale(s);
      },
      to, seconds, AliveWhile(ref)));
}

Tween TweenManager::Fade(UiNode& node, float to, float seconds) {
  NodeRef<UiNode> ref(&node);
  // Cast to Node first, so the address equals the one the node tweens store and a lookup by Node
  // pointer finds fades too.
  return Add(MakeTween(
      static_cast<const void*>(static_cast<Node*>(&node)), [ref] { return ref ? ref->opacity : 0.f; },
      [ref](float v) {
        if (ref) ref->opacity = v;
      },
      to, seconds, AliveWhile(ref)));
}

Tween TweenManager::Volume(const std::shared_ptr<AudioPlayer>& player, float to, float seconds) {
  // Held weakly, so the tween does not keep the player alive. A null player counts as gone, and
  // the tween ends at its first step without a callback.
  std::weak_ptr<AudioPlayer> weak = player;
  return Add(MakeTween(
      static_cast<const void*>(player.get()),
      [weak] {
        auto p = weak.lock();
        return p ? p->Volume() : 0.f;
      },
      [weak](float v) {
        if (auto p = weak.lock()) p->SetVolume(v);
      },
      to, seconds, [weak] { return !weak.expired(); }));
}

// The caller answers for what `get` and `set` touch: with an empty `alive`, the tween runs until
// it completes or is killed.
Tween TweenManager::Float(const void* target, std::function<float()> get, std::function<void(float)> set, float to,
                          float seconds, std::function<bool()> alive) {
  return Add(MakeTween(target, std::move(get), std::move(set), to, seconds, std::move(alive)));
}

bool TweenManager::IsTweening(const void* target) const {
  // A tween still in its delay counts as running.
  auto running = [target](const auto& state) { return state->target == target && !state->ended && state->Alive(); };
  return std::any_of(tweens_.begin(), tweens_.end(), running) || std::any_of(started_.begin(), started_.end(), running);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  // A snapshot: completing may start new tweens, of this target too, which stay.
  std::vector<std::shared_ptr<TweenState>> matching;
  for (const auto* list : {&tweens_, &started_})
    for (const auto& state : *list)
      if (state->target == target && !state->ended) matching.push_back(state);
  for (const auto& state : matching) {
    // An earlier callback in this loop may already have ended this one; Complete then does
    // nothing, though the returned count still includes it.
    if (complete) state->Complete();
    else state->ended = true;
  }
  return static_cast<int>(matching.size());
}

void TweenManager::KillAll() {
  // Only flags are set and neither list changes size, so this can be called from a callback during
  // Update.
  for (const auto* list : {&tweens_, &started_})
    for (const auto& state : *list) state->ended = true;
}

// Leaves out tweens that have ended or lost their target but are still listed.
std::size_t TweenManager::Count() const {
  std::size_t count = 0;
  for (const auto* list : {&tweens_, &started_})
    for (const auto& state : *list)
      if (!state->ended && state->Alive()) ++count;
  return count;
}

}  // namespace engine
