/*
 * Drives the tutorial step by step without playing the game. A test sets the pivot's pointer,
 * starts the tutorial, then reports events, loads scenes or flips the fixture's flags, and runs
 * frames so that the step's waits can see the change. Results are read from the pivot, the events
 * made available and the node the scene mask's arrow follows. Further tests cover skipping, a
 * restart from a save file, the pivot's JSON and the check of the event table.
 */
#include "tutorial/tutorial_system.h"

#include <gtest/gtest.h>

#include "../core/game_fixture.h"
#include "../engine/scratch_folder.h"
#include "dialogue/dialogue_system.h"
#include "engine/app/driver.h"
#include "engine/ui/canvas.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"
#include "game/game_application_manager.h"
#include "localization/localization_manager.h"
#include "persistence/save_game_manager.h"
#include "tutorial/scene_mask.h"
#include "widgets/condition_button.h"
#include "hud/player_status_ui.h"
#include "world/scene_object.h"

namespace {

using tumo::ChoiceUI;
using tumo::SceneId;
using tumo::TutorialSystem;

// The game's own tutorial over the shipped tables and the game's HUD (its
// home button), with stand-ins for the HUD's pop-ups and the mini-games.
class TutorialTest : public GameFixture {
 protected:
  // The hooks read the fixture's fields at each call, so a test changes what the tutorial sees by
  // setting a field and running a frame. The step itself is never called directly.
  TutorialTest() {
    homeButton = tumo::PlayerStatusUI::ins()->HomeButtonObj;
    auto* menu = game->Engine().Screen().Add<engine::Canvas>("Menu");
    fishBlock = menu->Add<tumo::ConditionButton>("FishBlock");
    fishBlock->SetActive(false);
    Hooks().hud.IsPopupInst = [this] { return popupOpen; };
    // Asking for a name also marks a pop-up as open, and it stays open until the test clears
    // popupOpen. That is how a test can look at a step held by the naming pop-up.
    Hooks().hud.PopNamingUI = [this](std::int32_t whos) {
      namingAsked.push_back(whos);
      popupOpen = true;
    };
    Hooks().hud.IsMiniGameMenuOpen = [this] { return menuOpen; };
    Hooks().minigames.IsGameRunning = [this] { return gameRunning; };
    Hooks().minigames.MiniGameTotalPlayCount = [this] { return gamesPlayed; };
    // The block exists for the tutorial only while the menu is open, so closing the menu takes the
    // arrow's target away.
    Hooks().minigames.GetBlock = [this](const std::string& id) -> engine::Node* {
      return menuOpen && id == "fish" ? fishBlock : nullptr;
    };
  }

  TutorialSystem& tutorial() { return *TutorialSystem::ins(); }
  tumo::SceneMask& mask() { return *tumo::SceneMask::ins(); }

  // Starts a step run at step, as a start of the game at that pivot does.
  void RunStep(int step) {
    // The pointer must be set before StartTutorial, which begins at the step it finds there.
    tutorial().tp.pointer = step;
    tutorial().StartTutorial();
    Frames(2);
  }
  // The event engine's reports of an event starting and ending.
  void EventRuns(const std::string& id) {
    // The frame between the two reports lets a waiting step see the event running before it ends.
    tutorial().RunningEvent(id);
    Frames(1);
    tutorial().FinishedEvent(id);
    Frames(2);
  }
  void Load(SceneId scene) {
    tumo::GameApplicationManager::ins()->LoadScene(scene, tumo::LoadingScreenType::None);
    // Loading takes several frames; the limit of 600, ten seconds of game time, keeps a load that
    // never ends from hanging the test. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    for (int i = 0; i < 600 && Hooks().scenes.GetCurrentSceneId() != scene; ++i) Frames(1);
    Frames(2);
    ASSERT_EQ(Hooks().scenes.GetCurrentSceneId(), scene);
  }
  bool Available(const std::string& id) { return tumo::EventManager::ins()->IsEventAvaliable(id); }
  // Null when the arrow has no target.
  engine::Node* Followed() { return mask().arrowFollow.Get(); }

  tumo::ConditionButton* homeButton = nullptr;
  tumo::ConditionButton* fishBlock = nullptr;
  bool popupOpen = false;
  bool menuOpen = false;
  bool gameRunning = false;
  std::int32_t gamesPlayed = 0;  // games that reached their results
  std::vector<std::int32_t> namingAsked;
};

// One answer of the child's first question, and what it makes of the player's name.
struct StepOneCase {
  ChoiceUI::Choice choice;
  const char* nameKey;  // null: the name stays as it was
  bool asksName;
};

class TutorialStepOneTest : public TutorialTest, public ::testing::WithParamInterface<StepOneCase> {};

TEST_P(TutorialStepOneTest, TheAnswerNamesTheParent) {
  const StepOneCase& c = GetParam();
  // A known name beforehand shows whether the step wrote one: the rows with a null nameKey expect
  // it untouched.
  system->SetPlayerName("before");
  RunStep(1);
  EXPECT_TRUE(Available("Tu_Tumo_SayA")) << "the step makes its event available";
  // No dialogue is played here, so the answer is put in by hand, before the event's end is
  // reported and the step reads it.
  tumo::DialogueSystem::ins()->lastChoice = c.choice;
  EventRuns("Tu_Tumo_SayA");
  const std::string expected = c.nameKey ? tumo::LocalizationManager::KeyText(c.nameKey) : "before";
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(system->playerData.PlayerName, expected);
  EXPECT_EQ(namingAsked, c.asksName ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{});
  // With C3 the pop-up is open, so the pointer waits at 1 and reaches 2 only after popupOpen is
  // cleared below. The other answers are at 2 already.
  EXPECT_EQ(tutorial().tp.pointer, c.asksName ? 1 : 2) << "the naming pop-up holds the step";
  popupOpen = false;
  Frames(3);
  EXPECT_EQ(tutorial().tp.pointer, 2);
}

// Choice None stands for an event that ended without an answer: the name stays, no pop-up opens
// and the step still moves on.
INSTANTIATE_TEST_SUITE_P(Answers, TutorialStepOneTest,
                         ::testing::Values(StepOneCase{ChoiceUI::Choice::C1, "dialogue_choice_parent_mama", false},
                                           StepOneCase{ChoiceUI::Choice::C2, "dialogue_choice_parent_papa", false},
                                           StepOneCase{ChoiceUI::Choice::C3, nullptr, true},
                                           StepOneCase{ChoiceUI::Choice::None, nullptr, false}));

TEST_F(TutorialTest, AtStepTenTheArrowLeadsFromSchoolOverTheMapToHome) {
  Load(SceneId::School);
  RunStep(10);
  // The pivot names the map's button even in School, where the arrow follows the HUD's button
  // instead. The target kept and the node followed can differ.
  EXPECT_EQ(tutorial().tp.TargetArrow, "SceneButton_Home");
  EXPECT_EQ(Followed(), homeButton) << "away from the map: the HUD's home button";

  Load(SceneId::MainMenu);
  EXPECT_EQ(mask().arrowObjectName, "SceneButton_Home");
  EXPECT_NE(Followed(), nullptr) << "the map's button to Home";
  EXPECT_NE(Followed(), homeButton);

  Load(SceneId::Home);
  EXPECT_EQ(tutorial().tp.TargetArrow, "");
  EXPECT_EQ(Followed(), nullptr) << "arrived: the arrow is removed";
  EXPECT_TRUE(Available("Tu_Want_Money"));
}

// Started again at step nine away from the map, the arrow guides to the
// HUD's home button, and ui names that button, not the map's stage the step
// points at once the map shows.
TEST_F(TutorialTest, AtStepNineAwayFromTheMapTheArrowNamesTheHomeButton) {
  engine::Driver driver(game->Engine());
  game->AddDriverCommands(driver);
  // The lambda returns a value, so it uses EXPECT: an ASSERT needs a function that returns
  // nothing.
  auto arrow = [&] {
    nlohmann::json answer;
    EXPECT_TRUE(driver.Execute(R"({"cmd":"ui"})", answer));
    return answer["arrow"];
  };
  Load(SceneId::Home);
  RunStep(9);
  ASSERT_EQ(Followed(), homeButton);
  EXPECT_EQ(arrow(), "HomeButtonObj");
  // Another scene without the stage: still the home button.
  Load(SceneId::School);
  EXPECT_EQ(Followed(), homeButton);
  EXPECT_EQ(arrow(), "HomeButtonObj");
  Load(SceneId::MainMenu);
  EXPECT_EQ(arrow(), "battleStage");
  EXPECT_NE(Followed(), homeButton);
}

TEST_F(TutorialTest, AtStepTenTheFishBlockIsPointedAtWhileTheMenuIsOpenUntilAGameWasPlayed) {
  Load(SceneId::Home);
  RunStep(10);
  // The step waits for these events in turn before it points at the mini-game menu, so they are
  // reported in this order.
  for (const char* id : {"Tu_Want_Money", "Home_WorkingDesk_Work", "Tu_Parttime"}) EventRuns(id);
  fishBlock->SetActive(true);
  menuOpen = true;
  Frames(2);
  EXPECT_EQ(Followed(), fishBlock);
  menuOpen = false;
  Frames(2);
  EXPECT_EQ(Followed(), nullptr) << "the menu closed without a game";
  EXPECT_EQ(tutorial().tp.pointer, 10);

  menuOpen = true;
  Frames(2);
  // The running flag goes up before the menu closes, with no frame between. Were a frame to run
  // with both false, the step would see a menu closed without a game, as in the part above.
  gameRunning = true;
  menuOpen = false;
  Frames(5);
  EXPECT_EQ(Followed(), nullptr);
  EXPECT_EQ(tutorial().tp.pointer, 10) << "the step waits for the game's end";
  // The count and the flag change between the same two frames, so the step sees the game's end
  // together with its result.
  ++gamesPlayed;
  gameRunning = false;
  Frames(3);
  // Only "past 10" is asked, since a following step may already have moved the pointer further.
  EXPECT_GT(tutorial().tp.pointer, 10);
}

// A fish game left before its results (the app closed during it) does not end
// the step: the arrow leads to the menu's fish block again, and only a game
// played to its results moves on.
TEST_F(TutorialTest, AtStepTenAGameLeftHalfWayLeadsBackToTheFishBlock) {
  Load(SceneId::Home);
  RunStep(10);
  for (const char* id : {"Tu_Want_Money", "Home_WorkingDesk_Work", "Tu_Parttime"}) EventRuns(id);
  fishBlock->SetActive(true);
  // The second pass goes on from where the first left the step, with no restart. After the
  // unfinished game the pointer is still 10 and the fish block is followed again; after the
  // finished one it is above 10.
  for (const bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "played to its results" : "left half-way");
    menuOpen = true;
    Frames(2);
    EXPECT_EQ(Followed(), fishBlock);
    gameRunning = true;
    menuOpen = false;
    Frames(3);
    if (finished) ++gamesPlayed;
    gameRunning = false;
    Frames(3);
    EXPECT_EQ(tutorial().tp.pointer > 10, finished) << tutorial().tp.pointer;
  }
}

// A skip stops the step where it stands, also the parts of it nested in
// other waits: what the player does afterwards no longer leads the step on.
struct SkipCase {
  int step;
  const char* seenThrough;  // an event the player sees through after the skip, or null
  bool opensStatus;         // the player opens the character status after the skip
  const char* nextEvent;    // an event the step would make available next, or null
};

class TutorialSkipTest : public TutorialTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(TutorialSkipTest, ASkipStopsTheStepAndEveryWaitNestedInIt) {
  const SkipCase& c = GetParam();
  // With this answer step 1 would open the naming pop-up if it ran on, which gives the empty
  // namingAsked below its meaning.
  tumo::DialogueSystem::ins()->lastChoice = ChoiceUI::Choice::C3;  // an answer that asks for the name
  RunStep(c.step);
  if (c.nextEvent) {
    // Checked before the skip too, so that the same check afterwards speaks of the skip and not of
    // an event that was available all along.
    ASSERT_FALSE(Available(c.nextEvent));
  }
  tutorial().SkipTutorial();
  EXPECT_TRUE(tutorial().isTutorialEnded());
  if (c.seenThrough) EventRuns(c.seenThrough);
  if (c.opensStatus) {
    // Opening the status is what step 7 waits for; after the skip it must no longer make the next
    // event available.
    Hooks().hud.IsCharacterStatusOpen = [] { return true; };
    Frames(3);
  }
  Frames(3);
  EXPECT_EQ(namingAsked, std::vector<std::int32_t>{}) << "no naming pop-up opens";
  if (c.nextEvent) {
    EXPECT_FALSE(Available(c.nextEvent)) << c.nextEvent;
  }
  // A skip ends the tutorial without moving the pointer: it still names the step that was stopped.
  EXPECT_EQ(tutorial().tp.pointer, c.step);
  EXPECT_FALSE(tutorial().InTutorial);
  EXPECT_EQ(Followed(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialSkipTest,
                         ::testing::Values(SkipCase{0, "Tu_BlackScene_Talk", false, nullptr},
                                           SkipCase{1, "Tu_Tumo_SayA", false, nullptr},
                                           SkipCase{7, nullptr, true, "Tu_Tumo_Status"},
                                           SkipCase{8, "Home_AskGoToSchool", false, "Tu_Tumo_GoSchool"}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                           // Test names must be unique within the suite, so two rows with the same
                           // step number would need another name here.
                           return "Step" + std::to_string(info.param.step);
                         });

TEST_F(TutorialTest, StepElevenWithoutTheSchoolClassLoadsSchoolAndEndsTheTutorial) {
  Load(SceneId::Home);
  RunStep(11);
  // The step loads School by itself; the test only runs frames until the scene is there.
  for (int i = 0; i < 600 && Hooks().scenes.GetCurrentSceneId() != SceneId::School; ++i) Frames(1);
  EXPECT_EQ(Hooks().scenes.GetCurrentSceneId(), SceneId::School);
  Frames(3);
  EXPECT_TRUE(tutorial().isTutorialEnded());
  EXPECT_EQ(tutorial().tp.pointer, 13);
  EXPECT_TRUE(Hooks().tutorial.isTutorialEnded()) << "what the clock reads";
}

TEST_F(TutorialTest, StepElevenWithTheSchoolClassEndsOnlyWhenItIsCollected) {
  Load(SceneId::MainMenu);
  tumo::WaitingManager* waiting = tumo::WaitingManager::ins();
  // The waiting event is created before the step starts, because its presence decides whether step
  // 11 waits or goes on to load School, as in the test above.
  waiting->CreateWaitingEvent("waiting_schoolClass", 1800, tumo::GameTime::None, "", SceneId::MainMenu,
                              "SceneButton_School");
  RunStep(11);
  Frames(10);
  EXPECT_FALSE(tutorial().isTutorialEnded());
  EXPECT_EQ(tutorial().tp.pointer, 11);
  waiting->TriggerWaitingEvent("waiting_schoolClass");
  // Collecting takes some frames, so the loop runs until the event is off the waiting list, at
  // most 60 frames.
  for (int i = 0; i < 60 && waiting->IsWaitingEvent("waiting_schoolClass"); ++i) Frames(1);
  ASSERT_FALSE(waiting->IsWaitingEvent("waiting_schoolClass"));
  Frames(5);
  EXPECT_TRUE(tutorial().isTutorialEnded());
}

TEST_F(TutorialTest, AnEndedTutorialLogsItsPointerAndDoesNothingMore) {
  tutorial().tp = {13, true, SceneId::None, ""};
  // Empties the log, so that the lines compared below come from this start alone.
  logs.Take();
  tutorial().StartTutorial();
  Frames(3);
  std::vector<std::string> lines;
  for (const engine::LogLine& line : logs.Take())
    if (line.text.rfind("Tu: ", 0) == 0) lines.push_back(line.text);
  EXPECT_EQ(lines, std::vector<std::string>{"Tu: 13"});
  EXPECT_EQ(tutorial().tp.pointer, 13);
  EXPECT_FALSE(tutorial().InTutorial);
}

TEST_F(TutorialTest, NextTutorialDuringARunAddsAStep) {
  RunStep(2);
  // The pointer goes from 2 to 3 while step 2 still runs. When its event ends the step adds one to
  // the pointer as it then stands, giving 4; it does not set it to its own number plus one, which
  // would give 3.
  Hooks().tutorial.NextTutorial();  // the effect word "nextTutorial"
  EXPECT_EQ(tutorial().tp.pointer, 3);
  EventRuns("Tu_Tumo_SayB");
  EXPECT_EQ(tutorial().tp.pointer, 4) << "the running step still moves on when it ends";
}

TEST_F(TutorialTest, AMissingEventIsNamedInAWarning) {
  logs.Take();
  tutorial().RegisterEvent("Tu_Not_There");
  Frames(1);
  bool named = false;
  for (const engine::LogLine& line : logs.Take())
    named = named || (line.level == engine::LogLevel::Warning && line.text.find("Tu_Not_There") != std::string::npos);
  EXPECT_TRUE(named);
}

// The two games live in scopes of their own: the first is gone before the second opens the same
// save file, and each ins() call then gives the second game's objects.
TEST(TutorialRestartTest, TheStepAndItsSceneGuidedArrowComeBackAfterARestart) {
  engine::Log::SetEcho(false);
  ScratchFolder folder;
  engine::EngineOptions options = tumo::Game::TestOptions();
  options.savePath = folder / "save.db";
  {
    tumo::Game game(options);
    TutorialSystem& tutorial = *TutorialSystem::ins();
    tutorial.tp.pointer = 4;
    tutorial.StartTutorial();
    game.Engine().Step(1.f / 60);
    EXPECT_EQ(tutorial.tp.TargetArrow, "package");
    tumo::GameSystem::ins()->SaveAll();
  }
  {
    tumo::Game game(options);
    TutorialSystem& tutorial = *TutorialSystem::ins();
    // Read before StartTutorial, so these values come from the save and not from the step running
    // again. Home was never set by the test: the step wrote it along with the target.
    EXPECT_EQ(tutorial.tp, (TutorialSystem::TutorialPivot{4, false, SceneId::Home, "package"}));
    // The start does the step again from its beginning.
    tutorial.StartTutorial();
    game.Engine().Step(1.f / 60);
    EXPECT_TRUE(tumo::EventManager::ins()->IsEventAvaliable("Tu_Package_Say"));
    EXPECT_EQ(tumo::SceneMask::ins()->arrowObjectName, "package");
  }
  engine::Log::SetEcho(true);
}

TEST(TutorialPivotTest, APivotReadsBackEqualAndABadOneIsRefused) {
  const TutorialSystem::TutorialPivot pivot{7, false, SceneId::MainMenu, "battleStage"};
  TutorialSystem::TutorialPivot back;
  tumo::JsonFault fault;
  ASSERT_TRUE(ReadJson(ToJson(pivot), back, fault)) << fault.Text();
  EXPECT_EQ(back, pivot);
  TutorialSystem::TutorialPivot bad;
  // The pointer is a number, so a text in its place must make the read fail.
  EXPECT_FALSE(ReadJson(nlohmann::json{{"pointer", "seven"}}, bad, fault));
}

}  // namespace

#include "tutorial/tutorial_content_check.h"

namespace {

// The table gets each step event but two, and the check must report exactly those two, in the
// order it finds them, as fatal faults.
TEST(TutorialEventsCheckTest, EachStepEventTheTableLacksIsAnErrorOfTheEventTable) {
  tumo::ContentChecker::Tables tables;
  for (std::string_view id : TutorialSystem::kStepEvents) {
    if (id == "Tu_Phone_Say" || id == "Home_Breakfast") continue;
    tables.events.datas.emplace_back();
    tables.events.datas.back().EventId = std::string(id);
    tables.events.datas.back().TriggerTime = tumo::GameTime::Tutorial;
  }
  std::vector<std::string> faults;
  tumo::TutorialEventsCheck()(tables, [&](std::string_view csv, std::int32_t, bool fatal, std::string message) {
    EXPECT_EQ(csv, tumo::ContentChecker::kEventsCsv);
    EXPECT_TRUE(fatal);
    faults.push_back(message);
  });
  EXPECT_EQ(faults, (std::vector<std::string>{"the tutorial waits for event [Tu_Phone_Say], which the table lacks",
                                              "the tutorial waits for event [Home_Breakfast], which the table lacks"}));

  // A table with no tutorial event has no tutorial to stall.
  tumo::ContentChecker::Tables plain;
  plain.events.datas.emplace_back();
  plain.events.datas.back().EventId = "Home_Breakfast";
  // Home_Breakfast is one of the step events, yet its trigger time is not Tutorial. The id alone
  // therefore does not make this a table with a tutorial, and any report fails the test.
  plain.events.datas.back().TriggerTime = tumo::GameTime::MorningStart;
  tumo::TutorialEventsCheck()(plain, [](std::string_view, std::int32_t, bool, std::string message) {
    ADD_FAILURE() << message;
  });
}

}  // namespace
