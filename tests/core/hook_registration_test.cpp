/*
 * Pins down who owns the function inside a Hook once a HookRegistration has filled it. A
 * registration empties its hook when it goes, or earlier on Clear, but only while the hook still
 * holds the function it put there. Ownership can move to another registration, and a hook that has
 * died or been copied is outside its reach. The last test follows a filled hook through a call, a
 * Clear and the warning that comes after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/hook_registration.h"
#include "engine/core/log.h"

using tumo::Hook;
using tumo::HookRegistration;

namespace {

// The hook's answer, or nothing when it is empty.
std::optional<int> Answer(const Hook<int()>& hook) { return hook ? std::optional<int>(hook()) : std::nullopt; }

}  // namespace

// Each case fills the hook with 1, lets something happen in between, and then reads the hook at
// three moments: registration alive, registration destroyed, heir cleared.
TEST(HookRegistration, AHookIsFilledUntilItsRegistrationGoesUnlessFilledAgainSince) {
  const struct {
    const char* what;
    // Runs after the registration filled the hook with 1, before the registration goes.
    std::function<void(Hook<int()>& hook, HookRegistration& registration, HookRegistration& heir)> meanwhile;
    // The answer while the registration is held, once it went, once the heir went too.
    std::optional<int> whileHeld, afterwards, afterHeir;
  } cases[] = {
      {"nothing", [](auto&, auto&, auto&) {}, 1, std::nullopt, std::nullopt},
      {"another fills it", [](Hook<int()>& hook, auto&, auto&) { hook = [] { return 2; }; }, 2, 2, 2},
      {"another service registers", [](Hook<int()>& hook, auto&, HookRegistration& heir) {
         // The heir fills over a live registration, so the older one must leave the 3 in place
         // when it goes; only the heir's Clear empties the hook.
         heir.Fill(hook, [] { return 3; });
       }, 3, 3, std::nullopt},
      {"emptied directly", [](Hook<int()>& hook, auto&, auto&) { hook = nullptr; }, std::nullopt, std::nullopt,
       std::nullopt},
      {"cleared early", [](auto&, HookRegistration& registration, auto&) { registration.Clear(); }, std::nullopt,
       std::nullopt, std::nullopt},
      {"handed on", [](auto&, HookRegistration& registration, HookRegistration& heir) {
         // After the move the destroyed registration owns nothing, so the hook still answers 1
         // until the heir is cleared.
         heir = std::move(registration);
       }, 1, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    Hook<int()> hook{"Test service", "Answer"};
    HookRegistration heir;  // outlives the registration
    {
      HookRegistration registration;
      registration.Fill(hook, [] { return 1; });
      c.meanwhile(hook, registration, heir);
      EXPECT_EQ(Answer(hook), c.whileHeld) << c.what;
    }
    EXPECT_EQ(Answer(hook), c.afterwards) << c.what;
    heir.Clear();
    EXPECT_EQ(Answer(hook), c.afterHeir) << c.what;
  }
}

TEST(HookRegistration, ARegistrationOutlivingItsHooksLeavesThemAlone) {
  HookRegistration registration;
  {
    auto hook = std::make_unique<Hook<int()>>("Test service", "Answer");
    registration.Fill(*hook, [] { return 1; });
    Hook<int()> copy = *hook;  // a copy has its own function, not the registration's
    // The hook dies before Clear, so the registration has to know its target is gone instead of
    // writing through a dangling pointer.
    hook.reset();
    registration.Clear();
    EXPECT_EQ(Answer(copy), 1);
  }
  registration.Clear();  // nothing left to empty
}

TEST(HookRegistration, ARegisteredHookAnswersWithItsArguments) {
  Hook<std::string(const std::string&, int)> hook{"Test service", "Repeat"};
  HookRegistration registration;
  registration.Fill(hook, [](const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  });
  ASSERT_TRUE(hook.Ready());
  EXPECT_EQ(hook("ab", 3), "ababab");
  registration.Clear();
  engine::LogCapture logs;
  // Ready() on an empty hook logs the missing service; the echo is off for that expected line,
  // while the capture still counts it.
  engine::Log::SetEcho(false);
  EXPECT_FALSE(hook.Ready());
  engine::Log::SetEcho(true);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Test service missing: Repeat"), 1);
}
