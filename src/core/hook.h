#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace tumo {

// Logs, as a warning, that a service is missing for a hook: "Audio manager
// missing: PlayMusic".
void LogMissingService(const char* service, const char* name);

template <class Signature>
class Hook;

// One entry that a service above the player state fills in: a function, the
// name it is asked by and the service it waits for. Asking an empty one
// through Ready() logs once per hook (and so once per game, which owns the
// hooks) which service is missing; the caller then takes its fallback.
template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  Hook(const char* service, const char* name) : service_(service), name_(name) {}
  Hook(const Hook&) = default;
  Hook& operator=(const Hook&) = default;

  // Fills it (a function) or empties it (nullptr).
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<std::function<R(Args...)>, F>)
  Hook& operator=(F&& f) {
    function_ = std::forward<F>(f);
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(function_); }
  R operator()(Args... args) const { return function_(std::forward<Args>(args)...); }

  // Whether a service fills it; the first time it is found empty, one warning.
  bool Ready() const {
    if (function_) return true;
    if (!warned_) LogMissingService(service_, name_);
    warned_ = true;
    return false;
  }

  const char* Name() const { return name_; }
  const char* Service() const { return service_; }

 private:
  std::function<R(Args...)> function_;
  const char* service_;
  const char* name_;
  mutable bool warned_ = false;
};

}  // namespace tumo
