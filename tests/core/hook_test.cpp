#include <gtest/gtest.h>

#include <string>

#include "core/hook.h"
#include "engine/core/log.h"

using tumo::Hook;

// Asking or telling an empty hook answers the fallback (or does nothing) and
// names the missing service once per hook; a filled hook answers and says nothing.
TEST(HookAsk, AnEmptyHookAnswersTheFallbackAndNamesItsServiceOnce) {
  const struct {
    const char* what;
    bool filled;
    int answer;    // what two asks answer
    int told;      // how many tells reached the function
    int warnings;  // lines naming the missing service, over two asks and two tells
  } cases[] = {
      {"empty", false, -1, 0, 1},
      {"filled", true, 7, 2, 0},
  };
  for (const auto& c : cases) {
    engine::Log::SetEcho(false);
    engine::LogCapture logs;
    Hook<int(int)> twice{"Test service", "Twice"};
    Hook<void(const std::string&)> note{"Test service", "Note"};
    int told = 0;
    if (c.filled) {
      twice = [](int n) { return 2 * n + 1; };
      note = [&told](const std::string&) { ++told; };
    }
    EXPECT_EQ(tumo::Ask(twice, -1, 3), c.answer) << c.what;
    EXPECT_EQ(tumo::Ask(twice, -1, 3), c.answer) << c.what;
    tumo::Tell(note, "a");
    tumo::Tell(note, "b");
    engine::Log::SetEcho(true);
    EXPECT_EQ(told, c.told) << c.what;
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Test service missing: Twice"), c.warnings) << c.what;
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Test service missing: Note"), c.warnings) << c.what;
  }
}
