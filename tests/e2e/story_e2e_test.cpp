#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"
#include "e2e/save_file.h"

// The story of the second fortnight played through the shipped content by
// taps: the Tumo Cup Spring Series, the new school term and its tests, and
// the two friends Lulu and Dodo. Each save is one past its tutorial, moved
// to a day after the first two weeks with the child's values set, so that
// what the child trained decides what the player sees. 2026-06-03 is a
// Wednesday.

namespace {

using nlohmann::json;

const std::string kWednesday = "--seed 5 --clock 2026-06-03T09:00:00";

struct Child {
  int iq = 0;
  int battle = 0;
};

// A save past its tutorial on game day `day`, with money and energy to spare.
std::string MonthSave(const std::string& name, int day, Child child) {
  const std::string save = FreshSavePath(name);
  const TumoRun first = RunTumoPastTutorial({R"({"cmd":"quit"})"}, kWednesday + " --save " + save);
  EXPECT_EQ(first.status, 0);
  SaveFile file(save);
  EXPECT_TRUE(file.Open());
  json player = json::parse(file.Row("PlayerData").value_or("{}"), nullptr, false);
  EXPECT_TRUE(player.is_object() && player["Characters"].is_array());
  player["GameDay"] = day;
  player["Resources"]["money"] = 200;
  player["Resources"]["energy"] = 100;
  player["Characters"][0]["Intelligent"] = child.iq;
  player["Characters"][0]["BattlePoint"] = child.battle;
  EXPECT_TRUE(file.Write("PlayerData", player.dump()));
  return save;
}

void Settle(TumoSession& game) {
  for (int i = 0; i < 20 && game({{"cmd", "ui"}})["loading"] == true; ++i) game({{"cmd", "frames"}, {"n", 10}});
  game({{"cmd", "frames"}, {"n", 20}});
}

// Loads and greetings run out: a new part of the day greets the player
// before its scene is loaded, so loading waits for the greeting's tap.
void Calm(TumoSession& game) {
  for (int i = 0; i < 3; ++i) {
    Settle(game);
    PlayToEnd(game);
  }
}

// The device clock set forward, as time passes for a player; the day cycle
// catches up with it.
void ClockAt(TumoSession& game, const std::string& at) {
  game({{"cmd", "clock"}, {"at", at}});
  Calm(game);
}

// On through the day cycle (its refreshes and its due trigger events) until
// that phase of that game day, any pop-up on the way closed by its first
// answer. An End phase whose work is done moves on by itself unless the clock
// stands in its part of the day, so the goal is looked for after every step.
void AdvanceTo(TumoSession& game, int day, const std::string& phase) {
  for (int step = 0; step < 60; ++step) {
    const json state = game({{"cmd", "state"}});
    if (state["gameDay"] == day && state["phase"] == phase) return Calm(game);
    game({{"cmd", "forceNext"}});
    Calm(game);
  }
  ADD_FAILURE() << "never reached " << phase << " of day " << day;
}

// Loads a scene and plays out what its set-up starts by itself (the town
// map's weather, a greeting), so that a tap after it meets its object's event.
void Load(TumoSession& game, const std::string& scene) {
  game({{"cmd", "load"}, {"scene", scene}, {"screen", "None"}});
  Calm(game);
}

// The phase stored and its events drawn anew, as the day cycle draws them.
void Redraw(TumoSession& game, const std::string& phase) {
  game({{"cmd", "phase"}, {"set", phase}});
  game({{"cmd", "refresh"}, {"time", phase}});
  game({{"cmd", "frames"}, {"n", 5}});
}

// Taps a scene object (dragging a wide scene until it is in view) and plays
// what it starts to its end, taking answer `choice`.
PlayedDialogue Tap(TumoSession& game, const std::string& object, int choice = 1) {
  json tapped = game({{"cmd", "tapNode"}, {"name", object}});
  for (int drag = 0; drag < 4 && tapped["error"] == "not visible"; ++drag) {
    const bool towardsLeft = drag == 0;
    game({{"cmd", "drag"}, {"x", towardsLeft ? 180 : 900}, {"y", 300}, {"toX", towardsLeft ? 900 : 180}, {"toY", 300}});
    game({{"cmd", "frames"}, {"n", 5}});
    tapped = game({{"cmd", "tapNode"}, {"name", object}});
  }
  EXPECT_EQ(tapped["ok"], true) << object << ": " << tapped.dump();
  game({{"cmd", "frames"}, {"n", 5}});
  return PlayToEnd(game, choice);
}

// Every sentence shown, joined, so a test can look for the words a line holds.
std::string Lines(const PlayedDialogue& played) {
  std::string all;
  for (const json& sentence : played.sentences) all += sentence.value("text", "") + "\n";
  return all;
}

bool Said(const PlayedDialogue& played, const std::string& words) {
  return Lines(played).find(words) != std::string::npos;
}

json Player(TumoSession& game) { return game({{"cmd", "state"}})["player"]; }

int Money(TumoSession& game) { return game({{"cmd", "state"}})["resources"]["money"].get<int>(); }

bool InDiary(const json& player, const std::string& key) {
  const json& diary = player["Characters"][0]["DiaryDatas"];
  return std::any_of(diary.begin(), diary.end(),
                     [&](const json& entry) { return entry.value("Key", "") == "character_dairy_" + key; });
}

bool Due(TumoSession& game, const std::string& eventId) {
  const json triggers = game({{"cmd", "events"}})["triggers"];
  return std::any_of(triggers.begin(), triggers.end(),
                     [&](const json& t) { return t.value("EventId", "") == eventId; });
}

// The event waiting on a scene object of the shown scene, or "" when none
// (a scene just set up attaches its events over a few frames).
std::string EventOn(TumoSession& game, const std::string& object) {
  for (int look = 0; look < 6; ++look) {
    const json scene = game({{"cmd", "scene"}});
    for (const json& o : scene["objects"])
      if (o.value("id", "") == object && o["event"].is_string()) return o["event"];
    game({{"cmd", "frames"}, {"n", 10}});
  }
  return "";
}

// The morning question at Home sends the child to school; the morning's end
// is drawn there.
void MorningAtSchool(TumoSession& game) {
  Redraw(game, "MorningStart");
  Load(game, "Home");
  Tap(game, "Character_0");
  ASSERT_EQ(Player(game)["Characters"][0]["CurrentSceneId"], 3) << "the child is at School";
  Redraw(game, "MorningEnd");
  Load(game, "School");
}

// Signed up at the plaza, a won round one and a lost semi-final: the child's
// battle points (25) are enough for the first round and not for the second,
// and every round is announced before and followed up after.
TEST(StoryE2E, TheSpringSeriesGoesByTheChildsTraining) {
  TumoSession game(kWednesday + " --save " + MonthSave("story-series", 15, {.iq = 10, .battle = 25}));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  ASSERT_EQ(game({{"cmd", "state"}})["gameDay"], 15);

  Redraw(game, "MorningEnd");
  Load(game, "Plaza");
  const int before = Money(game);
  const PlayedDialogue poster = Tap(game, "noticeBoard");
  EXPECT_TRUE(Said(poster, "Spring Series")) << Lines(poster);
  EXPECT_TRUE(Said(poster, "Signed up! Round one is in two days")) << Lines(poster);
  EXPECT_EQ(Money(game), before - 20);
  EXPECT_TRUE(InDiary(Player(game), "cup_entered"));
  EXPECT_TRUE(Due(game, "Battle2_RoundOne"));

  AdvanceTo(game, 17, "AfternoonEnd");
  Load(game, "MainMenu");
  ASSERT_EQ(EventOn(game, "battleStage"), "Battle2_RoundOne");
  const int beforeRound = Money(game);
  const PlayedDialogue roundOne = Tap(game, "battleStage");
  EXPECT_TRUE(Said(roundOne, "Round one")) << Lines(roundOne);
  EXPECT_TRUE(Said(roundOne, "I won round one!")) << Lines(roundOne);
  EXPECT_EQ(Money(game), beforeRound + 30);
  EXPECT_TRUE(InDiary(Player(game), "cup_round_one_win"));
  EXPECT_TRUE(Due(game, "Battle2_News"));
  EXPECT_TRUE(Due(game, "Battle2_RoundTwo"));

  AdvanceTo(game, 18, "MorningStart");  // the next morning at Home: the news
  ASSERT_EQ(EventOn(game, "tv"), "Battle2_News");
  const PlayedDialogue news = Tap(game, "tv", 2);
  ASSERT_EQ(news.choices.size(), 1u) << Lines(news);
  EXPECT_EQ(news.choices[0], json::array({"Let's practise<sprite name=energy>-10", "Clap along"}));
  EXPECT_TRUE(Said(news, "Spring Series goes on") || Said(news, "last round again")) << Lines(news);

  AdvanceTo(game, 19, "AfternoonEnd");  // the semi-final
  Load(game, "MainMenu");
  ASSERT_EQ(EventOn(game, "battleStage"), "Battle2_RoundTwo");
  const PlayedDialogue semi = Tap(game, "battleStage");
  EXPECT_TRUE(Said(semi, "I'll watch the final and learn")) << Lines(semi);
  const json player = Player(game);
  EXPECT_TRUE(InDiary(player, "cup_semi_lose"));
  EXPECT_FALSE(InDiary(player, "cup_semi_win"));
  EXPECT_EQ(player["Characters"][0]["BattlePoint"], 28) << "a lost round teaches a little";
  EXPECT_TRUE(Due(game, "Battle2_FinalWatch"));
  EXPECT_FALSE(Due(game, "Battle2_Final"));
  EXPECT_EQ(game.Close(), 0);
}

struct TermCase {
  int iq;
  const char* line;        // the child's word on the mid-term test
  const char* diary;       // the diary key it writes
  bool extraLessons;       // the teacher offers lessons after class
  int scoreChange;
};

// The term opens at the teacher's desk; the mid-term test, four days later,
// goes by the child's IQ, and only a low mark opens the extra lessons.
TEST(StoryE2E, TheMidTermTestGoesByTheChildsIq) {
  const TermCase cases[] = {
      {50, "Full marks nearly!", "term_midterm_top", false, 1},
      {30, "I passed!", "term_midterm_pass", false, 0},
      {10, "lots of red crosses", "term_midterm_low", true, -1},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE("IQ " + std::to_string(c.iq));
    TumoSession game(kWednesday + " --save " + MonthSave("story-term-" + std::to_string(c.iq), 19, {.iq = c.iq}));
    game({{"cmd", "frames"}, {"n", kStartFrames}});
    MorningAtSchool(game);
    ASSERT_EQ(EventOn(game, "teacherDesk"), "Term_Start");
    const PlayedDialogue start = Tap(game, "teacherDesk");
    EXPECT_TRUE(Said(start, "Welcome to the new term!")) << Lines(start);
    EXPECT_TRUE(InDiary(Player(game), "term_start"));

    ClockAt(game, "2026-06-03T14:00:00");  // the afternoon: the test
    AdvanceTo(game, 19, "AfternoonStart");
    Load(game, "School");
    ASSERT_EQ(EventOn(game, "blackboard"), "Term_MidTerm");
    const int score = Player(game)["Characters"][0]["Score"];
    const PlayedDialogue test = Tap(game, "blackboard");
    EXPECT_TRUE(Said(test, "Mid-term test")) << Lines(test);
    EXPECT_TRUE(Said(test, c.line)) << Lines(test);
    const json player = Player(game);
    EXPECT_TRUE(InDiary(player, c.diary));
    EXPECT_EQ(player["Characters"][0]["Score"].get<int>(), score + c.scoreChange);

    AdvanceTo(game, 19, "AfternoonEnd");
    Load(game, "School");
    EXPECT_EQ(EventOn(game, "teacher") == "Term_Tutor", c.extraLessons);
    if (c.extraLessons) {
      Tap(game, "teacher");
      EXPECT_EQ(Player(game)["Characters"][0]["Intelligent"], c.iq + 5);
    }
    EXPECT_EQ(game.Close(), 0);
  }
}

// The new seats bring Lulu and Dodo; a weekend visit, a quarrel at bedtime
// and a sorry note lead to making up, and making up to the team project.
TEST(StoryE2E, TwoFriendsMeetQuarrelAndMakeUp) {
  TumoSession game(kWednesday + " --save " + MonthSave("story-friends", 15, {.iq = 20}));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  MorningAtSchool(game);  // the term's first day
  EXPECT_NE(EventOn(game, "schoolDesk"), "Friends_Meet") << "no friends before the term starts";
  Tap(game, "teacherDesk");
  Redraw(game, "MorningEnd");
  Load(game, "School");
  ASSERT_EQ(EventOn(game, "schoolDesk"), "Friends_Meet");
  const PlayedDialogue meet = Tap(game, "schoolDesk");
  EXPECT_TRUE(Said(meet, "Lulu, with three sharp pencils")) << Lines(meet);
  EXPECT_TRUE(Said(meet, "Dodo, with crumbs on his shirt")) << Lines(meet);
  EXPECT_TRUE(Said(meet, "Friends!")) << Lines(meet);
  EXPECT_TRUE(InDiary(Player(game), "friends_meet"));

  AdvanceTo(game, 15, "AfternoonStart");  // lunch at the desks
  Load(game, "School");
  ASSERT_EQ(EventOn(game, "schoolDesk"), "Friends_Lunch");
  const PlayedDialogue lunch = Tap(game, "schoolDesk");
  EXPECT_TRUE(Said(lunch, "Dodo") || Said(lunch, "Lulu")) << Lines(lunch);

  // Saturday afternoon at Home: they come to play.
  ClockAt(game, "2026-06-06T14:00:00");
  game({{"cmd", "effect"}, {"text", "characterChangeSceneSlots[Home]:slot[child]"}});
  Redraw(game, "AfternoonStart");
  const int money = Money(game);
  game({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
  Settle(game);
  const PlayedDialogue visit = PlayToEnd(game);  // the visit starts as Home is set up
  EXPECT_TRUE(Said(visit, "Lulu")) << Lines(visit);
  EXPECT_EQ(Money(game), money - 10) << "muffins baked together";
  EXPECT_TRUE(InDiary(Player(game), "friends_visit"));

  // That night the child is cross with both.
  ClockAt(game, "2026-06-06T21:00:00");
  Redraw(game, "EveningEnd");
  Load(game, "Home");
  ASSERT_EQ(EventOn(game, "Character_0"), "Friends_Quarrel");
  const PlayedDialogue quarrel = Tap(game, "Character_0");
  EXPECT_TRUE(Said(quarrel, "Drawings can't be wrong!")) << Lines(quarrel);
  EXPECT_TRUE(Said(quarrel, "draws a sorry card")) << Lines(quarrel);
  EXPECT_TRUE(InDiary(Player(game), "friends_quarrel"));

  // Monday at school: a note from Lulu, and the team project after it.
  ClockAt(game, "2026-06-08T10:00:00");
  game({{"cmd", "effect"}, {"text", "characterChangeSceneSlots[School]:slot[child]"}});
  Redraw(game, "MorningEnd");
  Load(game, "School");
  ASSERT_EQ(EventOn(game, "schoolDesk"), "Friends_MakeUp");
  const PlayedDialogue makeUp = Tap(game, "schoolDesk");
  EXPECT_TRUE(Said(makeUp, "Your town has the best clouds.")) << Lines(makeUp);
  EXPECT_TRUE(InDiary(Player(game), "friends_makeup"));
  Redraw(game, "MorningEnd");
  Load(game, "School");
  EXPECT_EQ(EventOn(game, "teacher"), "Friends_Project");
  EXPECT_EQ(game.Close(), 0);
}

}  // namespace
