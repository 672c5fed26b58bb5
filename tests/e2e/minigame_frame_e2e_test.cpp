#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/run_tumo.h"
#include "tumo_build_paths.h"

using nlohmann::json;

namespace {

// The fish row of the shipped table: "fish,cost,x|y,unlocked".
struct Row {
  int cost = 0;
  double x = 0, y = 0;
};

Row FishRow() {
  std::ifstream in(std::string(TUMO_SOURCE_DIR) + "/assets/tables/minigames.csv");
  std::string line;
  Row row;
  while (std::getline(in, line))
    if (line.rfind("fish,", 0) == 0) std::sscanf(line.c_str(), "fish,%d,%lf|%lf", &row.cost, &row.x, &row.y);
  return row;
}

int Resource(TumoSession& game, const char* id) { return game({{"cmd", "state"}})["resources"][id].get<int>(); }

json MiniGame(TumoSession& game) { return game({{"cmd", "minigame"}}); }

// Opens the mini-game menu by the HUD's button, as a player does.
void OpenMenu(TumoSession& game) {
  EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "MiniGameButtonObj"}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "hud"}})["popup"], "MiniGameMenu");
}

// Frames until the mini-game reaches the stage (or a minute of frames has passed).
bool WaitForStage(TumoSession& game, const json& stage) {
  for (int i = 0; i < 40; ++i) {
    if (MiniGame(game)["stage"] == stage) return true;
    game({{"cmd", "frames"}, {"n", 120}});
  }
  return false;
}

}  // namespace

// Through the binary, by taps alone: the menu, a run left half-way, a run
// played to its results, the pay, and the statistics after a restart.
TEST(MiniGameFrameE2E, ALeftRunCostsNothingAndAFinishedOnePaysOnceAndIsRemembered) {
  const Row row = FishRow();
  ASSERT_GT(row.cost, 0);
  const std::string options = "--seed 5 --clock 2026-03-02T08:30:00 --save " + FreshSavePath("minigame_frame");
  {
    TumoSession game(options);
    SkipTutorial(game);
    game({{"cmd", "frames"}, {"n", 200}});
    game({{"cmd", "phase"}, {"set", "MorningEnd"}});
    const int money = Resource(game, "money"), energy = Resource(game, "energy");
    EXPECT_EQ(MiniGame(game)["stats"]["copy"]["locked"], true);

    OpenMenu(game);
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_copy"}})["ok"], true);
    EXPECT_TRUE(MiniGame(game)["running"].is_null()) << "a locked game does not start";
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_fish"}})["ok"], true);
    json shown = MiniGame(game);
    EXPECT_EQ(shown["running"], "fish");
    EXPECT_EQ(shown["stage"], "ready");

    // Left half-way: nothing is spent, paid or counted.
    ASSERT_TRUE(WaitForStage(game, "playing"));
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "CloseButton"}})["ok"], true);
    EXPECT_EQ(MiniGame(game)["stage"], "paused");
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "ExitButton"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 10}});
    shown = MiniGame(game);
    EXPECT_TRUE(shown["running"].is_null());
    EXPECT_EQ(shown["stats"]["fish"]["playedCount"], 0);
    EXPECT_EQ(Resource(game, "money"), money);
    EXPECT_EQ(Resource(game, "energy"), energy);

    // Played to the end: the results, then the pay and the cost once.
    OpenMenu(game);
    game({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_fish"}});
    ASSERT_TRUE(WaitForStage(game, "results"));
    shown = MiniGame(game);
    ASSERT_TRUE(shown["results"].is_object()) << shown.dump();
    EXPECT_EQ(shown["results"]["score"].get<std::string>().size(), 10u);
    EXPECT_EQ(shown["stats"]["fish"]["playedCount"], 1);
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "ResultCloseButton"}})["ok"], true);
    EXPECT_TRUE(PlayToEnd(game).ended);
    EXPECT_TRUE(MiniGame(game)["running"].is_null());
    EXPECT_EQ(Resource(game, "energy"), energy - row.cost);
    const int paid = Resource(game, "money") - money;
    EXPECT_GE(paid, row.x);
    EXPECT_LE(paid, row.y);
    EXPECT_EQ(game({{"cmd", "condition"}, {"text", "miniGameTotalPlayedCountEqualTo[1]"}})["result"], true);
    EXPECT_EQ(game.Close(), 0);
  }
  TumoSession again(options);
  again({{"cmd", "frames"}, {"n", 200}});
  const json stats = MiniGame(again)["stats"]["fish"];
  EXPECT_EQ(stats["playedCount"], 1);
  EXPECT_EQ(stats["locked"], false);
  EXPECT_EQ(again.Close(), 0);
}
