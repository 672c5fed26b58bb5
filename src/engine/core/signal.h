#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one listener of a signal, for disconnecting it.
using SignalConnection = std::uint64_t;

// A multicast callback list. Listeners are called in the order they connected.
// A listener may connect or disconnect listeners (itself included) while the
// signal is being raised: a disconnected listener is not called again, and one
// connected during the raise is first called by the next raise.
template <class... Args>
class Signal {
 public:
  SignalConnection Connect(std::function<void(Args...)> listener) {
    const SignalConnection id = ++lastId_;
    slots_.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(listener))});
    return id;
  }

  void Disconnect(SignalConnection id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->id == id) {
        slots_.erase(it);
        return;
      }
    }
  }

  void DisconnectAll() { slots_.clear(); }
  std::size_t ListenerCount() const { return slots_.size(); }

  void operator()(Args... args) const { Raise(args...); }

  void Raise(Args... args) const {
    // Walk a snapshot so the list may change under us; skip whoever left meanwhile.
    const auto snapshot = slots_;
    for (const Slot& slot : snapshot) {
      if (IsConnected(slot.id)) (*slot.callback)(args...);
    }
  }

  bool IsConnected(SignalConnection id) const {
    for (const Slot& slot : slots_)
      if (slot.id == id) return true;
    return false;
  }

 private:
  struct Slot {
    SignalConnection id;
    std::shared_ptr<std::function<void(Args...)>> callback;
  };
  std::vector<Slot> slots_;
  SignalConnection lastId_ = 0;
};

}  // namespace engine
