#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace engine {

// Stands in for an animation controller: a node holding bool and trigger
// parameters and a current state name. It draws nothing; content maps its
// parameters to state names (a "Catch" trigger to the "Catch" state, the bool
// "Finished" to "Finished" or "Waiting"), and views follow OnStateChanged.
class Animator : public Node {
 public:
  explicit Animator(std::string name = "Animator", std::string state = "Idle");

  void SetBool(std::string_view name, bool value);
  // False for a parameter never set.
  bool GetBool(std::string_view name) const;
  // Sets the trigger; a mapped trigger moves to its state and is used up at
  // the animator's next update, an unmapped one stays set until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  const std::string& CurrentState() const { return state_; }
  // Jumps to a state (the same state again does nothing).
  void Play(std::string_view state);

  // When the trigger fires, go to `state`.
  void MapTrigger(std::string_view trigger, std::string_view state);
  // When the bool becomes `value`, go to `state`.
  void MapBool(std::string_view name, bool value, std::string_view state);

  // Raised with the parameter's name whenever a bool or trigger changes.
  Signal<const std::string&> OnChanged;
  // Raised with the new state's name.
  Signal<const std::string&> OnStateChanged;

  // Uses up the mapped triggers that are set, in the order they were set.
  void Update() override;

 private:
  struct BoolState {
    std::string name;
    bool value;
    std::string state;
  };
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<std::string> triggers_;  // set, in order
  std::map<std::string, std::string, std::less<>> triggerStates_;
  std::vector<BoolState> boolStates_;
  std::string state_;
};

}  // namespace engine
