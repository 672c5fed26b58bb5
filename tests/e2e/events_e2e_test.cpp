#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e/run_tumo.h"

// The event engine's Driver commands through the real binary, the test's own
// event table (tests/e2e/data/events.csv) and a real save file. 2026-03-02 is
// a Monday.

namespace {

using nlohmann::json;

bool Holds(const json& list, const std::string& id) {
  return std::find(list.begin(), list.end(), json(id)) != list.end();
}

TEST(EventsE2E, ConditionAnswersAsSetupLineConditionEvaluates) {
  const TumoRun run = RunTumo(
      {
          R"({"cmd": "condition", "text": "GameDayEqualTo[1]&IsWeekday"})",
          R"({"cmd": "condition", "text": "CharacterAtScene[School]", "soid": "Character_0"})",
          R"({"cmd": "condition", "text": "CharacterAtScene[School]"})",
          R"({"cmd": "condition", "text": "0"})",
          R"({"cmd": "condition"})",
          R"({"cmd": "condition", "text": "IsWeekday", "soid": 3})",
          R"({"cmd": "log"})",
      },
      "--clock 2026-03-02T09:00:00 --save " + FreshSavePath("events-condition"));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 7u);
  EXPECT_EQ(run.answers[0]["result"], true);
  EXPECT_EQ(run.answers[1]["result"], true);
  EXPECT_EQ(run.answers[2]["result"], false);  // no character: character words are false
  EXPECT_EQ(run.answers[3]["result"], false);  // the default is false
  EXPECT_EQ(run.answers[4]["ok"], false);
  EXPECT_EQ(run.answers[5]["ok"], false);
  const std::string log = run.answers[6]["lines"].dump();
  EXPECT_NE(log.find("TriggerCondition \\\"GameDayEqualTo[1]&IsWeekday\\\" Result (Default False): True"),
            std::string::npos)
      << log;
}

TEST(EventsE2E, RefreshFillsTheRegistryThatEventsReportsAndTheSaveKeeps) {
  const std::string save = FreshSavePath("events-refresh");
  const std::string assets = AssetsWithTables("events-assets", {"events.csv"});
  ASSERT_FALSE(assets.empty());
  const std::string options = "--clock 2026-03-02T09:00:00 --assets " + assets + " --save " + save;
  const TumoRun first = RunTumo(
      {
          R"({"cmd": "refresh", "time": "MorningStart"})",
          R"({"cmd": "events"})",
          R"({"cmd": "refresh", "time": "AfternoonStart", "append": true})",
          R"({"cmd": "events"})",
          R"({"cmd": "refresh", "time": "Noon"})",
          R"({"cmd": "refresh", "time": "MorningStart", "append": "yes"})",
      },
      options);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.answers.size(), 6u);
  EXPECT_EQ(first.answers[0]["ok"], true);
  const json& morning = first.answers[1];
  EXPECT_TRUE(Holds(morning["registry"]["events"], "home_breakfast")) << morning.dump();
  EXPECT_EQ(morning["registry"]["dataBySource"]["Home"], "home_breakfast");
  EXPECT_EQ(morning["registry"]["dataBySource"]["fridge"], "home_fridge");
  EXPECT_FALSE(Holds(morning["registry"]["events"], "school_pickup"));
  EXPECT_EQ(morning["critical"], 1);  // home_breakfast is critical
  EXPECT_EQ(morning["inEvent"], false);
  for (const char* key : {"waiting", "finished", "triggers"}) EXPECT_TRUE(morning[key].is_array()) << key;
  const json& afternoon = first.answers[3];
  EXPECT_TRUE(Holds(afternoon["registry"]["events"], "home_breakfast"));
  EXPECT_EQ(afternoon["registry"]["dataBySource"]["School"], "school_pickup");  // the child is at School
  EXPECT_EQ(afternoon["critical"], 2);
  EXPECT_EQ(first.answers[4]["ok"], false);
  EXPECT_EQ(first.answers[5]["ok"], false);

  const TumoRun second = RunTumo({R"({"cmd": "events"})"}, options);
  ASSERT_EQ(second.answers.size(), 1u);
  EXPECT_EQ(second.answers[0]["registry"], afternoon["registry"]);
}

TEST(EventsE2E, RegisterMakesAnEventAvailableOnceTheRunningEventHasEnded) {
  const std::string assets = AssetsWithTables("events-register-assets", {"events.csv"});
  ASSERT_FALSE(assets.empty());
  TumoSession game("--clock 2026-03-02T09:00:00 --assets " + assets + " --save " + FreshSavePath("events-register"));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  game({{"cmd", "log"}});

  // home_breakfast starts by itself at Home; home_fridge must wait for it.
  EXPECT_EQ(game({{"cmd", "register"}, {"id", "home_breakfast"}}), (json{{"ok", true}}));
  EXPECT_EQ(game({{"cmd", "register"}, {"id", "home_fridge"}}), (json{{"ok", true}}));
  game({{"cmd", "frames"}, {"n", 3}});
  const json during = game({{"cmd", "events"}});
  EXPECT_EQ(during["inEvent"], true);
  EXPECT_FALSE(Holds(during["registry"]["events"], "home_fridge")) << during.dump();

  EXPECT_TRUE(PlayToEnd(game).ended);
  const json after = game({{"cmd", "events"}});
  EXPECT_TRUE(Holds(after["registry"]["events"], "home_fridge")) << after.dump();
  EXPECT_EQ(after["registry"]["dataBySource"]["fridge"], "home_fridge");

  EXPECT_EQ(game({{"cmd", "register"}, {"id", "home_fridge"}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 1}});
  const std::string log = game({{"cmd", "log"}})["lines"].dump();
  EXPECT_NE(log.find("EventManager (RegisterEvent): EventId with [home_fridge] has already been existed"),
            std::string::npos)
      << log;

  EXPECT_EQ(game({{"cmd", "register"}})["ok"], false);
  EXPECT_EQ(game({{"cmd", "register"}, {"id", 5}})["ok"], false);
  EXPECT_EQ(game({{"cmd", "register"}, {"id", "nope"}}),
            (json{{"ok", false}, {"error", "unknown event nope"}}));
  EXPECT_EQ(game.Close(), 0);
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A registration starts an automatic event at once; a scene reload right
// behind it (as an End phase's refresh does) sets the scene up while the
// event still runs. The event is not queued a second time, and a run that
// was queued before it finished finds it gone and starts nothing.
TEST(EventsE2E, AnEventRegisteredJustBeforeASceneReloadRunsOnce) {
  const std::string assets = AssetsWithTables("events-once-assets", {"events.csv"});
  ASSERT_FALSE(assets.empty());
  TumoSession game("--clock 2026-03-02T09:00:00 --assets " + assets + " --save " + FreshSavePath("events-once"));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  game({{"cmd", "log"}});

  EXPECT_EQ(game({{"cmd", "register"}, {"id", "home_breakfast"}})["ok"], true);
  EXPECT_EQ(game({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}})["ok"], true);
  EXPECT_TRUE(PlayToEnd(game).ended);
  game({{"cmd", "frames"}, {"n", 30}});
  EXPECT_TRUE(PlayToEnd(game).ended);

  const std::string log = game({{"cmd", "log"}})["lines"].dump();
  EXPECT_EQ(CountOf(log, "Running Event(home_breakfast)"), 1u) << log;
  const json after = game({{"cmd", "events"}});
  EXPECT_FALSE(Holds(after["registry"]["events"], "home_breakfast")) << after.dump();
  EXPECT_EQ(game.Close(), 0);
}

// "Tomorrow morning" is the next game day's morning: the day begins before
// the morning's due trigger events are looked at, so a delay of one day is
// one day, and the event's own day condition reads the new day.
TEST(EventsE2E, ATriggerEventDueTomorrowMorningComesTheNextMorning) {
  const std::string assets = AssetsWithTables("events-tomorrow-assets", {"events.csv"});
  ASSERT_FALSE(assets.empty());
  TumoSession game("--clock 2026-03-02T21:00:00 --assets " + assets + " --save " + FreshSavePath("events-tomorrow"));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  EXPECT_EQ(game({{"cmd", "phase"}, {"set", "EveningEnd"}})["ok"], true);
  // evening_story asks for GameDayMoreThan[1]: only day 2 can offer it.
  EXPECT_EQ(game({{"cmd", "effect"}, {"text", "TriggerEvent[evening_story][ms][1]"}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 2}});
  ASSERT_EQ(game({{"cmd", "events"}})["triggers"].size(), 1u);

  EXPECT_EQ(game({{"cmd", "forceNext"}})["phase"], "MorningStart");
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "state"}})["gameDay"], 2);
  const json morning = game({{"cmd", "events"}});
  EXPECT_TRUE(morning["triggers"].empty()) << morning.dump();
  EXPECT_TRUE(Holds(morning["registry"]["events"], "evening_story")) << morning.dump();
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace

// The ball ordered at the shopping street comes in a box two days later: the
// box is nowhere until then, and when it stands at Home a tap opens it.
TEST(EventsE2E, AnOrderedBallsBoxShowsOnlyWhenItArrivesAndOpensOnATap) {
  TumoSession game("--clock 2026-03-02T14:00:00 --seed 3 --locale en-GB --save " + FreshSavePath("package"));
  SkipTutorial(game);
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  // Taps through whatever shows (greetings, messages) until nothing is open.
  const auto settle = [&game] {
    for (int quiet = 0, i = 0; quiet < 2 && i < 20; ++i) {
      game({{"cmd", "frames"}, {"n", 40}});
      if (game({{"cmd", "popup"}})["open"] == true) {
        quiet = 0;
        game({{"cmd", "tap"}, {"x", 540}, {"y", 1600}});
      } else {
        ++quiet;
      }
    }
  };
  const auto package = [&game]() -> json {
    const json scene = game({{"cmd", "scene"}});
    for (const json& o : scene["objects"])
      if (o["id"] == "package") return o;
    return nullptr;
  };
  // As the tutorial leaves it: Grandma's box opened and put away, money for the ball (30).
  game({{"cmd", "effect"}, {"text", "setSceneObjectActive[Home][package][0]&setResource[money][100]"}});
  ASSERT_EQ(game({{"cmd", "dialogue"}, {"id", "shop_order"}})["ok"], true);
  for (int i = 0; i < 10 && game({{"cmd", "popup"}})["choices"].empty(); ++i) {
    game({{"cmd", "tap"}, {"x", 540}, {"y", 1600}});
    game({{"cmd", "frames"}, {"n", 30}});
  }
  ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "C1Obj"}})["ok"], true);  // "Order it"
  for (int i = 0; i < 10 && game({{"cmd", "popup"}})["open"] == true; ++i) {
    game({{"cmd", "tap"}, {"x", 540}, {"y", 1600}});
    game({{"cmd", "frames"}, {"n", 30}});
  }
  ASSERT_EQ(game({{"cmd", "events"}})["triggers"].size(), 2u);
  EXPECT_EQ(package()["active"], false) << "nothing has come yet";

  const int day = game({{"cmd", "state"}})["gameDay"].get<int>();
  for (int i = 0; i < 30 && game({{"cmd", "state"}})["gameDay"] != day + 2; ++i) game({{"cmd", "forceNext"}});
  ASSERT_EQ(game({{"cmd", "state"}})["phase"], "MorningStart");
  ASSERT_EQ(game({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}})["ok"], true);
  settle();
  const json box = package();
  EXPECT_EQ(box["active"], true) << box;
  EXPECT_EQ(box["event"], "Home_Package_Arrives") << box;
  ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "package"}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 30}});
  const json opened = game({{"cmd", "popup"}});
  EXPECT_NE(opened["text"].get<std::string>().find("ball"), std::string::npos) << opened;
  EXPECT_EQ(game.Close(), 0);
}
