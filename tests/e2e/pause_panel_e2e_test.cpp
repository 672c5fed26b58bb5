#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/run_tumo.h"

// The mini-game's pause panel through the game binary: the pause button in
// the ready stage, a focus loss, and a tap on the panel's button over the
// fish behind it. Only what the Driver reports is read; the player acts by
// taps and by sending the app to the background (`pause`, `resume`).

namespace {

using nlohmann::json;

json MiniGame(TumoSession& game) { return game({{"cmd", "minigame"}}); }
void Frames(TumoSession& game, int n) { game({{"cmd", "frames"}, {"n", n}}); }

// A game past its tutorial in the late morning, with the fish game started
// from the HUD's menu; false when it did not start.
bool StartFish(TumoSession& game) {
  SkipTutorial(game);
  Frames(game, 200);
  game({{"cmd", "phase"}, {"set", "MorningEnd"}});
  if (game({{"cmd", "tapNode"}, {"name", "MiniGameButtonObj"}})["ok"] != true) return false;
  Frames(game, 2);
  game({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_fish"}});
  return MiniGame(game)["running"] == "fish";
}

// Frames, a few at a time, until the game's stage is `stage`; false after a minute of frames.
bool WaitForStage(TumoSession& game, const std::string& stage) {
  for (int i = 0; i < 720; ++i) {
    if (MiniGame(game)["stage"] == stage) return true;
    Frames(game, 5);
  }
  return false;
}

// How the player pauses the ready stage, and which of the panel's buttons answers.
struct ReadyPause {
  const char* name;
  bool toBackground;   // the app goes to the background and back, instead of a tap on the pause button
  const char* answer;  // ContinueButton or ExitButton
};

class ReadyPauseE2E : public ::testing::TestWithParam<ReadyPause> {};

TEST_P(ReadyPauseE2E, ThePauseButtonHoldsTheReadyStageUntilThePanelIsAnswered) {
  const ReadyPause& c = GetParam();
  TumoSession game("--seed 5 --clock 2026-03-02T08:30:00 --save " + FreshSavePath(std::string("ready-pause-") + c.name));
  ASSERT_TRUE(StartFish(game));
  Frames(game, 30);
  ASSERT_EQ(MiniGame(game)["stage"], "ready");
  if (c.toBackground) {
    game({{"cmd", "pause"}});
    Frames(game, 1);
    game({{"cmd", "resume"}});
  } else {
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "CloseButton"}})["ok"], true);
  }
  EXPECT_EQ(MiniGame(game)["stage"], "paused");
  Frames(game, 900);  // fifteen seconds: more than the whole ready stage
  EXPECT_EQ(MiniGame(game)["stage"], "paused") << "the ready stage stands still under the panel";
  ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", c.answer}})["ok"], true);
  if (std::string(c.answer) == "ExitButton") {
    Frames(game, 10);
    const json shown = MiniGame(game);
    EXPECT_TRUE(shown["running"].is_null());
    EXPECT_EQ(shown["stats"]["fish"]["playedCount"], 0);
  } else {
    EXPECT_EQ(MiniGame(game)["stage"], "ready");
    EXPECT_TRUE(WaitForStage(game, "playing"));
    EXPECT_NEAR(MiniGame(game)["remaining"].get<double>(), 60, 1) << "the play time starts whole";
  }
  EXPECT_EQ(game.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadyPauseE2E,
                         ::testing::Values(ReadyPause{"TapThenContinue", false, "ContinueButton"},
                                           ReadyPause{"TapThenExit", false, "ExitButton"},
                                           ReadyPause{"BackgroundThenContinue", true, "ContinueButton"},
                                           ReadyPause{"BackgroundThenExit", true, "ExitButton"}),
                         [](const ::testing::TestParamInfo<ReadyPause>& info) { return info.param.name; });

// A touchable fish whose centre lies well inside the button centred at
// (x, y) (520 by 150 reference pixels), or null.
json FishBehind(const json& minigame, double x, double y) {
  for (const json& o : minigame["fish"]["objects"])
    if (o["isFish"] == true && o["touchable"] == true && std::abs(o["x"].get<double>() - x) < 200 &&
        std::abs(o["y"].get<double>() - y) < 50)
      return o;
  return nullptr;
}

// One click on Continue where a fish swims behind the button resumes the game
// and catches nothing: the score and the combo stay as they were.
TEST(PausePanelE2E, TheClickOnContinueDoesNotReachTheFishBehindIt) {
  TumoSession game("--seed 5 --clock 2026-03-02T08:30:00 --save " + FreshSavePath("pause-panel-fish"));
  ASSERT_TRUE(StartFish(game));
  ASSERT_TRUE(WaitForStage(game, "playing"));
  // Where Continue stands: the point its tap answers.
  ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "CloseButton"}})["ok"], true);
  const json button = game({{"cmd", "tapNode"}, {"name", "ContinueButton"}});
  ASSERT_EQ(button["ok"], true);
  const double x = button["x"], y = button["y"];
  // Paused as soon as a fish swims behind the button (and still is once paused).
  json fish = nullptr, before;
  for (int i = 0; i < 3000 && fish.is_null(); ++i) {
    const json m = MiniGame(game);
    ASSERT_EQ(m["stage"], "playing") << "no fish came behind the button in the whole game";
    if (m["fish"]["state"] != "WaveAppear" || FishBehind(m, x, y).is_null()) {
      Frames(game, 2);
      continue;
    }
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "CloseButton"}})["ok"], true);
    before = MiniGame(game);
    ASSERT_EQ(before["stage"], "paused");
    fish = FishBehind(before, x, y);
    if (fish.is_null()) game({{"cmd", "tapNode"}, {"name", "ContinueButton"}});
  }
  ASSERT_FALSE(fish.is_null());
  game({{"cmd", "tap"}, {"x", fish["x"]}, {"y", fish["y"]}});
  ASSERT_EQ(MiniGame(game)["stage"], "playing") << "the click was Continue's";
  Frames(game, 60);
  const json after = MiniGame(game);
  EXPECT_EQ(after["score"], before["score"]);
  EXPECT_EQ(after["combo"], before["combo"]);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
