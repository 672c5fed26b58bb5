#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/hook.h"

namespace tumo {

// The hooks one service filled, held for as long as the service lives: when
// it goes (and this with it), each hook is emptied, so that no hook calls into
// a service that is gone. A hook filled again since by someone else, or
// itself gone already, is left as it is.
class HookRegistration {
 public:
  HookRegistration() = default;
  ~HookRegistration() { Clear(); }
  HookRegistration(const HookRegistration&) = delete;
  HookRegistration& operator=(const HookRegistration&) = delete;
  HookRegistration(HookRegistration&& other) noexcept : emptiers_(std::exchange(other.emptiers_, {})) {}
  HookRegistration& operator=(HookRegistration&& other) noexcept {
    if (this != &other) {
      Clear();
      emptiers_ = std::exchange(other.emptiers_, {});
    }
    return *this;
  }

  // Fills the hook with the function until this is cleared or goes.
  template <class R, class... Args, class F>
  void Fill(Hook<R(Args...)>& hook, F&& function) {
    emptiers_.push_back(hook.FillUntilEmptied(std::function<R(Args...)>(std::forward<F>(function))));
  }

  // Empties every hook it filled, the last filled first.
  void Clear() {
    while (!emptiers_.empty()) {
      std::function<void()> empty = std::move(emptiers_.back());
      emptiers_.pop_back();
      empty();
    }
  }

 private:
  std::vector<std::function<void()>> emptiers_;
};

}  // namespace tumo
