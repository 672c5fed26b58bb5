#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"
#include "engine/save/record_table.h"
#include "tumo_build_paths.h"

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

// Taps the named node and lets a frame pass; the tap's answer.
json Tap(TumoSession& game, const std::string& name) {
  json answer = game({{"cmd", "tapNode"}, {"name", name}});
  game({{"cmd", "frames"}, {"n", 1}});
  return answer;
}

// Plays the fish game, opened by the HUD's button, to its results, grabbing
// each fish as it can be grabbed, and takes the pay; the final score, or -1
// when the results never showed.
int PlayFishToItsEnd(TumoSession& game) {
  if (Tap(game, "MiniGameButtonObj")["ok"] != true) return -1;
  game({{"cmd", "frames"}, {"n", 2}});
  if (Tap(game, "SingleMiniGameBlock_fish")["ok"] != true) return -1;
  json mini = game({{"cmd", "minigame"}});
  for (int step = 0; step < 20000 && mini["stage"] != "results"; ++step) {
    const json* fish = nullptr;
    if (mini["stage"] == "playing" && mini["fish"]["state"] == "WaveAppear")
      for (const json& o : mini["fish"]["objects"])
        if (!fish && o["touchable"] == true && o["isFish"] == true) fish = &o;
    if (fish)
      game({{"cmd", "tap"}, {"x", (*fish)["x"]}, {"y", (*fish)["y"]}});
    else
      game({{"cmd", "frames"}, {"n", 2}});
    mini = game({{"cmd", "minigame"}});
  }
  if (mini["stage"] != "results") return -1;
  Tap(game, "ResultCloseButton");
  game({{"cmd", "frames"}, {"n", 30}});
  PlayToEnd(game);  // the pay's message
  return mini["score"].get<int>();
}

// The first day played by taps from the morning into the evening (an ad, a
// fish game, the afternoon talk, a gold purchase) reaches all six kinds of
// report, each with its own parameters, and `tumo --analytics` prints the
// same rows from the save.
TEST(AnalyticsE2E, AScriptedSessionReachesEveryKindOfReport) {
  const std::string save = FreshSavePath("analytics");
  json recorded, log;
  int energyAtTheAd = 0, score = -1;
  std::string talkAnswer;
  {
    TumoSession game("--seed 7 --clock 2026-03-02T08:00:00 --save " + save);
    ToMorningEnd(game);
    energyAtTheAd = Energy(game);
    ASSERT_EQ(Tap(game, "adButton")["ok"], true);
    game({{"cmd", "frames"}, {"n", 420}});
    PlayToEnd(game);

    score = PlayFishToItsEnd(game);
    ASSERT_GT(score, 0) << "the fish game reached its results with fish caught";

    ASSERT_EQ(ForceNext(game), "AfternoonStart");
    // The child's afternoon talk is the phase's critical event.
    const json events = game({{"cmd", "events"}});
    ASSERT_EQ(events["registry"]["dataBySource"]["Character_0"], "Tumo_AfternoonTalk");
    ASSERT_EQ(Tap(game, "Character_0")["ok"], true);
    game({{"cmd", "frames"}, {"n", 4}});
    const PlayedDialogue talk = PlayToEnd(game, 1);
    ASSERT_TRUE(talk.ended);
    // The talk's row is drawn at random: one with answers is answered with the first.
    talkAnswer = talk.choices.empty() ? "0" : "1";
    // The talk closes the afternoon: the evening loads and greets.
    for (int i = 0; i < 20 && game({{"cmd", "ui"}})["loading"] == true; ++i) {
      game({{"cmd", "frames"}, {"n", 30}});
      PlayToEnd(game);
    }

    ASSERT_EQ(Tap(game, "ShopButtonObj")["ok"], true);
    game({{"cmd", "frames"}, {"n", 40}});
    ASSERT_EQ(Tap(game, "kq_money_500")["ok"], true);
    ASSERT_EQ(Tap(game, "ConfirmButton")["ok"], true);
    game({{"cmd", "frames"}, {"n", 40}});
    ASSERT_EQ(game({{"cmd", "hud"}})["gold"], "500");
    recorded = game({{"cmd", "analytics"}})["events"];
    log = game({{"cmd", "log"}})["lines"];
    EXPECT_EQ(game.Close(), 0);
  }
  std::map<std::string, json> first;
  std::vector<std::string> kinds;  // in the order each kind first came
  for (const json& e : recorded)
    if (first.emplace(e["name"].get<std::string>(), e["params"]).second) kinds.push_back(e["name"]);
  // The pay's message after the mini-game is a dialogue row of its own,
  // reported with answer 0 (it offers none) before the talk's answer.
  EXPECT_EQ(kinds, (std::vector<std::string>{"reach_game_time", "watch_ad", "finish_mini_game", "choose_dialogue",
                                             "activate_critical_event", "purchase_iap"}))
      << recorded.dump();
  // Past the tutorial the first phase reached is the morning's End phase.
  EXPECT_EQ(first["reach_game_time"], (json{{"gameTime", "me"}, {"currentGameDayCount", "1"}}));
  // No event has finished on the fresh save when the ad plays.
  EXPECT_EQ(first["watch_ad"], (json{{"current_energy", std::to_string(energyAtTheAd)},
                                     {"total_event_triggered_count", "0"},
                                     {"total_game_day_count", "1"},
                                     {"current_game_time", "me"}}));
  EXPECT_EQ(first["finish_mini_game"], (json{{"mini_game_id", "fish"}, {"score", std::to_string(score)}}));
  EXPECT_EQ(first["activate_critical_event"],
            (json{{"eventId", "Tumo_AfternoonTalk"}, {"currentGameTime", "as"}, {"currentGameDayCount", "1"}}));
  // Each row's first showing reports the count 0; the talk's the answer taken.
  std::vector<json> chosen;
  for (const json& e : recorded)
    if (e["name"] == "choose_dialogue") chosen.push_back(e["params"]);
  ASSERT_EQ(chosen.size(), 2u) << recorded.dump();
  EXPECT_TRUE(chosen[0]["dialogueId"].get<std::string>().starts_with("minigame_after_")) << chosen[0];
  EXPECT_EQ(chosen[0]["choice_id"], "0");
  EXPECT_TRUE(chosen[1]["dialogueId"].get<std::string>().starts_with("tumo_afternoon_")) << chosen[1];
  EXPECT_EQ(chosen[1]["choice_id"], talkAnswer);
  for (const json& params : chosen) {
    EXPECT_EQ(params["dialogueTriggeredCount"], "0") << params;
    EXPECT_EQ(params.size(), 3u) << params;
  }
  // The purchase came last, so it counts every event the save has counted.
  std::int64_t counted = 0;
  {
    auto store = engine::OpenSqliteRecordTable(save);
    const json extra = json::parse(store->Load("EventExtraDatas").value_or("{}"), nullptr, false);
    for (const auto& [id, count] : extra["eventCount"].items()) counted += count.get<std::int64_t>();
  }
  EXPECT_GE(counted, 2) << "the mini-game's and the talk's events at least";
  EXPECT_EQ(first["purchase_iap"], (json{{"product_id", "kq_money_500"},
                                         {"total_event_triggered_count", std::to_string(counted)},
                                         {"total_game_day_count", "1"}}));
  // Every kind but the ad's leaves its line with the service's status.
  for (const char* report : {"LogGameTime ", "LogCriticalEvent ", "LogChooseDialogue ", "LogFinishedMiniGame ",
                             "LogPurchaseIAP "})
    EXPECT_NE(log.dump().find(std::string("Analytics Manager: ") + report), std::string::npos) << report;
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
