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

// A change of a resource that a message announces is made when the message
// closes. A game stopped meanwhile (paused, or quit) makes it before it saves,
// so a shown price is paid and a shown reward kept, and the message closed
// after a resume does not make it a second time.
TEST(EffectE2E, AResourceChangeShownWhenTheGameStopsIsKept) {
  using nlohmann::json;
  const std::string options = "--clock 2026-03-02T09:00:00 --save " + FreshSavePath("effect-held");
  int energy = 0;
  {
    TumoSession game(options);
    game({{"cmd", "frames"}, {"n", kStartFrames}});
    energy = game({{"cmd", "state"}})["resources"]["energy"].get<int>();
    ASSERT_GE(energy, 10);

    EXPECT_EQ(game({{"cmd", "effect"}, {"text", "changeResource[money][40]"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 30}});
    ASSERT_EQ(game({{"cmd", "popup"}})["open"], true);
    EXPECT_EQ(game({{"cmd", "state"}})["resources"]["money"], 0) << "made only when the message closes";
    game({{"cmd", "pause"}});
    game({{"cmd", "resume"}});
    EXPECT_EQ(game({{"cmd", "state"}})["resources"]["money"], 40);
    EXPECT_TRUE(PlayToEnd(game).ended);
    EXPECT_EQ(game({{"cmd", "state"}})["resources"]["money"], 40) << "made once";

    EXPECT_EQ(game({{"cmd", "effect"}, {"text", "changeResource[energy][-10]"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 30}});
    ASSERT_EQ(game({{"cmd", "popup"}})["open"], true);
    EXPECT_EQ(game.Close(), 0);  // quits with the message open
  }
  TumoSession again(options);
  const json state = again({{"cmd", "state"}});
  EXPECT_EQ(state["resources"]["money"], 40);
  EXPECT_EQ(state["resources"]["energy"], energy - 10);
  EXPECT_EQ(again.Close(), 0);
}
