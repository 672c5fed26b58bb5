// The copy game and the fish game played through the game binary by taps and
// drags, seeing only what the Driver's `minigame` reports: where the paper and
// the objects are and what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/run_tumo.h"

namespace {

using nlohmann::json;

std::string Options(const std::string& save) { return "--clock 2026-03-02T09:00:00 --seed 11 --save " + save; }

// What one game left behind.
struct Played {
  int right = 0;    // decisions the player knows were right (copy)
  int dealt = 0;    // papers dealt (copy) or waves seen (fish)
  int caught = 0;   // the results' first line
  int score = 0;
  int money = 0;    // money change when the results were closed
  int energy = 0;   // energy change
  bool reachedResults = false;
  float Completion(bool copy) const {
    if (copy) return static_cast<float>(right) / static_cast<float>(std::max(dealt, 60));
    return dealt > 0 ? static_cast<float>(caught) / static_cast<float>(dealt) : 0.f;
  }
};

class Player {
 public:
  Player(TumoSession& game, unsigned seed) : game_(game), rng_(seed) {}

  json Mini() { return game_({{"cmd", "minigame"}}); }
  void Frames(int n) { game_({{"cmd", "frames"}, {"n", n}}); }
  json Resources() { return game_({{"cmd", "state"}})["resources"]; }

  // Opens the menu by the HUD's button and taps the game's entry.
  bool Start(const std::string& id) {
    if (game_({{"cmd", "tapNode"}, {"name", "MiniGameButtonObj"}})["ok"] != true) return false;
    Frames(30);
    game_({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_" + id}});
    Frames(2);
    return Mini()["running"] == id;
  }

  // Plays the fish game to its results: a careful player grabs a fish as
  // soon as one can be grabbed; a careless one grabs any object at random.
  Played PlayFish(bool careful) {
    Played played;
    std::string lastState;
    for (int step = 0; step < 20000; ++step) {
      const json m = Mini();
      const std::string stage = m["stage"].is_string() ? m["stage"].get<std::string>() : "";
      if (stage == "results") break;
      if (stage != "playing") {
        Frames(5);
        continue;
      }
      const std::string state = m["fish"]["state"];
      if (state == "WaveAppear" && lastState != "WaveAppear") ++played.dealt;
      lastState = state;
      std::vector<json> choices;
      for (const json& o : m["fish"]["objects"])
        if (o["touchable"] == true && (!careful || o["isFish"] == true)) choices.push_back(o);
      if (state == "WaveAppear" && !choices.empty()) {
        const json& o = careful ? choices.front() : choices[rng_() % choices.size()];
        game_({{"cmd", "tap"}, {"x", o["x"]}, {"y", o["y"]}});
      } else {
        Frames(2);
      }
    }
    Finish(played);
    played.caught = lines_.empty() ? -1 : lines_[0][1].get<int>();
    return played;
  }

  // Plays the copy game to its results: a careful player copies the sample
  // and throws the rest away; a careless one decides by a coin.
  Played PlayCopy(bool careful) {
    Played played;
    played.dealt = 1;  // the paper of the start
    for (int step = 0; step < 20000; ++step) {
      const json m = Mini();
      const std::string stage = m["stage"].is_string() ? m["stage"].get<std::string>() : "";
      if (stage == "results") break;
      const json paper = m["copy"]["paper"];
      if (stage != "playing" || !paper.is_object() || paper["controllable"] != true) {
        Frames(stage == "playing" ? 2 : 5);
        continue;
      }
      const bool sample = paper["type"] == "P1";
      const bool copy = careful ? sample : (rng_() % 2 == 0);
      if (copy) {
        game_({{"cmd", "tapNode"}, {"name", "CopyButton"}});
      } else {
        const float x = paper["x"], y = paper["y"];
        const float to = x + (rng_() % 2 == 0 ? 450.f : -450.f);
        game_({{"cmd", "drag"}, {"x", x}, {"y", y}, {"toX", to}, {"toY", y}, {"n", 3}});
      }
      // A decision deals a new paper, which drops in.
      const json after = Mini()["copy"]["paper"];
      if (after.is_object() && after["controllable"] == false) {
        ++played.dealt;
        if (copy == sample) ++played.right;
      }
    }
    Finish(played);
    played.caught = lines_.empty() ? -1 : lines_[0][1].get<int>();
    return played;
  }

 private:
  void Finish(Played& played) {
    const json m = Mini();
    played.reachedResults = m["stage"] == "results";
    if (!played.reachedResults) return;
    played.score = m["score"];
    lines_ = m["results"]["lines"];
    const json before = Resources();
    game_({{"cmd", "tapNode"}, {"name", "ResultCloseButton"}});
    Frames(30);
    PlayToEnd(game_);  // the pay's messages, if any
    Frames(60);
    const json after = Resources();
    played.money = after["money"].get<int>() - before["money"].get<int>();
    played.energy = after["energy"].get<int>() - before["energy"].get<int>();
  }

  TumoSession& game_;
  std::mt19937 rng_;
  json lines_;
};

// The pay of a row's reward range at a completion, rounded halves to even.
int Pay(float from, float to, float completion) {
  return static_cast<int>(std::nearbyint(from + (to - from) * std::clamp(completion, 0.f, 1.f)));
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
  Played careful, careless;
  json stats;
  {
    TumoSession game(Options(save));
    Player player(game, 5);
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
  // The results count the player's right decisions.
  if (c.copy) {
    EXPECT_EQ(careful.caught, careful.right);
  }
  for (const Played* p : {&careful, &careless}) {
    EXPECT_EQ(p->money, Pay(c.rewardFrom, c.rewardTo, p->Completion(c.copy)));
    EXPECT_EQ(p->energy, -c.energyCost);
  }

  EXPECT_EQ(stats["playedCount"], 2);
  EXPECT_EQ(stats["highestScore"], careful.score);
  EXPECT_FLOAT_EQ(stats["averageScore"].get<float>(), (careful.score + careless.score) / 2.f);

  // A new start of the game reads the same statistics back.
  TumoSession again(Options(save));
  Player player(again, 1);
  player.Frames(200);
  EXPECT_EQ(player.Mini()["stats"][c.id], stats);
}

INSTANTIATE_TEST_SUITE_P(Games, MiniGamesE2E,
                         ::testing::Values(GameCase{"fish", false, 10, 60, 15}, GameCase{"copy", true, 5, 40, 10}),
                         [](const auto& info) { return info.param.id; });

}  // namespace
