#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/new_player.h"
#include "e2e/run_tumo.h"

// A new player, through the real binary from a fresh save: the script looks
// only at what the screen shows (the arrow's target, the open chat and its
// answers, the HUD's pop-ups, the mini-game's pieces) and acts only by taps,
// drags and typing, until the game leaves the tutorial.

namespace {

using nlohmann::json;

std::string Options(const std::string& save, const std::string& locale) {
  return "--clock 2026-03-02T09:00:00 --seed 11 --locale " + locale + " --save " + save;
}


struct PlayerRun {
  int firstAnswer;
  const char* locale;
  const char* language;  // what the device's locale makes of it
};

class NewPlayerE2E : public ::testing::TestWithParam<PlayerRun> {};

TEST_P(NewPlayerE2E, IsLedThroughTheTutorialIntoTheFirstAfternoon) {
  const PlayerRun& run = GetParam();
  const std::string save = FreshSavePath("new-player-" + std::to_string(run.firstAnswer) + run.locale);
  TumoSession game(Options(save, run.locale));
  NewPlayer<TumoSession> player(game, run.firstAnswer, {"Tumo", "Pat"});
  EXPECT_EQ(game({{"cmd", "language"}})["language"], run.language);
  ASSERT_TRUE(player.PlayTutorial()) << "tapped: " << json(player.Tapped()).dump()
                                     << "\ntutorial: " << game({{"cmd", "tutorial"}}).dump()
                                     << "\nui: " << game({{"cmd", "ui"}}).dump();
  game({{"cmd", "frames"}, {"n", 120}});

  const json state = game({{"cmd", "state"}});
  EXPECT_EQ(state["phase"], "AfternoonStart");
  const json tutorial = game({{"cmd", "tutorial"}});
  EXPECT_EQ(tutorial["ended"], true);
  EXPECT_EQ(state["player"]["Characters"][0]["Name"], "Tumo");
  const std::string parent = state["player"]["PlayerName"];
  switch (run.firstAnswer) {
    case 1: EXPECT_EQ(parent, game({{"cmd", "text"}, {"key", "dialogue_choice_parent_mama"}})["text"]); break;
    case 2: EXPECT_EQ(parent, game({{"cmd", "text"}, {"key", "dialogue_choice_parent_papa"}})["text"]); break;
    default: EXPECT_EQ(parent, "Pat"); break;
  }
  const json events = game({{"cmd", "events"}});
  EXPECT_TRUE(events["waiting"].empty()) << events["waiting"].dump();
  EXPECT_TRUE(events["finished"].empty()) << events["finished"].dump();
  std::string errors;
  const json log = game({{"cmd", "log"}});
  for (const json& line : log["lines"])
    if (line["level"] == "error") errors += line["text"].get<std::string>() + "\n";
  EXPECT_EQ(errors, "");
  EXPECT_EQ(game.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, NewPlayerE2E,
                         ::testing::Values(PlayerRun{1, "en", "English"}, PlayerRun{2, "en", "English"},
                                           PlayerRun{3, "en", "English"}, PlayerRun{3, "zh-HK", "Cantonese"}),
                         [](const ::testing::TestParamInfo<PlayerRun>& info) {
                           std::string locale = info.param.locale;
                           for (char& c : locale)
                             if (c == '-') c = '_';
                           return "Answer" + std::to_string(info.param.firstAnswer) + "_" + locale;
                         });

// The child who says goodbye for school is gone from Home's rug once its
// words are read, and Home has no child to tap before the map opens.
TEST(NewPlayerE2E, TheChildLeavesTheRugWhenItSaysGoodbyeForSchool) {
  TumoSession game(Options(FreshSavePath("goodbye"), "en"));
  NewPlayer<TumoSession> player(game, 1, {"Tumo"});
  // The line as the chat shows it: without the face it opens with ("@emotion[Happy]").
  std::string goodbye = game({{"cmd", "text"}, {"key", "dialogue_tu_tumo_goschool_0_0"}})["text"];
  if (goodbye.starts_with("@emotion[")) goodbye.erase(0, goodbye.find(']') + 1);
  bool said = false;
  for (int move = 0; move < 4000 && !said; ++move) {
    ASSERT_TRUE(player.Move());
    const json popup = game({{"cmd", "popup"}});
    said = popup["open"] == true && popup["text"] == goodbye;
  }
  ASSERT_TRUE(said) << "tapped: " << json(player.Tapped()).dump();
  // A tap shows a sentence whole, the next moves on: the goodbye and the line after it.
  for (int tap = 0; tap < 20 && game({{"cmd", "popup"}})["open"] == true; ++tap)
    game({{"cmd", "tap"}, {"x", 540}, {"y", 1500}});
  ASSERT_EQ(game({{"cmd", "popup"}})["open"], false);
  const json scene = game({{"cmd", "scene"}});
  ASSERT_EQ(scene["id"], "Home") << "the map is not open yet";
  for (const json& object : scene["objects"])
    EXPECT_FALSE(object["id"] == "Character_0" && object["visible"] == true) << object.dump();
  EXPECT_FALSE(scene["slots"].contains("child_0")) << scene["slots"].dump();
  EXPECT_NE(game({{"cmd", "locate"}, {"name", "Character_0"}})["ok"], true);
}

// What a step waits for first once it starts: its event (made available at
// the step's start) and the scene object its arrow leads to, if any.
struct StepStart {
  int step;
  const char* event;   // null: the step's first wait is not an event
  const char* target;  // null: no scene-guided arrow
};

constexpr StepStart kStepStarts[] = {
    {0, "Tu_BlackScene_Talk", nullptr}, {1, "Tu_Tumo_SayA", nullptr},       {2, "Tu_Tumo_SayB", nullptr},
    {3, "Tu_Phone_Say", "phone"},       {4, "Tu_Package_Say", "package"},  {5, "Tu_Tumo_SayC", "Character_0"},
    {6, "Home_Breakfast", "oven"},      {7, nullptr, nullptr},              {8, "Home_AskGoToSchool", "Character_0"},
    {9, "Tu_Battle_Booking", "battleStage"},
    // A start shows Home, where step 10's way home has already arrived.
    {10, "Tu_Want_Money", nullptr}, {11, nullptr, nullptr},
};

bool Available(TumoSession& game, const std::string& id) {
  const json events = game({{"cmd", "events"}});
  for (const json& event : events["registry"]["events"])
    if (event == id) return true;
  return false;
}

// Stopped in the middle of a step, by quit or by SIGKILL, the game starts that
// step again from its beginning: its event is there and its arrow leads to its
// object, and the tutorial still plays to its end.
TEST(TutorialResumeE2E, EachStepStoppedByQuitOrKillResumesAtThatStep) {
  for (const StepStart& start : kStepStarts)
    for (const bool kill : {false, true}) {
      SCOPED_TRACE("step " + std::to_string(start.step) + (kill ? " killed" : " quit"));
      const std::string save = FreshSavePath("resume-" + std::to_string(start.step) + (kill ? "k" : "q"));
      {
        TumoSession game(Options(save, "en"));
        NewPlayer<TumoSession> player(game, 2, {"Tumo"});
        ASSERT_TRUE(player.PlayUntilStep(start.step));
        ASSERT_EQ(game({{"cmd", "tutorial"}})["pointer"], start.step) << "the script stops inside the step";
        game({{"cmd", "frames"}, {"n", 5}});
        if (kill) {
          game.Kill();
        } else {
          game({{"cmd", "quit"}});
          EXPECT_EQ(game.Close(), 0);
        }
      }
      TumoSession game(Options(save, "en"));
      game({{"cmd", "frames"}, {"n", kStartFrames}});
      const json tutorial = game({{"cmd", "tutorial"}});
      EXPECT_EQ(tutorial["pointer"], start.step);
      if (start.event) {
        // An event that was running when the game stopped plays again first
        // (the step before 9 ends while the child's walk to school still talks).
        if (!Available(game, start.event) && game({{"cmd", "popup"}})["open"] == true) PlayToEnd(game);
        EXPECT_TRUE(Available(game, start.event)) << start.event;
      }
      if (start.target) {
        EXPECT_EQ(tutorial["targetArrow"], start.target);
        EXPECT_TRUE(game({{"cmd", "ui"}})["arrow"].is_string()) << "the arrow shows the way";
      }
      NewPlayer<TumoSession> player(game, 2, {"Tumo"});
      EXPECT_TRUE(player.PlayTutorial()) << "tapped: " << json(player.Tapped()).dump();
      EXPECT_EQ(game({{"cmd", "tutorial"}})["ended"], true);
    }
}

}  // namespace
