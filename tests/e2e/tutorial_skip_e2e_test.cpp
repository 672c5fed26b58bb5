#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/new_player.h"
#include "e2e/run_tumo.h"

// The tutorial through the game binary, played by a new player's taps: a skip
// (the QA aid) in the middle of a step leaves nothing of the step running,
// and the fish game of step 10 cannot be left unplayed.

namespace {

using nlohmann::json;

std::string Options(const std::string& name) {
  return "--clock 2026-03-02T09:00:00 --seed 11 --locale en --save " + FreshSavePath(name);
}

void Frames(TumoSession& game, int n) { game({{"cmd", "frames"}, {"n", n}}); }

bool Reachable(TumoSession& game, const std::string& name) {
  const json buttons = game({{"cmd", "ui"}})["buttons"];
  return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

// Plays the chats that come (the talk under way, the afternoon's greeting
// once the clock leaves the tutorial) until Home answers taps again.
void SeeThrough(TumoSession& game) {
  for (int i = 0; i < 30; ++i) {
    PlayToEnd(game);
    Frames(game, 20);
    const json ui = game({{"cmd", "ui"}});
    if (ui["lockSceneControl"] == 0 && ui["loading"] == false && game({{"cmd", "popup"}})["open"] == false) return;
  }
  ADD_FAILURE() << "the scene never answered taps again: " << game({{"cmd", "ui"}}).dump();
}

// Where the skip comes, and what the player does after it.
struct SkipCase {
  int step;
  bool opensStatus;  // the player taps the portrait for the character status
};

class TutorialSkipE2E : public ::testing::TestWithParam<SkipCase> {};

// Skipped in step 0 while the opening talk plays, the talk ends and no naming
// pop-up follows, so the scene answers taps again; skipped in step 7 before
// the character status is opened, opening it plays no tutorial talk.
TEST_P(TutorialSkipE2E, ASkippedStepDoesNothingMoreAfterTheSkip) {
  const SkipCase& c = GetParam();
  TumoSession game(Options("tutorial-skip-" + std::to_string(c.step)));
  NewPlayer<TumoSession> player(game, 2, {"Tumo"});
  if (c.step == 0) {
    for (int i = 0; i < 60 && game({{"cmd", "popup"}})["open"] != true; ++i) Frames(game, 10);
    ASSERT_EQ(game({{"cmd", "popup"}})["open"], true) << "the opening talk shows";
  } else {
    ASSERT_TRUE(player.PlayUntilStep(c.step));
    Frames(game, 5);
  }
  ASSERT_EQ(game({{"cmd", "tutorial"}})["pointer"], c.step);
  EXPECT_EQ(game({{"cmd", "tutorial"}, {"skip", true}})["ended"], true);
  SeeThrough(game);
  if (c.opensStatus) {
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "TumoListButtonObj"}})["ok"], true);
    Frames(game, 10);
    EXPECT_EQ(game({{"cmd", "hud"}})["popup"], "CharacterStatusUI");
  }
  Frames(game, 60);
  EXPECT_EQ(game({{"cmd", "popup"}})["open"], false) << "no tutorial talk plays";
  EXPECT_EQ(game({{"cmd", "events"}})["inEvent"], false);
  if (!c.opensStatus) {
    EXPECT_EQ(game({{"cmd", "hud"}})["popup"], nullptr) << "no naming pop-up opens";
    EXPECT_EQ(game({{"cmd", "ui"}})["lockSceneControl"], 0) << "the scene answers taps";
  }
  EXPECT_EQ(game({{"cmd", "tutorial"}})["pointer"], c.step);
  EXPECT_EQ(game.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialSkipE2E, ::testing::Values(SkipCase{0, false}, SkipCase{7, true}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                           return "Step" + std::to_string(info.param.step);
                         });

// The app sent to the background during the tutorial's fish game pauses it
// with Continue alone on the panel; the step moves on only once the game was
// played to its results.
TEST(TutorialFishGameE2E, APauseOffersOnlyToContinueAndTheGameIsPlayedToItsResults) {
  TumoSession game(Options("tutorial-fish-pause"));
  NewPlayer<TumoSession> player(game, 2, {"Tumo"});
  ASSERT_TRUE(player.PlayUntilStep(10));
  for (int i = 0; i < 400 && game({{"cmd", "minigame"}})["running"] != "fish"; ++i) ASSERT_TRUE(player.Move());
  ASSERT_EQ(game({{"cmd", "minigame"}})["running"], "fish") << "the arrow led to the fish game";
  for (int i = 0; i < 100 && game({{"cmd", "minigame"}})["stage"] != "playing"; ++i) Frames(game, 10);
  ASSERT_EQ(game({{"cmd", "minigame"}})["stage"], "playing");

  game({{"cmd", "pause"}});
  Frames(game, 1);
  game({{"cmd", "resume"}});
  EXPECT_EQ(game({{"cmd", "minigame"}})["stage"], "paused");
  EXPECT_TRUE(Reachable(game, "ContinueButton"));
  EXPECT_FALSE(Reachable(game, "ExitButton"));
  EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "ExitButton"}})["error"], "not visible");
  ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "ContinueButton"}})["ok"], true);
  EXPECT_EQ(game({{"cmd", "minigame"}})["stage"], "playing");

  for (int i = 0; i < 4000 && game({{"cmd", "tutorial"}})["pointer"] == 10; ++i) ASSERT_TRUE(player.Move());
  EXPECT_GT(game({{"cmd", "tutorial"}})["pointer"], 10);
  EXPECT_EQ(game({{"cmd", "minigame"}})["stats"]["fish"]["playedCount"], 1);
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
