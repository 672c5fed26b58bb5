#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "e2e/run_tumo.h"
#include "engine/save/record_table.h"

using nlohmann::json;

namespace {

const std::string kClock = "--clock 2026-03-02T08:00:00 --locale en-GB --seed 3";

// Starts a game on the save past its tutorial and the splash, so that every
// button answers.
void Start(TumoSession& game) {
  SkipTutorial(game);
  ASSERT_EQ(game({{"cmd", "frames"}, {"n", kStartFrames}})["ok"], true);
}

json Tap(TumoSession& game, const std::string& name) {
  json answer = game({{"cmd", "tapNode"}, {"name", name}});
  game({{"cmd", "frames"}, {"n", 1}});
  return answer;
}

json Child(TumoSession& game) { return game({{"cmd", "state"}})["player"]["Characters"][0]; }

// Opens the status screen as a player does, by the HUD's portrait, and reads it.
json OpenStatus(TumoSession& game) {
  EXPECT_EQ(Tap(game, "TumoListButtonObj")["ok"], true);
  return game({{"cmd", "status"}});
}

}  // namespace

// The status screen played as a player plays it, opened by the HUD's
// portrait: the nameless child is named in English, renamed in Chinese,
// dressed in an unlocked skin, and after a restart on the same save both stay.
TEST(StatusEndToEnd, NameAndSkinChosenByTapsAndTypingSurviveARestart) {
  const std::string save = FreshSavePath("status");
  const std::string options = kClock + " --save " + save;
  {
    TumoSession game(options);
    Start(game);
    ASSERT_EQ(game.Close(), 0);
  }
  // A save of a player who has unlocked one more skin.
  {
    auto store = engine::OpenSqliteRecordTable(save);
    json player = json::parse(store->Load("PlayerData").value_or("{}"));
    player["UnlockedSkins"] = {2};  // TumoFat; skins are saved by number
    store->Save("PlayerData", player.dump());
  }
  {
    TumoSession game(options);
    Start(game);
    json status = OpenStatus(game);
    ASSERT_EQ(status["open"], true);
    EXPECT_EQ(status["name"], "");
    EXPECT_EQ(status["naming"], true);  // nameless: asked at once
    EXPECT_EQ(status["left"], false);
    EXPECT_EQ(status["right"], false);
    // Submit does nothing while the box is empty.
    Tap(game, "SubmitButton");
    EXPECT_EQ(game({{"cmd", "status"}})["naming"], true);
    // That tap took the keyboard from the field; a tap on the field gives it back.
    Tap(game, "NameField");
    game({{"cmd", "type"}, {"text", "Momo"}});
    Tap(game, "SubmitButton");
    status = game({{"cmd", "status"}});
    EXPECT_EQ(status["naming"], false);
    EXPECT_EQ(status["name"], "Momo");
    EXPECT_EQ(Child(game)["Name"], "Momo");
    // A new child: day one of its diary, middling grade and mood.
    EXPECT_EQ(status["diary"], json::array({"Day 1", "Momo was born in Tumo Town."}));
    EXPECT_EQ(status["age"], "Age 0");
    EXPECT_EQ(status["grade"], "GradeC");
    EXPECT_EQ(status["happiness"], "Normal");

    // Renamed in Chinese, as an input method types it, with one character taken back.
    Tap(game, "NameButton");
    EXPECT_EQ(game({{"cmd", "status"}})["naming"], true);
    game({{"cmd", "type"}, {"text", "小豬豬"}});
    game({{"cmd", "key"}, {"name", "Backspace"}});
    game({{"cmd", "type"}, {"text", "寶"}});
    Tap(game, "SubmitButton");
    EXPECT_EQ(game({{"cmd", "status"}})["name"], "小豬寶");

    // The skin list: the default and the unlocked skin, the rest locked.
    Tap(game, "HatButton");
    status = game({{"cmd", "status"}});
    ASSERT_TRUE(status["skins"].is_array());
    ASSERT_EQ(status["skins"].size(), 7u);
    for (const json& skin : status["skins"])
      EXPECT_EQ(skin["available"], skin["id"] == "TumoNormal" || skin["id"] == "TumoFat") << skin.dump();
    Tap(game, "SkinBlock_TumoThin");  // locked: nothing happens
    EXPECT_TRUE(game({{"cmd", "status"}})["skins"].is_array());
    EXPECT_EQ(Child(game)["CurrentSkinId"], 1);  // TumoNormal
    Tap(game, "SkinBlock_TumoFat");
    EXPECT_TRUE(game({{"cmd", "status"}})["skins"].is_null());
    const json child = Child(game);
    EXPECT_EQ(child["CurrentSkinId"], 2);  // TumoFat
    EXPECT_EQ(child["DefaultSkinId"], 1);
    EXPECT_GT(child["DefaultSkinTime"].get<long long>(), game({{"cmd", "clock"}})["now"].get<long long>());

    Tap(game, "CloseButton");
    EXPECT_EQ(game({{"cmd", "status"}})["open"], false);
    EXPECT_EQ(game({{"cmd", "hud"}})["popup"], nullptr);
    EXPECT_EQ(game({{"cmd", "ui"}})["lockSceneControl"], 0);
    ASSERT_EQ(game.Close(), 0);
  }
  {
    TumoSession game(options);
    Start(game);
    const json status = OpenStatus(game);
    ASSERT_EQ(status["open"], true);
    EXPECT_EQ(status["name"], "小豬寶");
    EXPECT_EQ(status["naming"], false);
    EXPECT_EQ(Child(game)["CurrentSkinId"], 2);
  }
}

// A long typed name full of markup and control characters is cut to twelve
// characters, shown as typed, and saved and loaded back intact.
TEST(StatusEndToEnd, ABadTypedNameIsCutShownAsTypedAndSaved) {
  const std::string save = FreshSavePath("status-bad-name");
  const std::string options = kClock + " --save " + save;
  const std::string kept = "<b>[x]\xE5\xB0\x8F</b>y";  // 12 code points
  {
    TumoSession game(options);
    Start(game);
    ASSERT_EQ(OpenStatus(game)["naming"], true);
    game({{"cmd", "type"}, {"text", "<b>[x]\x01\xE5\xB0\x8F\t</b>" + std::string(10000, 'y')}});
    Tap(game, "SubmitButton");
    EXPECT_EQ(game({{"cmd", "status"}})["name"], kept);
    ASSERT_EQ(game.Close(), 0);
  }
  TumoSession game(options);
  Start(game);
  EXPECT_EQ(OpenStatus(game)["name"], kept);
  EXPECT_EQ(Child(game)["Name"], kept);
}

// The rename box has a cancel button that keeps the name, and Back (Escape)
// closes the box before it closes the status screen.
TEST(StatusEndToEnd, RenamingIsCancelledByItsButtonOrByBackAndTheNameStays) {
  TumoSession game(kClock + " --save " + FreshSavePath("status-cancel"));
  Start(game);
  ASSERT_EQ(OpenStatus(game)["naming"], true);
  EXPECT_EQ(Tap(game, "CancelButton")["ok"], false) << "a nameless child must be named";
  Tap(game, "NameField");
  game({{"cmd", "type"}, {"text", "Momo"}});
  Tap(game, "SubmitButton");
  ASSERT_EQ(game({{"cmd", "status"}})["name"], "Momo");

  struct Way {
    const char* name;
    std::function<void()> cancel;
  };
  const Way ways[] = {{"the cancel button", [&] { EXPECT_EQ(Tap(game, "CancelButton")["ok"], true); }},
                      {"Escape", [&] { game({{"cmd", "key"}, {"name", "Escape"}}); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Tap(game, "NameButton");
    ASSERT_EQ(game({{"cmd", "status"}})["naming"], true);
    game({{"cmd", "type"}, {"text", "Bob"}});
    way.cancel();
    game({{"cmd", "frames"}, {"n", 2}});
    const json status = game({{"cmd", "status"}});
    EXPECT_EQ(status["open"], true);
    EXPECT_EQ(status["naming"], false);
    EXPECT_EQ(status["name"], "Momo");
    EXPECT_EQ(Child(game)["Name"], "Momo");
  }
  // With the box closed, Back closes the status screen itself.
  game({{"cmd", "key"}, {"name", "Escape"}});
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_NE(game({{"cmd", "status"}})["open"], true);
}

// What a player lives on the first days writes a line of its own in the
// child's diary: the ball's arrival, the copying job.
TEST(StatusEndToEnd, TheFirstDaysEventsWriteTheirOwnDiaryLines) {
  struct Case {
    const char* dialogue;
    const char* line;
  };
  const Case cases[] = {{"home_package_arrives", "Got a shiny new ball in a box at the door."},
                        {"school_copy_help", "Helped the teacher copy worksheets."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialogue);
    TumoSession game(kClock + " --save " + FreshSavePath(std::string("diary-") + c.dialogue));
    Start(game);
    ASSERT_EQ(game({{"cmd", "dialogue"}, {"id", c.dialogue}})["ok"], true);
    for (int i = 0; i < 12 && game({{"cmd", "popup"}})["open"] == true; ++i) {
      game({{"cmd", "frames"}, {"n", 40}});
      game({{"cmd", "tap"}, {"x", 540}, {"y", 1600}});
    }
    game({{"cmd", "frames"}, {"n", 40}});
    const json diary = OpenStatus(game)["diary"];
    EXPECT_NE(std::find(diary.begin(), diary.end(), c.line), diary.end()) << diary;
  }
}
