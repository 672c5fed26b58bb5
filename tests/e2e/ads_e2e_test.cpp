#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"

// The rewarded video and the analytics log played through the game binary by
// taps, as a player would: the ad sign on the TV at Home, the video's skip
// button, the child's afternoon talk. 2026-03-02 is a Monday.

namespace {

using nlohmann::json;

int Energy(TumoSession& game) { return game({{"cmd", "state"}})["resources"]["energy"].get<int>(); }

// From a new save at breakfast time to the morning's End phase at Home, the tutorial left behind.
void ToMorningEnd(TumoSession& game) {
  for (const std::string& line : kPastTutorial) game(json::parse(line));
  game({{"cmd", "frames"}, {"n", 200}});
  game({{"cmd", "phase"}, {"set", "MorningEnd"}});
  game({{"cmd", "refresh"}, {"time", "MorningEnd"}});
  game({{"cmd", "frames"}, {"n", 10}});
}

// The next phase, with its scene loaded and its transition text closed.
std::string ForceNext(TumoSession& game) {
  const std::string phase = game({{"cmd", "forceNext"}})["phase"];
  for (int i = 0; i < 20 && game({{"cmd", "ui"}})["loading"] == true; ++i) {
    game({{"cmd", "frames"}, {"n", 30}});
    PlayToEnd(game);
  }
  game({{"cmd", "frames"}, {"n", 30}});
  return phase;
}

json Ads(TumoSession& game) { return game({{"cmd", "ads"}}); }

TEST(AdsE2E, AVideoWatchedToItsEndThenOneSkippedInTheNextPhase) {
  const std::string save = FreshSavePath("ads");
  {
    TumoSession game("--seed 7 --clock 2026-03-02T08:00:00 --save " + save);
    ToMorningEnd(game);
    ASSERT_EQ(Ads(game)["canPlay"], true);
    const int energy = Energy(game);
    ASSERT_LE(energy + 50, 100) << "the reward must show within the maximum";

    game({{"cmd", "audio"}});
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "adButton"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(game({{"cmd", "audio"}})["effects"], json::array({"positive_click_weak"}));
    json ads = Ads(game);
    ASSERT_EQ(ads["showing"], true);
    EXPECT_GT(ads["remaining"].get<double>(), 4.5);
    // The scene under the video takes no taps.
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "workingDesk"}})["ok"], true);
    EXPECT_EQ(game({{"cmd", "events"}})["inEvent"], false);
    game({{"cmd", "frames"}, {"n", 400}});
    ads = Ads(game);
    EXPECT_EQ(ads["showing"], false);
    EXPECT_EQ(ads["remaining"], nullptr);
    EXPECT_EQ(ads["canPlay"], false);
    // The reward is announced; it is made when the message closes.
    ASSERT_EQ(game({{"cmd", "popup"}})["open"], true);
    PlayToEnd(game);
    EXPECT_EQ(Energy(game), energy + 50);

    // Used for this phase: the sign does nothing now, not even its click.
    game({{"cmd", "audio"}});
    game({{"cmd", "tapNode"}, {"name", "adButton"}});
    game({{"cmd", "frames"}, {"n", 5}});
    EXPECT_EQ(Ads(game)["showing"], false);
    EXPECT_EQ(game({{"cmd", "audio"}})["effects"], json::array());

    ASSERT_EQ(ForceNext(game), "AfternoonStart");
    ASSERT_EQ(Ads(game)["canPlay"], true);
    const int afternoonEnergy = Energy(game);
    game({{"cmd", "tapNode"}, {"name", "adButton"}});
    game({{"cmd", "frames"}, {"n", 60}});
    ASSERT_EQ(Ads(game)["showing"], true);
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "SkipButton"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 5}});
    ads = Ads(game);
    EXPECT_EQ(ads["showing"], false);
    EXPECT_EQ(ads["canPlay"], false);
    EXPECT_EQ(game({{"cmd", "popup"}})["open"], false) << "a skipped video announces nothing";
    EXPECT_EQ(Energy(game), afternoonEnergy);
    const json lines = game({{"cmd", "log"}})["lines"];
    EXPECT_NE(lines.dump().find("Ads Finished"), std::string::npos);
    EXPECT_NE(lines.dump().find("Ads Skipped"), std::string::npos);
    EXPECT_EQ(game.Close(), 0);
  }
  // Back in the same afternoon: the phase's ad stays used.
  TumoSession again("--clock 2026-03-02T13:30:00 --save " + save);
  again({{"cmd", "frames"}, {"n", 200}});
  EXPECT_EQ(again({{"cmd", "state"}})["phase"], "AfternoonStart");
  EXPECT_EQ(Ads(again)["canPlay"], false);
}

TEST(AdsE2E, OfflineTheSignPlaysNothing) {
  TumoSession game("--clock 2026-03-02T08:00:00 --ads offline");
  ToMorningEnd(game);
  game({{"cmd", "tapNode"}, {"name", "adButton"}});
  game({{"cmd", "frames"}, {"n", 30}});
  const json ads = Ads(game);
  EXPECT_EQ(ads["showing"], false);
  EXPECT_EQ(ads["canPlay"], true);
  EXPECT_EQ(game({{"cmd", "ui"}})["lockSceneControl"], 0);
}

// The rows `tumo --analytics` prints for a save, parsed.
std::vector<json> PrintedReports(const std::string& save) {
  const std::string command = std::string(TUMO_BINARY) + " --analytics --save " + save + " 2>/dev/null";
  std::vector<json> rows;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return rows;
  char buffer[1 << 12];
  std::string text;
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  ::pclose(pipe);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) rows.push_back(json::parse(line, nullptr, false));
  return rows;
}

TEST(AnalyticsE2E, AScriptedSessionLeavesOneRowOfEachKindItReaches) {
  const std::string save = FreshSavePath("analytics");
  json recorded;
  {
    TumoSession game("--seed 7 --clock 2026-03-02T08:00:00 --save " + save);
    ToMorningEnd(game);
    game({{"cmd", "tapNode"}, {"name", "adButton"}});
    game({{"cmd", "frames"}, {"n", 420}});
    PlayToEnd(game);
    ASSERT_EQ(ForceNext(game), "AfternoonStart");
    // The child's afternoon talk is the phase's critical event.
    const json events = game({{"cmd", "events"}});
    ASSERT_EQ(events["registry"]["dataBySource"]["Character_0"], "Tumo_AfternoonTalk");
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "Character_0"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 5}});
    ASSERT_TRUE(PlayToEnd(game, 1).ended);
    recorded = game({{"cmd", "analytics"}})["events"];
    EXPECT_EQ(game.Close(), 0);
  }
  std::map<std::string, json> first;
  for (const json& e : recorded) first.emplace(e["name"].get<std::string>(), e["params"]);
  // The mini-game's end and a purchase come with the mini-games and the store.
  EXPECT_EQ((std::set<std::string>{"reach_game_time", "watch_ad", "activate_critical_event", "choose_dialogue"}),
            [&] {
              std::set<std::string> names;
              for (const auto& [name, params] : first) names.insert(name);
              return names;
            }());
  // Past the tutorial the first phase reached is the morning's End phase.
  EXPECT_EQ(first["reach_game_time"], (json{{"gameTime", "me"}, {"currentGameDayCount", "1"}}));
  EXPECT_EQ(first["watch_ad"]["current_game_time"], "me");
  EXPECT_EQ(first["watch_ad"]["total_game_day_count"], "1");
  EXPECT_EQ(first["activate_critical_event"],
            (json{{"eventId", "Tumo_AfternoonTalk"}, {"currentGameTime", "as"}, {"currentGameDayCount", "1"}}));
  EXPECT_TRUE(first["choose_dialogue"]["dialogueId"].get<std::string>().starts_with("tumo_afternoon_"));
  EXPECT_EQ(first["choose_dialogue"].size(), 3u);
  bool afternoonReached = false;
  for (const json& e : recorded)
    afternoonReached |= e["name"] == "reach_game_time" && e["params"]["gameTime"] == "as";
  EXPECT_TRUE(afternoonReached);

  // The same rows, in the same order, from the save file itself.
  const std::vector<json> printed = PrintedReports(save);
  ASSERT_EQ(printed.size(), recorded.size());
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(printed[i]["name"], recorded[i]["name"]) << i;
    EXPECT_EQ(printed[i]["params"], recorded[i]["params"]) << i;
    EXPECT_GE(printed[i]["time"].get<std::int64_t>(), 1772400000) << i;
  }
}

}  // namespace
