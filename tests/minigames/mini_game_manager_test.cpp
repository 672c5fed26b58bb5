/*
 * Drives mini game runs by stepping the engine frame by frame, and checks what the manager shows,
 * counts, saves and pays at each stage. A run goes from Ready through Playing and Ending to
 * Results, and the waits are chosen to land inside a stage, not on its edge: 6.2 seconds leave
 * about 9.8 of the ten, so 11.5 more pass both the play and the one second end. A run that is
 * still open blocks the next start, so tests that loop over runs close one before starting
 * another. The payout is recorded as effect lines, until the last fixture puts the real effects
 * back to stop the payout at its messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/label.h"
#include "events/trigger_effect.h"
#include "minigames/combo_layout.h"
#include "minigames/mini_game_layout.h"
#include "minigames/mini_game_menu_ui.h"
#include "minigames/mini_game_scoring_layout.h"
#include "minigames/single_mini_game_block.h"
#include "mini_game_fixture.h"
#include "persistence/save_game_manager.h"
#include "widgets/object_pool.h"

namespace minigame_test {

using Stage = tumo::MiniGameManager::Stage;

// A null node and a node that is no label both fail the cast and give the marker text, so a
// missing node shows up as a failed comparison instead of a crash.
std::string TextOf(engine::UiNode* node) {
  auto* label = dynamic_cast<engine::Label*>(node);
  return label ? label->text : "<no label>";
}

// A score of 0 does not beat the starting best of 0, so no hint is due. The run is already counted
// while the results show, before they are closed.
TEST_F(MiniGameTest, AFirstGameScoringNothingShowsNoBestHintAndCountsOnce) {
  PlayToResults(0);
  const auto& results = manager->ShownResults();
  ASSERT_TRUE(results.has_value());
  EXPECT_EQ(results->hint, "");
  EXPECT_FALSE(Node("HighestScoreObj")->ActiveInHierarchy());
  const tumo::MiniGameExtraData* stats = manager->GetMiniGameExtraData("fish");
  EXPECT_EQ(stats->playedCount, 1);
  EXPECT_EQ(stats->highestScore, 0);
  EXPECT_FLOAT_EQ(stats->averageScore, 0);
  // The game's line, then the score line last.
  ASSERT_EQ(results->lines.size(), 2u);
  EXPECT_EQ(results->lines.back().score, 0);
}

TEST_F(MiniGameTest, TheAverageIsTheRunningMeanAndABetterScoreShowsTheHint) {
  struct Run {
    std::int32_t score;
    float average;
    bool hint;
  };
  // The means are 100, then (100 + 200) / 2 = 150, then (100 + 200 + 60) / 3 = 120. The third run
  // stays under the best of 200, so its hint must be gone again.
  for (const Run& run : {Run{100, 100, true}, Run{200, 150, true}, Run{60, 120, false}}) {
    PlayToResults(run.score);
    const tumo::MiniGameExtraData* stats = manager->GetMiniGameExtraData("fish");
    EXPECT_FLOAT_EQ(stats->averageScore, run.average) << run.score;
    EXPECT_EQ(!manager->ShownResults()->hint.empty(), run.hint) << run.score;
    EXPECT_EQ(Node("HighestScoreObj")->ActiveInHierarchy(), run.hint) << run.score;
    // Closing comes last: the hint is read from the results on show, and the next run cannot start
    // while this one is open.
    CloseResults();
  }
  EXPECT_EQ(manager->GetMiniGameExtraData("fish")->highestScore, 200);
  EXPECT_EQ(manager->GetMiniGameExtraData("fish")->playedCount, 3);
}

TEST_F(MiniGameTest, ThePayoutBlendsTheRewardRangeByTheCompletionAndSpendsTheEnergyOnce) {
  manager->miniDict["fish"].RewardRange = {10, 30};
  manager->miniDict["fish"].EnergyCost = 15;
  struct Case {
    float completion;
    int money;
  };
  // The pay is 10 + 20 * completion: 0.5 gives 20 and 0.25 gives 15. A completion of 1.5 or -1 is
  // held to 1 or 0, which gives the ends 30 and 10, and 0.125 gives 12.5, paid as 12.
  for (const Case& c : {Case{0.5f, 20}, Case{0.25f, 15}, Case{1.5f, 30}, Case{-1, 10}, Case{0.125f, 12}}) {
    // The records pile up over the whole test, so they are emptied for each run to keep the exact
    // comparisons below about one payout.
    effects.clear();
    refreshes.clear();
    reloads = 0;
    TinyGame::completion = c.completion;
    PlayToResults(50);
    EXPECT_TRUE(effects.empty()) << "nothing is paid before the results close";
    CloseResults();
    // Comparing the whole list fixes the order, pay before cost, and also catches a second charge
    // of the energy.
    EXPECT_EQ(effects, (std::vector<std::string>{"changeResource[money][" + std::to_string(c.money) + "]",
                                                 "changeResource[energy][-15]"}))
        << c.completion;
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0], std::make_pair(tumo::GameTime::MiniGameEnd, true));
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(manager->layoutInst);
  }
}

// A table built elsewhere may hold a range beyond the whole amounts of money:
// the payout is then the nearest amount the purse can take, with the right sign.
TEST_F(MiniGameTest, APayoutBeyondTheWholeAmountsIsHeldAtTheirEnds) {
  struct Case {
    engine::Vec2 range;
    float completion;
    std::int32_t money;
  };
  // The first three amounts lie outside 32 bits and stop at the nearest end. The last, 3e9 * 0.5 =
  // 1.5e9, fits and must come through unchanged. The lowest value is written as -2147483647 - 1
  // because 2147483648 does not fit an int before the minus is applied.
  for (const Case& c : {Case{{1e10f, 1e10f}, 1, 2147483647}, Case{{-1e10f, -1e10f}, 0, -2147483647 - 1},
                        Case{{0, 3e9f}, 1, 2147483647}, Case{{0, 3e9f}, 0.5f, 1500000000}}) {
    manager->miniDict["fish"].RewardRange = c.range;
    effects.clear();
    TinyGame::completion = c.completion;
    PlayToResults(50);
    CloseResults();
    // Stops the test before the list is indexed. Only the first line is compared, as the energy
    // cost is not set here.
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects[0], "changeResource[money][" + std::to_string(c.money) + "]") << c.range.y << " " << c.completion;
  }
}

TEST_F(MiniGameTest, LeavingDuringPlaySpendsAndPaysNothingAndReloadsTheScene) {
  StartAndPlay();
  manager->ChangeScore(300);
  Tap("CloseButton");
  // The close button does not leave at once: it pauses and asks, and the run ends only with the
  // Exit tapped next.
  EXPECT_TRUE(Node("HintLayout")->ActiveInHierarchy());
  EXPECT_TRUE(manager->Paused);
  Tap("ExitButton");
  Frames(2);
  EXPECT_TRUE(effects.empty());
  EXPECT_TRUE(refreshes.empty());
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(manager->layoutInst);
  EXPECT_FALSE(manager->gameInst);
  // The 300 points were on the board when the run was left, yet neither the count nor the best
  // score may take them.
  EXPECT_EQ(manager->GetMiniGameExtraData("fish")->playedCount, 0);
  EXPECT_EQ(manager->GetMiniGameExtraData("fish")->highestScore, 0);
}

TEST_F(MiniGameTest, WhilePausedTheTimeStandsStillAndTheTickWaitsForFiveSeconds) {
  tumo::AudioManager* audio = tumo::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  StartAndPlay();
  while (manager->Remaining() > 5.5f) Frames(1, 0.05f);
  // Steps of 0.05 stop the loop at most one step under 5.5, hence the tolerance of 0.06. That is
  // still above 5, so the tick cannot have begun before the pause.
  EXPECT_NEAR(manager->Remaining(), 5.5f, 0.06f);
  Tap("CloseButton");
  // Read after the tap, because time still runs during the frame of the press and the pause comes
  // only with the release.
  const float held = manager->Remaining();
  const int loops = TinyGame::loops;
  // Three seconds would carry the time from about 5.4 to well below 5, so a clock that ran on
  // would also start the tick.
  Seconds(3);
  EXPECT_FLOAT_EQ(manager->Remaining(), held);
  EXPECT_EQ(TinyGame::loops, loops) << "no play while paused";
  EXPECT_EQ(audio->bgmSourceDict.count("mini_game_final_five_second_tick"), 0u);
  Tap("ContinueButton");
  EXPECT_FALSE(manager->Paused);
  // The check runs before each step, so it covers every value above 5.02. The margin keeps
  // rounding near 5 from deciding the result.
  while (manager->Remaining() > 5.02f) {
    EXPECT_EQ(audio->bgmSourceDict.count("mini_game_final_five_second_tick"), 0u) << manager->Remaining();
    Frames(1, 0.05f);
  }
  // From at most 5.02, two steps of 0.05 bring the time to 4.92 or less, past the mark whichever
  // way the rounding fell.
  Frames(2, 0.05f);
  EXPECT_EQ(audio->bgmSourceDict.count("mini_game_final_five_second_tick"), 1u);
  EXPECT_EQ(audio->bgmSourceDict.count("bgm_minigame"), 1u) << "the tick plays over the music";
}

TEST_F(MiniGameTest, LosingTheWindowDuringPlayPausesAndShowsThePausePanel) {
  StartAndPlay();
  game->Engine().Pause();
  // One frame is stepped while the engine is paused, so the manager's answer is checked before the
  // window comes back.
  Frames(1);
  EXPECT_TRUE(manager->Paused);
  EXPECT_TRUE(Node("HintLayout")->ActiveInHierarchy());
  const float held = manager->Remaining();
  game->Engine().Resume();
  Seconds(2);
  EXPECT_FLOAT_EQ(manager->Remaining(), held) << "coming back does not start the time by itself";
  Tap("ContinueButton");
  Seconds(1);
  EXPECT_LT(manager->Remaining(), held);
}

TEST_F(MiniGameTest, TheScoreShowsTenDigitsAndTheSecondsLeftRoundDown) {
  EXPECT_EQ(tumo::TenDigits(1234), "0000001234");
  EXPECT_EQ(tumo::TenDigits(0), "0000000000");
  EXPECT_EQ(tumo::TenDigits(2147483647), "2147483647");
  StartAndPlay();
  manager->ChangeScore(1234);
  Frames(1);
  EXPECT_EQ(TextOf(Node("ScoreUI")), "0000001234");
  // About 9.7 seconds are left here: 6.2 seconds were waited for a ready stage of six, and one
  // more frame of 0.1 has passed.
  EXPECT_EQ(TextOf(Node("TimeOutUI")), "9");
  // 1234 - 5000 would be negative and is held at 0. The next change then starts from 0 and reaches
  // the highest 32-bit value exactly, and the 10 after it must not wrap round to a negative score.
  manager->ChangeScore(-5000);
  EXPECT_EQ(manager->CurrentScore, 0) << "the score never goes below 0";
  manager->ChangeScore(2147483647);
  manager->ChangeScore(10);
  EXPECT_EQ(manager->CurrentScore, 2147483647);
}

TEST_F(MiniGameTest, TapsDuringTheReadyPanelAndTheResultsChangeNothing) {
  manager->initMiniGame("fish");
  Seconds(1);
  TapAt({540, 1200});
  EXPECT_EQ(manager->stage(), Stage::Ready);
  EXPECT_FALSE(manager->Paused);
  EXPECT_FALSE(Node("HintLayout")->ActiveInHierarchy());
  // With the second before and the two short frames of the tap, this makes about 6.5 seconds, so
  // the ready stage has ended even though it was tapped.
  Seconds(5.5f);
  ASSERT_EQ(manager->stage(), Stage::Playing);
  // The earlier tap must not be kept and handed to the game once play begins.
  EXPECT_EQ(TinyGame::pressesSeen, 0);
  TapAt({540, 1200});
  EXPECT_EQ(TinyGame::pressesSeen, 1) << "a press on the play area reaches the game";
  TapAt({300, 90});
  EXPECT_EQ(TinyGame::pressesSeen, 1) << "the score bar above the play area keeps its presses";
  Seconds(11.5f);
  ASSERT_EQ(manager->stage(), Stage::Results);
  const int loops = TinyGame::loops;
  // The tap goes to the button's place on the screen whether or not the button shows, so this also
  // tries the spot of a hidden button.
  Tap("CloseButton");
  TapAt({540, 1200});
  EXPECT_EQ(manager->stage(), Stage::Results);
  EXPECT_EQ(TinyGame::loops, loops);
  EXPECT_FALSE(Node("HintLayout")->ActiveInHierarchy());
  EXPECT_EQ(manager->GetMiniGameExtraData("fish")->playedCount, 1);
}

// The pause button answers in the ready stage too, by a tap or by the app
// losing the window: the ready panel's time stands still under the pause
// panel, and the panel's two buttons go on or leave from there.
struct ReadyPause {
  // Becomes the end of the test's name, so it must be unique among the cases and hold only
  // characters that GoogleTest allows there.
  const char* name;
  bool byWindow;       // the app loses the window instead of a tap on the button
  const char* answer;  // the pause panel's button tapped afterwards
};

// Adds the parameter to the common fixture, so the parameterised test keeps the same helpers and
// recorded hooks.
class MiniGameReadyPauseTest : public MiniGameTest, public ::testing::WithParamInterface<ReadyPause> {};

TEST_P(MiniGameReadyPauseTest, APauseInTheReadyStageHoldsItUntilThePanelIsAnswered) {
  const ReadyPause& c = GetParam();
  manager->initMiniGame("fish");
  Seconds(1);
  if (c.byWindow) {
    game->Engine().Pause();
    // The frame between losing and regaining the window gives the pause time to be noticed. The
    // panel must then stay up after the return.
    Frames(1, 1 / 60.f);
    game->Engine().Resume();
  } else {
    Tap("CloseButton");
  }
  EXPECT_TRUE(manager->Paused);
  EXPECT_TRUE(Node("HintLayout")->ActiveInHierarchy());
  // Longer than the five seconds that were left, so a ready stage that kept running would have
  // reached play.
  Seconds(10);
  EXPECT_EQ(manager->stage(), Stage::Ready) << "the ready stage stands still while paused";
  EXPECT_EQ(TinyGame::loops, 0);
  Tap(c.answer);
  EXPECT_FALSE(Node("HintLayout")->ActiveInHierarchy());
  if (std::string(c.answer) == "ExitButton") {
    // Gives the exit two more frames to finish before the layout, the stage and the reload are
    // checked.
    Frames(2);
    EXPECT_FALSE(manager->layoutInst);
    EXPECT_EQ(manager->stage(), Stage::None);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(manager->GetMiniGameExtraData("fish")->playedCount, 0);
    return;
  }
  EXPECT_FALSE(manager->Paused);
  // About a second of the six had passed before the pause.
  Seconds(4.5f);
  // About 5.5 of the six seconds have now run. One more second passes the end, while a ready stage
  // that had begun again would still be short of it, so the two checks together rule out both a
  // running and a restarted clock.
  EXPECT_EQ(manager->stage(), Stage::Ready) << "the ready stage goes on from where it stood";
  Seconds(1);
  EXPECT_EQ(manager->stage(), Stage::Playing);
}

// The four cases cross the two ways to pause with the two answers. The last argument names each
// case by its text instead of its index.
INSTANTIATE_TEST_SUITE_P(Ways, MiniGameReadyPauseTest,
                         ::testing::Values(ReadyPause{"TapThenContinue", false, "ContinueButton"},
                                           ReadyPause{"TapThenExit", false, "ExitButton"},
                                           ReadyPause{"WindowThenContinue", true, "ContinueButton"},
                                           ReadyPause{"WindowThenExit", true, "ExitButton"}),
                         [](const ::testing::TestParamInfo<ReadyPause>& info) { return info.param.name; });

TEST_F(MiniGameTest, ThePauseButtonGoesOnceTheTimeIsUpAndIsBackForTheNextRun) {
  StartAndPlay();
  EXPECT_TRUE(Node("CloseButton")->ActiveInHierarchy());
  while (manager->stage() == Stage::Playing) Frames(1);
  ASSERT_EQ(manager->stage(), Stage::Ending);
  EXPECT_FALSE(Node("CloseButton")->ActiveInHierarchy()) << "no play is left to hold";
  // Losing the window during the end must neither raise the pause panel nor hold the run back: the
  // wait below has to reach the results without a Continue.
  game->Engine().Pause();
  Frames(1);
  game->Engine().Resume();
  EXPECT_FALSE(Node("HintLayout")->ActiveInHierarchy());
  Seconds(1.5f);
  ASSERT_EQ(manager->stage(), Stage::Results);
  CloseResults();
  manager->initMiniGame("fish");
  // The button was hidden by the run before, so its return shows that the hiding does not carry
  // over into a new run.
  Frames(1);
  EXPECT_TRUE(Node("CloseButton")->ActiveInHierarchy());
}

// The pause panel's Continue hides the panel as its tap is answered; that tap
// is still the button's and never reaches the play area behind it.
TEST_F(MiniGameTest, TheTapOnThePausePanelsContinueNeverReachesThePlayAreaBehindIt) {
  StartAndPlay();
  Tap("CloseButton");
  // The point is taken while the panel is up and used for both taps, so only the panel's presence
  // differs between them.
  const engine::Vec2 at = Node("ContinueButton")->ScreenRect().Center();
  // Counted after the pause tap, so that only the two taps at this point matter. Releases are
  // watched as well as presses, because a panel that goes in the middle of a tap could let the
  // release alone through.
  const int presses = TinyGame::pressesSeen, releases = TinyGame::releasesSeen;
  TapAt(at);
  ASSERT_FALSE(manager->Paused);
  EXPECT_EQ(TinyGame::pressesSeen, presses);
  EXPECT_EQ(TinyGame::releasesSeen, releases);
  TapAt(at);
  EXPECT_EQ(TinyGame::releasesSeen, releases + 1) << "with the panel gone the same point is the play area's";
}

TEST_F(MiniGameTest, ASecondStartIsRefusedWithAWarning) {
  StartAndPlay();
  // The address is kept to show that the refused start leaves the very same layout in place, not a
  // new one that looks alike.
  engine::Node* layout = manager->layoutInst.Get();
  manager->initMiniGame("copy");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "MiniGameManager: Already another mini game running."), 1);
  EXPECT_EQ(manager->layoutInst.Get(), layout);
  EXPECT_EQ(manager->RunningId(), "fish");
}

TEST_F(MiniGameTest, ATemplateOfAnUnknownKindWarnsAndStartsNoGame) {
  // Only the exact names of the registered kinds make a game.
  for (const char* kind : {"MiniGameSnake", "minigamefish", "MiniGameCopy ", ""}) {
    // Adding a template under an id already in the table replaces it, which is how the warning
    // comes to name the new kind. The list tries a name that was not registered, wrong case, a
    // trailing space and no text.
    tumo::MiniGameTemplate tmpl;
    tmpl.Id = "fish";
    tmpl.kind = kind;
    manager->AddTemplate(tmpl);
    logs.Clear();
    manager->initMiniGame("fish");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning,
                         "MiniGameManager: MiniGame [fish] is of an unknown kind '" + std::string(kind) + "'"),
              1)
        << kind;
    EXPECT_FALSE(manager->gameInst) << kind;
    // Closes the failed run, as the next kind would otherwise meet the refusal of a second start.
    manager->CloseGame();
    EXPECT_FALSE(manager->layoutInst) << kind;
  }
}

// The tiny game with an end of ten frames that touches nothing of its own.
class SlowEndGame : public TinyGame {
 public:
  // The counter lives in the coroutine's own frame, so resuming after the object is gone reads no
  // member of the game.
  engine::Task GameEnd(float) override {
    for (int i = 0; i < 10; ++i) co_await engine::NextFrame{};
  }
};

// The end waits over several frames, and the game can vanish in between. When the wait is over,
// the manager must notice this before it counts the run or shows results.
TEST_F(MiniGameTest, AGameThatGoesWhileItEndsCountsShowsAndPaysNothing) {
  tumo::MiniGameKinds::Register("SlowEndGame", [] { return std::make_unique<SlowEndGame>(); });
  tumo::MiniGameTemplate tmpl;
  tmpl.Id = "fish";
  tmpl.kind = "SlowEndGame";
  manager->AddTemplate(tmpl);
  // The run is ended from three sides: through the manager, by destroying the game alone, and by
  // destroying the layout that belongs to the run.
  const struct {
    const char* what;
    std::function<void(tumo::MiniGameManager&)> end;
  } cases[] = {
      {"the run is closed", [](tumo::MiniGameManager& m) { m.CloseGame(); }},
      {"the game is destroyed", [](tumo::MiniGameManager& m) { m.gameInst->Destroy(); }},
      {"the layout is destroyed", [](tumo::MiniGameManager& m) { m.layoutInst->Destroy(); }},
  };
  for (const auto& c : cases) {
    StartAndPlay();
    manager->ChangeScore(500);
    Seconds(10.2f);  // the ten seconds run out: the end has begun
    ASSERT_EQ(manager->stage(), Stage::Ending) << c.what;
    c.end(*manager);
    // About four of the ten frames of the end have passed, so twenty more go well beyond it. An
    // end that still finished would have shown its results by now.
    Frames(20);
    EXPECT_EQ(manager->stage(), Stage::None) << c.what;
    EXPECT_FALSE(manager->ShownResults().has_value()) << c.what;
    EXPECT_EQ(manager->RunningId(), "") << c.what;
    EXPECT_EQ(manager->GetMiniGameExtraData("fish")->playedCount, 0) << c.what;
    EXPECT_EQ(manager->GetMiniGameExtraData("fish")->highestScore, 0) << c.what;
    EXPECT_TRUE(effects.empty()) << c.what;
    // Where only the game was destroyed the layout can still be open, and it must go before the
    // next case can start.
    manager->CloseGame();
    Frames(2);
    ASSERT_FALSE(manager->layoutInst) << c.what;
  }
}

TEST_F(MiniGameTest, TheCloseButtonIsHiddenDuringTheTutorial) {
  tumo::GameSystem::ins()->playerData.CurrentGameTime = tumo::GameTime::Tutorial;
  manager->initMiniGame("fish");
  EXPECT_FALSE(Node("CloseButton")->ActiveInHierarchy());
}

// The app losing the window pauses any game; the tutorial's game, which must
// be played to its end, offers to continue only.
TEST_F(MiniGameTest, APauseOffersToLeaveExceptInTheTutorial) {
  // The morning comes first because its run leaves by Exit and clears the way for the second
  // start. The tutorial's run stays open up to its results.
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "morning");
    tumo::GameSystem::ins()->playerData.CurrentGameTime = tutorial ? tumo::GameTime::Tutorial : tumo::GameTime::MorningEnd;
    StartAndPlay();
    game->Engine().Pause();
    Frames(1);
    game->Engine().Resume();
    ASSERT_TRUE(Node("HintLayout")->ActiveInHierarchy());
    EXPECT_TRUE(Node("ContinueButton")->ActiveInHierarchy());
    EXPECT_EQ(Node("ExitButton")->ActiveInHierarchy(), !tutorial);
    // In the tutorial Exit is hidden, so this taps the bare spot where it would be and must change
    // nothing.
    Tap("ExitButton");
    Frames(2);
    EXPECT_EQ(static_cast<bool>(manager->layoutInst), tutorial) << "only a shown Exit leaves";
    if (!tutorial) continue;
    Tap("ContinueButton");
    Seconds(11.5f);
    EXPECT_EQ(manager->stage(), Stage::Results);
  }
}

// A table row without a template still opens a layout, so the player has a close button to leave
// by. An id without a row opens nothing.
TEST_F(MiniGameTest, AMissingTemplateWarnsWhenTheManagerIsMadeAndOpensAnEmptyLayoutThatCloses) {
  tumo::MiniGameData table;
  tumo::SingleMiniGameData ghost;
  ghost.MiniGameId = "ghost";
  ghost.UnlockedByDefault = true;
  table.datas.push_back(ghost);
  logs.Clear();
  // A second manager on the same game, given its own table. The log is emptied just before, so the
  // count covers its construction alone.
  auto other = std::make_unique<tumo::MiniGameManager>(*game, table);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "MiniGameManager: MiniGame [ghost] does not exist."), 1);
  other->initMiniGame("ghost");
  ASSERT_TRUE(other->layoutInst);
  EXPECT_FALSE(other->gameInst);
  Seconds(2);
  EXPECT_EQ(other->stage(), Stage::None);
  // With no game there is nothing to pause, so this tap closes the layout directly instead of
  // raising the pause panel.
  Tap("CloseButton");
  EXPECT_FALSE(other->layoutInst);
  // No row at all: nothing opens, and the game reads as locked and unplayed.
  other->initMiniGame("nope");
  EXPECT_FALSE(other->layoutInst);
  EXPECT_TRUE(other->IsMiniGameLock("nope"));
  EXPECT_EQ(other->MiniGamePlayCount("nope"), 0);
  EXPECT_EQ(other->GetMiniGameExtraData("nope"), nullptr);
}

TEST_F(MiniGameTest, TheStatisticsAreSavedWhenTheResultsCloseAndReadBack) {
  PlayToResults(420);
  CloseResults();
  tumo::MiniGameExtraDatas saved =
      game->Saves().LoadMiniGameExtraDatas<tumo::MiniGameExtraDatas>();
  ASSERT_EQ(saved.datas.count("fish"), 1u);
  EXPECT_EQ(saved.datas["fish"].playedCount, 1);
  EXPECT_EQ(saved.datas["fish"].highestScore, 420);
  EXPECT_FLOAT_EQ(saved.datas["fish"].averageScore, 420);
  // The statistics in memory are wiped first, so the values checked after the load can only have
  // come from the save.
  manager->extraData = {};
  manager->Load();
  EXPECT_EQ(manager->GetMiniGameExtraData("fish")->highestScore, 420);
  EXPECT_EQ(manager->MiniGameTotalPlayCount(), 1);
}

}  // namespace minigame_test

namespace minigame_test {

TEST_F(MiniGameTest, APassOrAFailPlaysItsSignClipAndSound) {
  StartAndPlay();
  // Taking the played effects also empties the list, so sounds from the start of the game do not
  // mix with the sign's.
  tumo::AudioManager::Instance()->TakeEffectsPlayed();
  auto* layout = manager->layoutInst.Get();
  auto* picture = dynamic_cast<engine::Image*>(Node("StatusSignPicture"));
  ASSERT_NE(picture, nullptr);
  // Fail comes twice in a row to show that the same sign plays again after it has gone back to
  // Idle.
  for (bool pass : {true, false, false}) {
    const std::function<void()>& action = pass ? Tiny()->PassAction : Tiny()->FailAction;
    action();
    Frames(1, 1 / 60.f);
    EXPECT_EQ(layout->StatusSign->CurrentState(), pass ? "Pass" : "Fail");
    EXPECT_TRUE(picture->ActiveInHierarchy());
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->name, pass ? "PassSign" : "FailSign");
    const std::vector<std::string> sounds = tumo::AudioManager::Instance()->TakeEffectsPlayed();
    EXPECT_EQ(sounds, std::vector<std::string>{pass ? "mini_game_correct" : "mini_game_wrong"});
    Seconds(0.8f);
    EXPECT_FALSE(picture->ActiveInHierarchy()) << "the sign goes once its clip has played";
    EXPECT_EQ(layout->StatusSign->CurrentState(), "Idle");
  }
}

TEST_F(MiniGameTest, TheReadyPanelDimsAtOnceThenTheCaptionSlidesInAndTheMaskFadesOut) {
  manager->initMiniGame("fish");
  // Hides the fixture's game of the same name within this test. The helpers still step the
  // fixture's own.
  tumo::MiniGameInstance* game = manager->gameInst.Get();
  // Checked before any frame is stepped: the dimming and the goal text belong to the start itself,
  // not to an animation.
  EXPECT_FLOAT_EQ(game->ReadyMask->opacity, 0.5f);
  EXPECT_TRUE(game->ReadyLayoutRaycaster->ActiveInHierarchy());
  EXPECT_FALSE(game->GameLayout->ActiveSelf());
  EXPECT_EQ(game->GoalText->text, "Tiny");
  auto* caption = Node("ReadyCaption");
  EXPECT_FALSE(caption->ActiveInHierarchy());
  Seconds(3.6f);
  EXPECT_TRUE(game->ReadyText->GetBool("In"));
  EXPECT_EQ(game->ReadyText->CurrentState(), "In");
  EXPECT_TRUE(caption->ActiveInHierarchy());
  EXPECT_NEAR(caption->ScreenRect().Center().x, 540, 1) << "at rest in the middle";
  EXPECT_FALSE(game->GoalObj->ActiveSelf());
  // 6.2 seconds have now passed, so play has begun and input is no longer blocked. The mask gets
  // another 0.6 seconds to fade, and its opacity is checked only after that.
  Seconds(2.6f);
  EXPECT_FALSE(game->ReadyText->GetBool("In"));
  EXPECT_FALSE(game->ReadyLayoutRaycaster->ActiveInHierarchy());
  EXPECT_TRUE(game->GameLayout->ActiveSelf());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(game->ReadyMask->opacity, 0);
  EXPECT_FALSE(caption->ActiveInHierarchy());
}

// Needs no running game. The counts go up and down so that the badge has to hide and come back,
// and the texts follow even while it is hidden, down to "-1".
TEST(ComboLayoutTest, TheBadgeShowsOnlyAboveZeroWithTheCountTwice) {
  tumo::ComboLayout combo;
  for (int i : {3, 0, 12, -1}) {
    combo.SetCombo(i);
    EXPECT_EQ(combo.ComboObj->ActiveSelf(), i > 0) << i;
    EXPECT_EQ(combo.ComboText_Inner->text, std::to_string(i));
    EXPECT_EQ(combo.ComboText_Outer->text, std::to_string(i));
  }
}

}  // namespace minigame_test

namespace minigame_test {

// The payout as the game runs it: the real effect lines, with messages that
// stay open until the test closes them.
class StoppedPayoutTest : public MiniGameTest {
 protected:
  // Runs after the base constructor and so replaces the recording hooks for the effects. The event
  // refresh and the scene reload are still only recorded.
  StoppedPayoutTest() {
    tumo::GameHooks& hooks = game->Hooks();
    hooks.events.SetupLineEffectAsync = [](const std::string& line, const std::string& soid) {
      return tumo::SetupLineEffectAsync(line, soid);
    };
    hooks.events.ChangeResource = [](const std::string& resourceId, std::int32_t amount) {
      return tumo::ChangeResourceEffect(resourceId, amount);
    };
    // The text is copied before the first wait, so the caller's string may go afterwards. The
    // captured pointer lives in the stored lambda, so the hook must not be replaced while a
    // message is open.
    hooks.dialogue.ScenePopup = [this](const std::string& text, const std::string&) -> engine::Task {
      messages.push_back(text);
      open = true;
      while (open) co_await engine::NextFrame{};
    };
    hooks.localization.GetStringByKey = [](const std::string& key) { return key; };
    // With both ends equal the pay is 10 whatever the completion is, and the energy goes from 30
    // to 30 - 15 = 15.
    manager->miniDict["fish"].RewardRange = {10, 10};
    manager->miniDict["fish"].EnergyCost = 15;
    system = tumo::GameSystem::ins();
    system->SetMaxResource("energy", 100);
    system->SetResource("energy", 30);
    system->SetResource("money", 0);
  }
  // The two frames let the waiting message return and the payout go on. The next message may open
  // within them, so the flag can be true again afterwards.
  void CloseMessage() {
    open = false;
    Frames(2);
  }
  tumo::GameSystem* system = nullptr;
  std::vector<std::string> messages;
  bool open = false;
};

// The amounts are settled apart from their messages: a quit stores the whole payout wherever it
// has got to, and playing on shows the messages still due without moving the amounts again.
TEST_F(StoppedPayoutTest, AQuitAtTheResultsOrAtAMessageStoresTheCountThePayAndTheCostTogether) {
  struct Case {
    const char* name;
    int messagesAtQuit;  // -1: the results still show
  };
  for (const Case& c : {Case{"at the results", -1}, Case{"at the pay", 1}, Case{"at the cost", 2}}) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // The case before left 15 energy, 10 money and a counted run, so all three are set back for
    // the same expected values to hold each time.
    system->SetResource("energy", 30);
    system->SetResource("money", 0);
    manager->extraData = {};
    PlayToResults(5);
    if (c.messagesAtQuit > 0) {
      CloseResults();
      while (static_cast<int>(messages.size()) < c.messagesAtQuit) CloseMessage();
    }
    system->OnApplicationQuit();
    const tumo::PlayerPresistentData player = game->Saves().LoadPlayerData();
    // The stored values are the same in all three cases, even at the results, where no message has
    // opened yet.
    EXPECT_EQ(player.Resources.at("money"), 10);
    EXPECT_EQ(player.Resources.at("energy"), 15);
    EXPECT_EQ(game->Saves().LoadMiniGameExtraDatas<tumo::MiniGameExtraDatas>().datas["fish"].playedCount, 1);
    // Played on (a pause did the same): every message still shows, and none pays twice.
    if (c.messagesAtQuit < 0) CloseResults();
    // Goes on until both messages have been seen and the last is closed. The limit of five turns a
    // payout that gets stuck into a failed check instead of an endless loop.
    for (int close = 0; close < 5 && (messages.size() < 2 || open); ++close) CloseMessage();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(system->GetResource("money"), 10);
    EXPECT_EQ(system->GetResource("energy"), 15);
  }
}

}  // namespace minigame_test
