#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_types.h"
#include "e2e/run_tumo.h"

// The tutorial's events as the game ships them (assets/tables/events.csv and
// dialogues.csv), played through the real binary on a fresh save in the order
// of the tutorial's steps: each event is registered as the tutorial registers
// it, its object is tapped (or it starts by itself), its dialogue is played to
// the end, and what the step needs of it is checked. 2026-03-02 is a Monday.

namespace {

using nlohmann::json;

std::string Options(const std::string& save) { return "--clock 2026-03-02T09:00:00 --seed 7 --save " + FreshSavePath(save); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool Holds(const json& list, const std::string& id) {
  for (const json& item : list)
    if (item == id) return true;
  return false;
}

const json* FindObject(const json& scene, const std::string& id) {
  for (const json& o : scene["objects"])
    if (o["id"] == id) return &o;
  return nullptr;
}

// The texts of the lines logged since the previous "log", one a line.
std::string LogSinceLast(TumoSession& game) {
  const json answer = game({{"cmd", "log"}});
  std::string text;
  for (const json& line : answer["lines"]) text += line["text"].get<std::string>() + "\n";
  return text;
}

// Runs frames until the scene is loaded and answers taps; false when it never is.
bool WaitForScene(TumoSession& game, const std::string& id) {
  for (int i = 0; i < 100; ++i) {
    game({{"cmd", "frames"}, {"n", 5}});
    const json ui = game({{"cmd", "ui"}});
    if (game({{"cmd", "scene"}})["id"] == id && ui["loading"] == false && ui["lockSceneControl"] == 0) return true;
  }
  return false;
}

// The start: splash, notice, Home; what it logged is dropped.
void Start(TumoSession& game) {
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  ASSERT_TRUE(WaitForScene(game, "Home"));
  LogSinceLast(game);
}

// One tutorial event: where it is met and how it starts.
struct TutorialEvent {
  std::string id;
  std::string source;    // the object, scene or "none" it runs for
  bool tapped;           // the player taps its object; otherwise it starts by itself once registered
  std::string dialogue;  // the dialogue it shows
  std::string layout;    // the chat pop-up that shows it
};

struct Played {
  PlayedDialogue dialogue;
  std::string log;
};

// Registers the event, taps its object when it waits for one, plays its
// dialogue to the end and checks that the event ran and finished.
Played PlayEvent(TumoSession& game, const TutorialEvent& event, int choice = 1) {
  SCOPED_TRACE(event.id);
  Played played;
  EXPECT_EQ(game({{"cmd", "register"}, {"id", event.id}})["ok"], true);
  game({{"cmd", "frames"}, {"n", 2}});
  if (event.tapped) {
    const json scene = game({{"cmd", "scene"}});
    const json* object = FindObject(scene, event.source);
    EXPECT_TRUE(object && (*object)["event"] == event.id) << "its object shows it: " << scene.dump();
    EXPECT_EQ(game({{"cmd", "popup"}})["open"], false) << "it waits for the tap";
    EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", event.source}})["ok"], true);
  }
  const json first = game({{"cmd", "popup"}});
  EXPECT_EQ(first["open"], true) << "its dialogue opens";
  EXPECT_EQ(first["layout"], event.layout);
  played.dialogue = PlayToEnd(game, choice);
  played.log = LogSinceLast(game);
  EXPECT_TRUE(played.dialogue.ended) << "its dialogue comes to an end";
  EXPECT_FALSE(played.dialogue.sentences.empty());
  for (const json& sentence : played.dialogue.sentences) EXPECT_NE(sentence["text"], "") << sentence.dump();
  EXPECT_TRUE(Contains(played.log, "Dialogue System: Running Dialogue(" + event.dialogue + "_")) << played.log;
  EXPECT_TRUE(Contains(played.log, "Event Manager: Finished Event(" + event.id + "[" + event.source + "])"))
      << played.log;
  return played;
}

bool IsAvailable(TumoSession& game, const std::string& id) {
  const json events = game({{"cmd", "events"}});
  return Holds(events["registry"]["events"], id);
}

const TutorialEvent kBlackScene{"Tu_BlackScene_Talk", "none", false, "tu_blackscene_talk", "ChatPopUpScene"};
const TutorialEvent kSayA{"Tu_Tumo_SayA", "Character_0", false, "tu_tumo_saya", "ChatPopUpSceneObject"};
const TutorialEvent kSayB{"Tu_Tumo_SayB", "Character_0", false, "tu_tumo_sayb", "ChatPopUpSceneObject"};
const TutorialEvent kPhone{"Tu_Phone_Say", "phone", true, "tu_phone_say", "ChatPopUpSceneObject"};
const TutorialEvent kPackage{"Tu_Package_Say", "package", true, "tu_package_say", "ChatPopUpSceneObject"};
const TutorialEvent kSayC{"Tu_Tumo_SayC", "Character_0", true, "tu_tumo_sayc", "ChatPopUpSceneObject"};
const TutorialEvent kBreakfast{"Home_Breakfast", "oven", true, "home_breakfast", "ChatPopUpSceneObject"};
const TutorialEvent kStatus{"Tu_Tumo_Status", "none", false, "tu_tumo_status", "ChatPopUpScene"};
const TutorialEvent kAskSchool{"Home_AskGoToSchool", "Character_0", true, "home_askgotoschool", "ChatPopUpSceneObject"};
const TutorialEvent kGoSchool{"Tu_Tumo_GoSchool", "none", false, "tu_tumo_goschool", "ChatPopUpSceneObject"};
const TutorialEvent kBattle{"Tu_Battle_Booking", "battleStage", true, "tu_battle_booking", "ChatPopUpSceneObject"};
const TutorialEvent kWantMoney{"Tu_Want_Money", "Home", false, "tu_want_money", "ChatPopUpScene"};
const TutorialEvent kDesk{"Home_WorkingDesk_Work", "workingDesk", true, "home_workingdesk_work", "ChatPopUpSceneObject"};
const TutorialEvent kPartTime{"Tu_Parttime", "Home", false, "tu_parttime", "ChatPopUpScene"};
// In the order of the tutorial's steps.
const TutorialEvent* const kAll[] = {&kBlackScene, &kSayA,     &kSayB,   &kPhone,      &kPackage,
                                     &kSayC,       &kBreakfast, &kStatus, &kAskSchool,  &kGoSchool,
                                     &kBattle,     &kWantMoney, &kDesk,   &kPartTime};

const json& Child(const json& state) { return state["player"]["Characters"][0]; }
int SceneOf(tumo::SceneId id) { return static_cast<int>(id); }

json WaitingRecord(const json& events, const std::string& list) {
  for (const json& record : events[list])
    if (record["WaitingId"] == "waiting_schoolClass") return record;
  return nullptr;
}

TEST(TutorialE2E, TheTutorialsEventsPlayInTheOrderOfItsSteps) {
  TumoSession game(Options("tutorial"));
  Start(game);
  ASSERT_FALSE(HasFatalFailure());
  const json start = game({{"cmd", "state"}});
  ASSERT_EQ(start["phase"], "Tutorial");
  // The tutorial's events are locked: a refresh never offers them, only the tutorial.
  for (const TutorialEvent* event : kAll) EXPECT_FALSE(IsAvailable(game, event->id)) << event->id;

  // Step 0: the story over the black screen.
  PlayEvent(game, kBlackScene);

  // Step 1: the child asks who the player is; answers 1 and 2 name the
  // player with the texts of these two keys, answer 3 opens the naming pop-up.
  const Played sayA = PlayEvent(game, kSayA);
  ASSERT_EQ(sayA.dialogue.choices.size(), 1u);
  const json& answers = sayA.dialogue.choices.front();
  ASSERT_EQ(answers.size(), 3u) << answers.dump();
  EXPECT_EQ(answers[0], game({{"cmd", "text"}, {"key", "dialogue_choice_parent_mama"}})["text"]);
  EXPECT_EQ(answers[1], game({{"cmd", "text"}, {"key", "dialogue_choice_parent_papa"}})["text"]);
  EXPECT_NE(answers[2], "");

  // Step 2.
  PlayEvent(game, kSayB);

  // Step 3: the phone is unlocked.
  EXPECT_EQ(game({{"cmd", "state"}})["player"]["Resources"].value("phone", 0), 0);
  PlayEvent(game, kPhone);
  EXPECT_EQ(game({{"cmd", "state"}})["player"]["Resources"].value("phone", 0), 1);

  // Step 4: Grandma's package is opened and goes away; it held pocket money.
  const json before = game({{"cmd", "scene"}});
  const json* package = FindObject(before, "package");
  ASSERT_TRUE(package);
  EXPECT_EQ((*package)["visible"], true);
  const int moneyBefore = game({{"cmd", "state"}})["resources"]["money"];
  PlayEvent(game, kPackage);
  const json home = game({{"cmd", "scene"}});
  EXPECT_EQ((*FindObject(home, "package"))["active"], false);
  EXPECT_EQ((*FindObject(home, "package"))["visible"], false);
  EXPECT_GT(game({{"cmd", "state"}})["resources"]["money"].get<int>(), moneyBefore);

  // Step 5.
  PlayEvent(game, kSayC);

  // Step 6: the first breakfast is the critical work of the morning; it feeds the child.
  const int energyBefore = game({{"cmd", "state"}})["resources"]["energy"];
  EXPECT_EQ(game({{"cmd", "register"}, {"id", kBreakfast.id}})["ok"], true);
  EXPECT_EQ(game({{"cmd", "events"}})["critical"], 1);
  const Played breakfast = PlayEvent(game, kBreakfast);
  EXPECT_TRUE(Contains(breakfast.log, "EventId with [Home_Breakfast] has already been existed")) << breakfast.log;
  EXPECT_EQ(game({{"cmd", "events"}})["critical"], 0);
  EXPECT_FALSE(IsAvailable(game, kBreakfast.id));
  EXPECT_GT(game({{"cmd", "state"}})["resources"]["energy"].get<int>(), energyBefore);

  // Step 7: the status card is explained while its pop-up is open.
  PlayEvent(game, kStatus);

  // Step 8: the child asks to go to school; then the walk to school starts
  // by itself: the child leaves for School, a class of "schoolClass" waits on
  // the map's School button, and the player is taken to the map.
  PlayEvent(game, kAskSchool);
  PlayEvent(game, kGoSchool);
  json state = game({{"cmd", "state"}});
  EXPECT_EQ(Child(state)["CurrentSceneId"], SceneOf(tumo::SceneId::School));
  const int iqBefore = Child(state)["Intelligent"];
  json events = game({{"cmd", "events"}});
  json record = WaitingRecord(events, "waiting");
  if (record.is_null()) record = WaitingRecord(events, "finished");  // the tutorial's waits take no time
  ASSERT_FALSE(record.is_null()) << events.dump();
  EXPECT_EQ(record["SourceScene"], SceneOf(tumo::SceneId::MainMenu));
  EXPECT_EQ(record["SourceSceneObject"], "SceneButton_School");
  EXPECT_GE(events["critical"].get<int>(), 1) << "the day waits for the class";
  ASSERT_TRUE(WaitForScene(game, "MainMenu"));

  // Step 9: the first match is booked at the stage.
  PlayEvent(game, kBattle);
  state = game({{"cmd", "state"}});
  EXPECT_EQ(state["player"]["BattleGameDay"], state["gameDay"].get<int>() + 2);

  // Step 10: back home by the map's Home button; the desk leads to the
  // mini-game menu.
  EXPECT_EQ((*FindObject(game({{"cmd", "scene"}}), "SceneButton_Home"))["event"], "Map_Home");
  EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "SceneButton_Home"}})["ok"], true);
  ASSERT_TRUE(WaitForScene(game, "Home"));
  LogSinceLast(game);
  PlayEvent(game, kWantMoney);
  PlayEvent(game, kDesk);
  EXPECT_TRUE(IsAvailable(game, kDesk.id)) << "the desk stays for every later job";
  const Played partTime = PlayEvent(game, kPartTime);
  // The menu opens; the player closes it again.
  EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "MiniGameMenuCloseButton"}})["ok"], true) << partTime.log;

  // Step 11: an hour later the class is over (a wait made in the tutorial
  // takes no time anyway); its log on the map's School button is collected,
  // and the child comes home a little cleverer.
  game({{"cmd", "clock"}, {"at", "2026-03-02T10:00:00"}});
  game({{"cmd", "frames"}, {"n", 2}});
  events = game({{"cmd", "events"}});
  EXPECT_FALSE(WaitingRecord(events, "finished").is_null()) << events.dump();
  EXPECT_EQ(game({{"cmd", "load"}, {"scene", "MainMenu"}})["ok"], true);
  ASSERT_TRUE(WaitForScene(game, "MainMenu"));
  const json map = game({{"cmd", "scene"}});
  const json* school = FindObject(map, "SceneButton_School");
  ASSERT_TRUE(school);
  EXPECT_TRUE((*school)["waitLog"].is_array()) << school->dump();
  EXPECT_EQ(game({{"cmd", "tapNode"}, {"name", "WaitLogButton"}})["ok"], true);
  const PlayedDialogue classDone = PlayToEnd(game);
  EXPECT_TRUE(classDone.ended);
  EXPECT_FALSE(classDone.sentences.empty());
  state = game({{"cmd", "state"}});
  EXPECT_EQ(Child(state)["CurrentSceneId"], SceneOf(tumo::SceneId::Home));
  EXPECT_EQ(Child(state)["Intelligent"], iqBefore + 5);
  events = game({{"cmd", "events"}});
  EXPECT_TRUE(WaitingRecord(events, "waiting").is_null());
  EXPECT_TRUE(WaitingRecord(events, "finished").is_null());
  EXPECT_EQ(events["critical"], 0);

  // None of the tutorial's one-time events is left, and the game quits cleanly.
  for (const TutorialEvent* event : kAll) {
    if (event == &kDesk) continue;  // repeatable
    EXPECT_FALSE(IsAvailable(game, event->id)) << event->id;
  }
  EXPECT_EQ(game.Close(), 0);
}

TEST(TutorialE2E, EachAnswerOfTheFirstQuestionEndsItsEvent) {
  for (int answer = 1; answer <= 3; ++answer) {
    SCOPED_TRACE(answer);
    TumoSession game(Options("tutorial-answer"));
    Start(game);
    ASSERT_FALSE(HasFatalFailure());
    const Played played = PlayEvent(game, kSayA, answer);
    EXPECT_TRUE(Contains(played.log, "Choice: C" + std::to_string(answer))) << played.log;
    EXPECT_FALSE(IsAvailable(game, kSayA.id));
    EXPECT_EQ(game.Close(), 0);
  }
}

}  // namespace
