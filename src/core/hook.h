#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace tumo {

// Logs, as a warning, that a service is missing for a hook: "Audio manager
// missing: PlayMusic".
void LogMissingService(const char* service, const char* name);

template <class Signature>
class Hook;
class HookRegistration;

// One entry that a service above the player state fills in: a function, the
// name it is asked by and the service it waits for. Asking an empty one
// through Ready() logs once per hook (and so once per game, which owns the
// hooks) which service is missing; the caller then takes its fallback.
// A service fills its hooks through a HookRegistration, which empties them
// when the service goes; tests may fill one directly.
template <class R, class... Args>
class Hook<R(Args...)> {
  // The function, apart from the hook, so that a registration can tell that
  // the hook is gone. Each change gets a new number: a registration empties
  // only the filling it made.
  struct Slot {
    std::function<R(Args...)> function;
    std::uint64_t filling = 0;
  };

 public:
  Hook(const char* service, const char* name) : service_(service), name_(name) {}
  // A copy has a function of its own; registrations stay with the original.
  Hook(const Hook& other)
      : slot_(std::make_shared<Slot>(*other.slot_)), service_(other.service_), name_(other.name_), warned_(other.warned_) {}
  Hook& operator=(const Hook& other) {
    if (this != &other) {
      Set(other.slot_->function);
      service_ = other.service_;
      name_ = other.name_;
      warned_ = other.warned_;
    }
    return *this;
  }

  // Fills it (a function) or empties it (nullptr).
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<std::function<R(Args...)>, F>)
  Hook& operator=(F&& f) {
    Set(std::function<R(Args...)>(std::forward<F>(f)));
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(slot_->function); }
  R operator()(Args... args) const { return slot_->function(std::forward<Args>(args)...); }

  // Whether a service fills it; the first time it is found empty, one warning.
  bool Ready() const {
    if (slot_->function) return true;
    if (!warned_) LogMissingService(service_, name_);
    warned_ = true;
    return false;
  }

  const char* Name() const { return name_; }
  const char* Service() const { return service_; }

 private:
  friend class HookRegistration;

  void Set(std::function<R(Args...)> function) {
    slot_->function = std::move(function);
    ++slot_->filling;
  }
  // Fills it and answers how to empty that filling later: the answer does
  // nothing once the hook is gone or was filled again.
  std::function<void()> FillUntilEmptied(std::function<R(Args...)> function) {
    Set(std::move(function));
    return [weak = std::weak_ptr<Slot>(slot_), filling = slot_->filling] {
      std::shared_ptr<Slot> slot = weak.lock();
      if (!slot || slot->filling != filling) return;
      slot->function = nullptr;
      ++slot->filling;
    };
  }

  std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
  const char* service_;
  const char* name_;
  mutable bool warned_ = false;
};

// Asks a hook: its answer, or the fallback while it is empty (the first time,
// one warning naming the missing service).
template <class R, class... Params, class... Args>
R Ask(const Hook<R(Params...)>& hook, std::type_identity_t<R> fallback, Args&&... args) {
  return hook.Ready() ? hook(std::forward<Args>(args)...) : fallback;
}

// Tells a hook, when filled; an empty one warns once, as Ask does.
template <class R, class... Params, class... Args>
void Tell(const Hook<R(Params...)>& hook, Args&&... args) {
  if (hook.Ready()) hook(std::forward<Args>(args)...);
}

}  // namespace tumo
