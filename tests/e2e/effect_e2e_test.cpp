#include <gtest/gtest.h>

#include "e2e/run_tumo.h"

// The Driver's "effect" starts an effect text in the running game.
TEST(EffectE2E, EffectChangesTheStateAndBadInputIsRefused) {
  const std::string save = TempPath("effect.db");
  std::filesystem::remove(save);
  const TumoRun run = RunTumo({
                                  R"({"cmd": "effect", "text": "setResource[gold][42]|bookClass[2]|dialoguen[x]"})",
                                  R"({"cmd": "frames", "n": 2})",
                                  R"({"cmd": "state"})",
                                  R"({"cmd": "effect"})",
                                  R"({"cmd": "log"})",
                              },
                              "--save " + save);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 5u);
  EXPECT_TRUE(run.answers[0]["ok"].get<bool>());
  EXPECT_EQ(run.answers[2]["resources"]["gold"], 42);
  EXPECT_EQ(run.answers[2]["player"]["ClassChoice"], 2);
  EXPECT_FALSE(run.answers[3]["ok"].get<bool>());
  bool warned = false;
  for (const auto& line : run.answers[4]["lines"])
    warned = warned || line["text"] == "Invalid format for command 'dialoguen'.";
  EXPECT_TRUE(warned);
}
