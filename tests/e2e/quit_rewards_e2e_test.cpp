#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/new_player.h"
#include "e2e/run_tumo.h"

// Stopped at any pop-up of a reward, the game pays it exactly once. A real
// event, the end of the fish game and three tutorial steps are played through
// the binary; the game is quit (or killed) at each message in turn, started
// again, and what the restart shows (resources, the child's happiness, the
// fish game's count, the tutorial's step and the available events) is
// compared with a stop before the reward began and with a run played to its end.

namespace {

using nlohmann::json;

// What a restart shows of the player's progress, once the pop-ups it opens are played.
struct Outcome {
  json resources;
  json happiness;
  json played;
  json pointer;
  json registry;
};

std::string Describe(const Outcome& o) {
  return json({{"resources", o.resources}, {"happiness", o.happiness}, {"played", o.played}, {"pointer", o.pointer},
               {"registry", o.registry}})
      .dump();
}

// Where a reward is met: on a save past the tutorial in the morning, or in a
// new player's tutorial at a step.
struct Scenario {
  const char* name;
  int step;           // the tutorial step, or -1 past the tutorial
  const char* start;  // the scene object tapped to begin, or null for the fish game
  std::vector<std::string> events;  // the events whose places in the registry are compared
};

// The other events of the registry come from the phase's random draws and are left out.
Outcome Read(TumoSession& game, const Scenario& scenario) {
  PlayToEnd(game);
  const json state = game({{"cmd", "state"}});
  const json stats = game({{"cmd", "minigame"}})["stats"];
  const json datas = game({{"cmd", "events"}})["registry"]["datas"];
  json registry = json::object();
  for (const std::string& id : scenario.events) registry[id] = datas.contains(id) ? datas[id] : json();
  return {state["resources"], state["player"]["Characters"][0]["Happiness"],
          stats.contains("fish") ? stats["fish"]["playedCount"] : json(0), game({{"cmd", "tutorial"}})["pointer"],
          registry};
}

std::string Options(const std::string& save) { return "--clock 2026-03-02T08:00:00 --seed 7 --save " + save; }

// A player who brings the game to the reward, begins it and goes from one
// pop-up to the next, acting only on what the screen shows.
class RewardPlayer {
 public:
  RewardPlayer(TumoSession& game, const Scenario& scenario) : game_(game), scenario_(scenario) {}

  // Up to the moment before the tap (or the game) that begins the reward.
  void Reach() {
    if (scenario_.step < 0) {
      SkipTutorial(game_);
      game_({{"cmd", "frames"}, {"n", kStartFrames}});
      game_({{"cmd", "phase"}, {"set", "MorningStart"}});
      game_({{"cmd", "refresh"}, {"time", "MorningStart"}});
      game_({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
      game_({{"cmd", "frames"}, {"n", 5}});
      PlayToEnd(game_);
      return;
    }
    NewPlayer<TumoSession> player(game_, 2, {"Tumo"});
    ASSERT_TRUE(player.PlayUntilStep(scenario_.start ? scenario_.step : scenario_.step - 1));
    if (scenario_.start) {
      for (int look = 0; look < 60 && game_({{"cmd", "ui"}})["arrow"] != scenario_.start; ++look)
        game_({{"cmd", "frames"}, {"n", 5}});
      return;
    }
    // The step before plays on until the fish game is about to be opened from its menu.
    for (int move = 0; move < 2000 && game_({{"cmd", "ui"}})["arrow"] != "SingleMiniGameBlock_fish"; ++move)
      ASSERT_TRUE(player.Move());
  }

  // The tap that begins it; for the fish game, its block in the menu.
  void Begin() {
    if (scenario_.start) {
      game_({{"cmd", "tapNode"}, {"name", scenario_.start}});
    } else {
      if (scenario_.step < 0) game_({{"cmd", "effect"}, {"text", "OpenMiniGamePanel"}});
      game_({{"cmd", "frames"}, {"n", 3}});
      game_({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_fish"}});
    }
    game_({{"cmd", "frames"}, {"n", 2}});
  }

  // Acts on what shows and waits for the next pop-up (a message or chat
  // sentence shown whole, or the game's results); "" once nothing more comes.
  std::string NextStop() {
    for (int look = 0, quiet = 0; look < 3000 && quiet < 20; ++look) {
      const json minigame = game_({{"cmd", "minigame"}});
      if (minigame["stage"] == "results") {
        if (last_ != "results") return last_ = "results";
        game_({{"cmd", "tapNode"}, {"name", "ResultCloseButton"}});
      } else if (const json popup = game_({{"cmd", "popup"}}); popup["open"] == true) {
        quiet = 0;
        const std::string text = popup["text"];
        if (popup["revealed"] == true && text != last_) return last_ = text;
        if (popup["revealed"] == true && !popup["choices"].empty()) {
          game_({{"cmd", "tapNode"}, {"name", "C1Obj"}});
        } else {
          game_({{"cmd", "tap"}, {"x", 540}, {"y", 120}});
        }
        continue;
      } else {
        last_.clear();
        const bool busy = !minigame["running"].is_null() || game_({{"cmd", "events"}})["inEvent"] == true;
        quiet = busy ? 0 : quiet + 1;
      }
      game_({{"cmd", "frames"}, {"n", 5}});
    }
    return "";
  }

 private:
  TumoSession& game_;
  const Scenario& scenario_;
  std::string last_;
};

// Plays the scenario to the pop-up `stop` (-1: to the moment before it
// begins; a large number: to its end), stops the game there by quit or by
// SIGKILL, and reads what the restart shows. `stops` gets the pop-ups seen.
Outcome StopAt(const Scenario& scenario, int stop, bool kill, std::vector<std::string>* stops = nullptr) {
  const std::string save = FreshSavePath(std::string("quit-") + scenario.name);
  {
    TumoSession game(Options(save));
    RewardPlayer player(game, scenario);
    player.Reach();
    if (stop >= 0) player.Begin();
    for (int seen = 0; seen < stop; ++seen) {
      const std::string shown = player.NextStop();
      if (shown.empty()) break;
      if (stops) stops->push_back(shown);
    }
    if (kill) {
      game.Kill();
    } else {
      game({{"cmd", "quit"}});
      EXPECT_EQ(game.Close(), 0);
    }
  }
  TumoSession again(Options(save));
  again({{"cmd", "frames"}, {"n", kStartFrames}});
  return Read(again, scenario);
}

// Which run a stop must match: the stop before the reward began, or the run played to its end.
enum class Like { Before, End };

struct QuitCase {
  Scenario scenario;
  int stops;      // the pop-ups the reward shows, its results first for a game
  int firstPaid;  // the first of them whose change a quit keeps
  // A kill at each pop-up (no quit handling): what its resources and what the rest match.
  std::vector<std::pair<Like, Like>> killed;
};

const std::vector<std::string> kGameEnd = {"MiniGame_Result", "MiniGame_NoScore", "MiniGame_Tired", "MiniGame_Tenth"};

const QuitCase kCases[] = {
    // A chat, then happiness + 1 (saved at once, with the event's end) and the
    // message of 20 energy, which a kill cuts before it is saved.
    {{"breakfast", -1, "oven", {"Home_Breakfast"}}, 2, 1, {{Like::Before, Like::Before}, {Like::Before, Like::End}}},
    // The results, the pay, the cost, then the chat of the game's end; only
    // the save after the payout holds the game, and holds all of it.
    {{"fish", -1, nullptr, kGameEnd},
     4,
     0,
     {{Like::Before, Like::Before}, {Like::Before, Like::Before}, {Like::Before, Like::Before}, {Like::End, Like::End}}},
    // Two chat sentences, then Grandma's 100 money.
    {{"grandma", 4, "package", {"Tu_Package_Say", "Tu_Tumo_SayC"}}, 3, 2, {{Like::Before, Like::Before}, {Like::Before, Like::Before}, {Like::Before, Like::Before}}},
    {{"tutorial-breakfast", 6, "oven", {"Home_Breakfast"}}, 2, 1, {{Like::Before, Like::Before}, {Like::Before, Like::End}}},
    // The tutorial's step change at the results' close saves the whole game: the count, the pay and the cost.
    {{"tutorial-fish", 11, nullptr, kGameEnd},
     4,
     0,
     {{Like::Before, Like::Before}, {Like::End, Like::End}, {Like::End, Like::End}, {Like::End, Like::End}}},
};

// Compares what a restart showed with the runs it must match, and tells all three when it differs.
void ExpectLike(const Outcome& got, const Outcome& resources, const Outcome& rest) {
  const bool same = got.resources == resources.resources && got.happiness == rest.happiness &&
                    got.played == rest.played && got.pointer == rest.pointer && got.registry == rest.registry;
  EXPECT_TRUE(same) << "got " << Describe(got) << "\nresources of " << Describe(resources) << "\nthe rest of "
                    << Describe(rest);
}

TEST(QuitRewardsE2E, AStopAtAnyPopupOfARewardPaysItOnceAndARestartNeverOffersItAgain) {
  for (const QuitCase& c : kCases) {
    SCOPED_TRACE(c.scenario.name);
    const Outcome before = StopAt(c.scenario, -1, false);
    std::vector<std::string> stops;
    const Outcome end = StopAt(c.scenario, 1000, false, &stops);
    ASSERT_EQ(static_cast<int>(stops.size()), c.stops) << json(stops).dump();
    ASSERT_NE(before.resources, end.resources) << "the reward changes the resources";
    for (int stop = 1; stop <= c.stops; ++stop) {
      SCOPED_TRACE("quit at " + stops[stop - 1]);
      const Outcome& like = stop - 1 < c.firstPaid ? before : end;
      ExpectLike(StopAt(c.scenario, stop, false), like, like);
    }
    for (std::size_t stop = 1; stop <= c.killed.size(); ++stop) {
      SCOPED_TRACE("killed at " + stops[stop - 1]);
      const auto [resources, rest] = c.killed[stop - 1];
      ExpectLike(StopAt(c.scenario, static_cast<int>(stop), true), resources == Like::End ? end : before,
                 rest == Like::End ? end : before);
    }
  }
}

}  // namespace
