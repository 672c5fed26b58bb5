#include <gtest/gtest.h>

#include <string>

#include "e2e/run_tumo.h"

// The child walked by an effect into the scene the player stands in brings the
// event that waits on it: the afternoon talk, which the afternoon cannot end
// without, must be tappable on the child where it now stands. 2026-06-06 is a
// Saturday.

namespace {

using nlohmann::json;

json ChildIn(const json& scene) {
  for (const json& o : scene["objects"])
    if (o["id"] == "Character_0") return o;
  return nullptr;
}

TEST(ChildWalksE2E, TheChildsWaitingEventComesAlongIntoTheRunningScene) {
  TumoSession game("--clock 2026-06-06T14:00:00 --seed 3 --save " + FreshSavePath("child-walks"));
  for (const std::string& line : kPastTutorial) game(json::parse(line));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  game({{"cmd", "phase"}, {"set", "AfternoonStart"}});
  game({{"cmd", "refresh"}, {"time", "AfternoonStart"}});
  game({{"cmd", "load"}, {"scene", "ShoppingStreet"}, {"screen", "None"}});
  // The afternoon's greeting holds the load until it is tapped away; then the street may start something.
  for (int i = 0; i < 5 && game({{"cmd", "scene"}})["id"] != "ShoppingStreet"; ++i) {
    game({{"cmd", "frames"}, {"n", 20}});
    PlayToEnd(game);
  }
  PlayToEnd(game);
  ASSERT_EQ(game({{"cmd", "scene"}})["id"], "ShoppingStreet");
  const json registry = game({{"cmd", "events"}})["registry"];
  ASSERT_EQ(registry["dataBySource"].value("Character_0", ""), "Tumo_AfternoonTalk") << registry.dump();
  ASSERT_TRUE(ChildIn(game({{"cmd", "scene"}})).is_null()) << "the child is not in the street yet";

  game({{"cmd", "effect"}, {"text", "characterChangeSceneSlots[ShoppingStreet]:slot[child]"}});
  game({{"cmd", "frames"}, {"n", 5}});
  const json child = ChildIn(game({{"cmd", "scene"}}));
  ASSERT_FALSE(child.is_null());
  EXPECT_EQ(child["event"], "Tumo_AfternoonTalk") << "the talk waits on the child where it now stands";

  // The street is wider than the screen and the child stands right of its middle.
  game({{"cmd", "drag"}, {"x", 900}, {"y", 300}, {"toX", 180}, {"toY", 300}});
  EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "Character_0"}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 5}});
  EXPECT_EQ(game({{"cmd", "events"}})["inEvent"], true) << "a tap on the child starts the talk";
  EXPECT_EQ(game.Close(), 0);
}

// The first afternoon cannot end before the player has talked to the child:
// the child carries the sign of an event that holds the phase, as any object
// does, so the player sees whom to tap.
TEST(ChildWalksE2E, TheChildTheFirstAfternoonWaitsOnShowsItsSign) {
  TumoSession game("--clock 2026-06-01T11:38:00 --seed 3 --save " + FreshSavePath("child-sign"));
  game({{"cmd", "tutorial"}, {"skip", true}});
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  json child;
  for (int i = 0; i < 5 && (child.is_null() || child["event"].is_null()); ++i) {
    PlayToEnd(game);  // the afternoon's greeting
    game({{"cmd", "frames"}, {"n", 20}});
    child = ChildIn(game({{"cmd", "scene"}}));
  }
  ASSERT_FALSE(child.is_null());
  EXPECT_EQ(game({{"cmd", "state"}})["phase"], "AfternoonStart");
  EXPECT_EQ(child["event"], "Tumo_AfternoonTalk");
  EXPECT_EQ(child["special"], true) << "the talk holds the afternoon";
  EXPECT_EQ(child["sign"], true) << child.dump();
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
