// The copy game and the fish game played through the game binary by taps and
// drags, seeing only what the Driver's `minigame` reports: where the paper and
// the objects are and what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/mini_game_player.h"
#include "e2e/run_tumo.h"

namespace {

using nlohmann::json;

std::string Options(const std::string& save) { return "--clock 2026-03-02T09:00:00 --seed 11 --save " + save; }

// The pay of a row's reward range at a completion, rounded halves to even, in
// the game's own precision (the completion a float, the blend in doubles).
int Pay(float from, float to, float completion) {
  const double c = std::clamp(static_cast<double>(completion), 0.0, 1.0);
  return static_cast<int>(std::nearbyint(from + (static_cast<double>(to) - from) * c));
}

struct GameCase {
  std::string id;
  bool copy;
  float rewardFrom, rewardTo;
  int energyCost;
};

class MiniGamesE2E : public ::testing::TestWithParam<GameCase> {};

TEST_P(MiniGamesE2E, CarefulPlayBeatsCarelessPlayAndThePayFollowsTheCompletion) {
  const GameCase& c = GetParam();
  const std::string save = FreshSavePath("minigame-" + c.id);
  MiniGamePlayed careful, careless;
  json stats;
  {
    TumoSession game(Options(save));
    MiniGamePlayer player(game, 5);
    SkipTutorial(game);
    player.Frames(200);
    if (c.copy) game({{"cmd", "effect"}, {"text", "unlockMiniGame[" + c.id + "]"}});
    player.Frames(5);

    ASSERT_TRUE(player.Start(c.id));
    careful = c.copy ? player.PlayCopy(true) : player.PlayFish(true);
    ASSERT_TRUE(careful.reachedResults);
    ASSERT_TRUE(player.Start(c.id));
    careless = c.copy ? player.PlayCopy(false) : player.PlayFish(false);
    ASSERT_TRUE(careless.reachedResults);
    stats = player.Mini()["stats"][c.id];
    EXPECT_EQ(player.Mini()["running"], nullptr);
  }

  const float good = careful.Completion(c.copy), bad = careless.Completion(c.copy);
  EXPECT_GT(good, 0.9f) << careful.right << "/" << careful.dealt << " caught " << careful.caught;
  EXPECT_LT(bad, good - 0.25f) << careless.right << "/" << careless.dealt << " caught " << careless.caught;
  EXPECT_GT(careful.score, careless.score);
  // The results count the pages the player really copied.
  if (c.copy) {
    EXPECT_EQ(careful.caught, careful.copied);
  }
  for (const MiniGamePlayed* p : {&careful, &careless}) {
    EXPECT_EQ(p->money, Pay(c.rewardFrom, c.rewardTo, p->Completion(c.copy)))
        << "copied " << p->copied << " spoiled " << p->spoiled << " samples " << p->samples << " caught " << p->caught;
    EXPECT_EQ(p->energy, -c.energyCost);
  }

  EXPECT_EQ(stats["playedCount"], 2);
  EXPECT_EQ(stats["highestScore"], careful.score);
  EXPECT_FLOAT_EQ(stats["averageScore"].get<float>(), (careful.score + careless.score) / 2.f);

  // A new start of the game reads the same statistics back.
  TumoSession again(Options(save));
  MiniGamePlayer player(again, 1);
  player.Frames(200);
  EXPECT_EQ(player.Mini()["stats"][c.id], stats);
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGamesE2E,
                         ::testing::Values(GameCase{"fish", false, 10, 50, 15}, GameCase{"copy", true, 5, 30, 10}),
                         [](const auto& info) { return info.param.id; });

const char* NameOf(CopyStrategy s) {
  switch (s) {
    case CopyStrategy::careful: return "careful";
    case CopyStrategy::throwAll: return "throw-all";
    case CopyStrategy::copyAll: return "copy-all";
    case CopyStrategy::random: return "random";
  }
  return "?";
}

// The copy game played four ways in one session: only the careful run earns
// more than the bottom of the reward range, and the results count the pages
// each run really copied and spoiled.
TEST(CopyStrategiesE2E, OnlyCarefulCopyingPaysAndTheResultsCountWhatWasCopied) {
  const std::string save = FreshSavePath("copy-strategies");
  TumoSession game(Options(save));
  MiniGamePlayer player(game, 9);
  SkipTutorial(game);
  player.Frames(200);
  game({{"cmd", "effect"}, {"text", "unlockMiniGame[copy]"}});
  player.Frames(5);
  std::map<CopyStrategy, MiniGamePlayed> runs;
  for (CopyStrategy s : {CopyStrategy::careful, CopyStrategy::throwAll, CopyStrategy::copyAll, CopyStrategy::random}) {
    game({{"cmd", "effect"}, {"text", "changeResource[energy][10]"}});
    ASSERT_TRUE(player.Start("copy")) << NameOf(s);
    const MiniGamePlayed p = player.PlayCopy(s);
    ASSERT_TRUE(p.reachedResults) << NameOf(s);
    ASSERT_GE(p.lines.size(), 3u) << NameOf(s);
    EXPECT_EQ(p.lines[0], (std::pair<std::string, int>{"Pages copied", p.copied})) << NameOf(s);
    EXPECT_EQ(p.lines[1], (std::pair<std::string, int>{"Pages spoiled", p.spoiled})) << NameOf(s);
    EXPECT_EQ(p.money, Pay(5, 30, p.Completion(true))) << NameOf(s);
    std::cout << "[ strategy ] " << NameOf(s) << ": score " << p.score << ", pay " << p.money << ", pages copied "
              << p.copied << ", spoiled " << p.spoiled << ", papers " << p.dealt << "\n";
    runs[s] = p;
  }
  const MiniGamePlayed& careful = runs[CopyStrategy::careful];
  EXPECT_GT(careful.copied, 0);
  for (CopyStrategy s : {CopyStrategy::throwAll, CopyStrategy::copyAll, CopyStrategy::random}) {
    EXPECT_GT(careful.money, runs[s].money + 10) << NameOf(s);
    EXPECT_GT(careful.score, runs[s].score) << NameOf(s);
  }
  EXPECT_EQ(runs[CopyStrategy::throwAll].copied, 0);
  EXPECT_EQ(runs[CopyStrategy::throwAll].money, 5);
}

}  // namespace
