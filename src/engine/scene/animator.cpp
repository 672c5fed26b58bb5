/*
 * Keeps named bools, pending triggers and a current state, and turns parameter changes into state
 * changes through the mappings. A bool acts at once inside SetBool, while a trigger waits in a
 * list until Update consumes it. Both paths end in Play, which notifies listeners only when the
 * state really changes.
 */
#include "engine/scene/animator.h"

#include <algorithm>

namespace engine {

Animator::Animator(std::string name, std::string state) : Node(std::move(name)), state_(std::move(state)) {}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  // A bool set for the first time counts as changed even when it is false.
  if (it != bools_.end() && it->second == value) return;
  if (it == bools_.end()) it = bools_.emplace(std::string(name), value).first;
  it->second = value;
  const std::string key = it->first;
  OnChanged.Raise(key);
  // The first matching mapping wins, in the order they were added.
  for (const BoolState& mapping : boolStates_)
    if (mapping.name == name && mapping.value == value) {
      Play(mapping.state);
      break;
    }
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
  if (IsTriggerSet(name)) return;
  triggers_.emplace_back(name);
  OnChanged.Raise(triggers_.back());
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = std::find(triggers_.begin(), triggers_.end(), name);
  if (it == triggers_.end()) return;
  // Copied because erasing destroys the string that listeners are given.
  const std::string key = *it;
  triggers_.erase(it);
  OnChanged.Raise(key);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(std::string_view state) {
  if (state_ == state) return;
  state_ = std::string(state);
  const std::string copy = state_;  // listeners may change the state again
  OnStateChanged.Raise(copy);
}

void Animator::MapTrigger(std::string_view trigger, std::string_view state) {
  triggerStates_[std::string(trigger)] = std::string(state);
}

void Animator::MapBool(std::string_view name, bool value, std::string_view state) {
  boolStates_.push_back({std::string(name), value, std::string(state)});
}

void Animator::Update() {
  // A listener may set triggers; those wait for the next update.
  std::vector<std::string> fired;
  for (const std::string& trigger : triggers_)
    if (triggerStates_.contains(trigger)) fired.push_back(trigger);
  // Removed before listeners run, so they see these triggers as unset and may set them again. With
  // A, X, B set and only X unmapped, A and B fire in that order and X stays.
  std::erase_if(triggers_, [&](const std::string& t) { return triggerStates_.contains(t); });
  for (const std::string& trigger : fired) {
    OnChanged.Raise(trigger);
    // Looked up again because a listener may have changed the mapping.
    auto it = triggerStates_.find(trigger);
    if (it != triggerStates_.end()) Play(std::string(it->second));
  }
}

}  // namespace engine
