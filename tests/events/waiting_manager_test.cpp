/*
 * Tests timed waits and day-bound triggers through the manager that keeps them. A wait comes from
 * a `wait[...]` command or a direct call, a log registered under its id shows it, and the test
 * clock plus a frame moves it on. A wait tied to a scene goes from pending to finished and keeps
 * its record until a tap on the log collects it, so gold is the proof that the stored effect ran.
 * Triggers have no log: they are checked when a test refreshes them for a phase. Records also go
 * through Save and Load.
 */
#include <gtest/gtest.h>

#include "engine/app/driver.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "events/effect_fixture.h"
#include "events/wait_log_ui.h"

namespace {

using tumo::GameTime;
using tumo::SceneId;

// Starts every test in the morning phase, at a fixed clock time and with no gold, so the gold a
// test reads at the end is what its waits have paid.
class WaitingManagerTest : public EffectFixture {
 protected:
  WaitingManagerTest() {
    SetClock("2026-03-02T10:00:00");
    system->playerData.CurrentGameTime = GameTime::MorningStart;
    missingKeys = {"dialogue_resource_gold_increase"};
    system->SetResource("gold", 0);
  }
  // A log on the screen for the waiting event, as a scene object would put it up.
  tumo::WaitLogUI* ShowLog(const std::string& wid) {
    // The log is set up with the id before it is registered under the same id; the raw pointer is
    // handed both to the manager and to the test.
    auto* log = game->Engine().Screen().Add<tumo::WaitLogUI>();
    log->SetupWaitingEvent(wid);
    waiting->RegisterWaitingUI(wid, log);
    return log;
  }
  // Moving the clock changes nothing by itself: the frame after it lets the manager and the log
  // see the new time.
  void Advance(int seconds) {
    game->Engine().TestClock()->Advance(seconds);
    Frames(1);
  }
};

TEST_F(WaitingManagerTest, CountdownFinishesAndATapCollects) {
  // The fields are name, seconds, scene and object, stored effect, and the until-phase switch. The
  // manager knows the event as "waiting_" plus the name, so nap becomes waiting_nap.
  EXPECT_TRUE(Run("wait[nap][60][s[Home]:so[Bed]][changeResource[gold][5]][0]").Done());
  tumo::WaitLogUI* log = ShowLog("waiting_nap");
  EXPECT_EQ(log->TimeText->text, "0h:1m:0s");
  EXPECT_EQ(log->MessageText->text, "T(dialogue_waiting_nap)");
  Advance(59);
  EXPECT_EQ(log->TimeText->text, "0h:0m:1s");
  EXPECT_EQ(waiting->GetWaitingEventCout(), 1);
  log->button->onClick.Raise();  // a tap before the end does nothing
  EXPECT_TRUE(waiting->IsWaitingEvent("waiting_nap"));
  Advance(1);
  EXPECT_TRUE(log->isFinished);
  EXPECT_EQ(log->TimeText->text, "T(waiting_finish)");
  EXPECT_EQ(log->MessageText->text, "");
  // Finishing moves the event from the waiting count to the finished count. IsWaitingEvent stays
  // true until it is collected, so it does not tell the two states apart.
  EXPECT_EQ(waiting->GetWaitingEventCout(), 0);
  EXPECT_EQ(waiting->GetFinishedEventCountAtScene(SceneId::Home), 1);
  // The end of the countdown pays nothing; the effect waits for the tap below.
  EXPECT_EQ(system->GetResource("gold"), 0);
  log->button->onClick.Raise();
  Frames(1);
  EXPECT_EQ(system->GetResource("gold"), 5);
  EXPECT_FALSE(waiting->IsWaitingEvent("waiting_nap"));
  EXPECT_EQ(waiting->GetFinishedEventCout() + waiting->GetWaitingEventCout(), 0);
}

// Two notes in one scene, a pending one and a finished one: each button
// bears its waiting id, so the finished one is tapped by its own name.
TEST_F(WaitingManagerTest, EachNoteIsNamedByItsWaitingIdAndTappedByIt) {
  ASSERT_TRUE(Run("wait[nap][600][s[Home]:so[Bed]][changeResource[gold][1]][0]").Done());
  ASSERT_TRUE(Run("wait[bake][60][s[Home]:so[Oven]][changeResource[gold][5]][0]").Done());
  tumo::WaitLogUI* nap = ShowLog("waiting_nap");
  tumo::WaitLogUI* bake = ShowLog("waiting_bake");
  // The notes stand apart because the driver taps a node on the screen, and one note over the
  // other could take its tap.
  nap->SetLocalPosition({300, 900});
  bake->SetLocalPosition({800, 900});
  EXPECT_EQ(nap->button->Name(), "waiting_nap");
  EXPECT_EQ(bake->button->Name(), "waiting_bake");
  // After 60 seconds bake is over while nap still has 540 to go.
  Advance(60);
  ASSERT_TRUE(bake->isFinished);
  ASSERT_FALSE(nap->isFinished);
  engine::Driver driver(game->Engine());
  nlohmann::json answer;
  ASSERT_TRUE(driver.Execute(R"({"cmd":"tapNode","name":"waiting_bake"})", answer));
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  Frames(1);
  EXPECT_EQ(system->GetResource("gold"), 5);
  EXPECT_FALSE(waiting->IsWaitingEvent("waiting_bake"));
  // Only the tapped event is collected; the gold of 5 rather than 6 also shows that nap's effect
  // did not run.
  EXPECT_TRUE(waiting->IsWaitingEvent("waiting_nap"));
}

TEST_F(WaitingManagerTest, LongCountdownText) {
  // 3900 seconds are one hour (3600) and five minutes (300), with no seconds left over.
  waiting->CreateWaitingEvent("waiting_long", 3900, GameTime::None, "0", SceneId::Home, "Bed");
  EXPECT_EQ(ShowLog("waiting_long")->TimeText->text, "1h:5m:0s");
}

TEST_F(WaitingManagerTest, UntilPhaseShowsItsTextAndEndsWithThePhase) {
  // With 0 seconds and a last field of 1 the wait ends by phase, not by clock. Begun in
  // MorningStart, it gets AfternoonStart as its end.
  EXPECT_TRUE(Run("wait[walk][0][s[Park]:so[Bench]][0][1]").Done());
  const tumo::WaitingEventPresistentData* data = waiting->FindWaitingEvent("waiting_walk");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->UntilGameTime, GameTime::AfternoonStart);
  tumo::WaitLogUI* log = ShowLog("waiting_walk");
  Frames(1);
  EXPECT_EQ(log->TimeText->text, "T(waiting_until_noon)");
  EXPECT_FALSE(log->isFinished);
  // The phase jumps past AfternoonStart to AfternoonEnd, so the wait must end at any later phase
  // of the day too, not just on an exact match.
  system->playerData.CurrentGameTime = GameTime::AfternoonEnd;
  Frames(1);
  EXPECT_TRUE(log->isFinished);
  EXPECT_EQ(waiting->GetFinishedEventCout(), 1);
}

TEST_F(WaitingManagerTest, WithoutASceneItRunsItself) {
  // "Nowhere" names no scene, so no note could ever be tapped there. The effect runs when the time
  // is up and the event never enters the finished count.
  EXPECT_TRUE(Run("wait[chores][30][s[Nowhere]:so[Bed]][changeResource[gold][3]][0]").Done());
  Advance(30);
  Frames(1);
  EXPECT_EQ(system->GetResource("gold"), 3);
  EXPECT_FALSE(waiting->IsWaitingEvent("waiting_chores"));
  EXPECT_EQ(waiting->GetFinishedEventCout(), 0);
}

TEST_F(WaitingManagerTest, TheSameNameTwiceKeepsTheFirst) {
  // Both commands give the id waiting_nap. The second is dropped whole with a warning, so the
  // duration stays 60 instead of becoming 5.
  EXPECT_TRUE(Run("wait[nap][60][s[Home]:so[Bed]][0][0]|wait[nap][5][s[Park]:so[Bench]][0][0]").Done());
  EXPECT_EQ(waiting->GetWaitingEventCout(), 1);
  EXPECT_EQ(waiting->FindWaitingEvent("waiting_nap")->Duration, 60);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Waiting Event with Id[waiting_nap] has already existed"});
}

TEST_F(WaitingManagerTest, AGameClosedForAnHourShowsItFinishedAtStart) {
  waiting->CreateWaitingEvent("waiting_bake", 600, GameTime::None, "0", SceneId::Home, "Oven");
  // The record must be saved before the manager is destroyed, since the new one knows only what
  // was stored.
  waiting->Save();
  waiting.reset();
  game->Engine().TestClock()->Advance(3600);
  waiting = std::make_unique<tumo::WaitingManager>(*game);
  // Loading alone does not finish the event, though 3600 seconds have passed for a wait of 600;
  // the first frame does.
  EXPECT_EQ(waiting->GetWaitingEventCout(), 1);
  Frames(1);
  EXPECT_EQ(waiting->GetFinishedEventCout(), 1);
  EXPECT_TRUE(ShowLog("waiting_bake")->isFinished);
}

TEST_F(WaitingManagerTest, TriggerEventsAreDueByDayAndPhase) {
  system->playerData.GameDay = 3;
  // Made on day 3 with a delay of 2, it is due on day 5 at EveningStart. Evenings of days 3 and 4
  // and the morning of day 5 must leave it in place.
  waiting->CreateTriggerEvent("tid_0", 2, GameTime::EveningStart, "party");
  for (int day : {3, 4}) {
    system->playerData.GameDay = day;
    waiting->RefreshTriggerEventAtTime(GameTime::EveningStart);
  }
  system->playerData.GameDay = 5;
  waiting->RefreshTriggerEventAtTime(GameTime::MorningStart);
  EXPECT_NE(waiting->FindTriggerEvent("tid_0"), nullptr);
  waiting->RefreshTriggerEventAtTime(GameTime::EveningStart);
  EXPECT_EQ(waiting->FindTriggerEvent("tid_0"), nullptr);
  EXPECT_TRUE(waiting->TriggerEvents().datas.empty());

  system->playerData.CurrentGameTime = GameTime::AfternoonStart;
  // With no delay and the current phase as its time it is due already, so it fires within the call
  // and is not kept.
  waiting->CreateTriggerEvent("tid_9", 0, GameTime::AfternoonStart, "now");
  EXPECT_EQ(waiting->FindTriggerEvent("tid_9"), nullptr);
}

TEST_F(WaitingManagerTest, FreeIdsAfterOneFired) {
  waiting->CreateTriggerEvent(waiting->AutoEventTriggerId(), 0, GameTime::EveningStart, "a");
  waiting->CreateTriggerEvent(waiting->AutoEventTriggerId(), 1, GameTime::EveningStart, "b");
  waiting->RefreshTriggerEventAtTime(GameTime::EveningStart);  // "a" fires; "b" waits a day
  ASSERT_EQ(waiting->TriggerEvents().datas.size(), 1u);
  // An id taken from the list's size would clash here: b was made with one record in the list, and
  // after a fired there is one again. The id must be free among the records left.
  const std::string id = waiting->AutoEventTriggerId();
  EXPECT_EQ(waiting->FindTriggerEvent(id), nullptr);
  waiting->CreateTriggerEvent(id, 1, GameTime::EveningStart, "c");
  EXPECT_EQ(waiting->TriggerEvents().datas.size(), 2u);
  EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(WaitingManagerTest, RecordsSurviveASave) {
  waiting->CreateWaitingEvent("waiting_a", 60, GameTime::None, "0", SceneId::Home, "Bed");
  waiting->CreateTriggerEvent("tid_0", 2, GameTime::EveningStart, "party");
  waiting->Save();
  waiting->Load();
  EXPECT_TRUE(waiting->IsWaitingEvent("waiting_a"));
  EXPECT_EQ(waiting->FindTriggerEvent("tid_0")->EventId, "party");
  // Despite its name this clears the trigger records as well as the waits.
  waiting->RemoveAllWaitingEvent();
  EXPECT_FALSE(waiting->IsWaitingEvent("waiting_a"));
  EXPECT_TRUE(waiting->TriggerEvents().datas.empty());
}

}  // namespace

// While the tutorial's arrow holds another button, a finished note does not
// take a tap; once the arrow lets go, it does.
TEST_F(WaitingManagerTest, AFinishedNoteWaitsWhileTheArrowHoldsAnotherButton) {
  ASSERT_TRUE(Run("wait[bake][60][s[Home]:so[Oven]][changeResource[gold][5]][0]").Done());
  tumo::WaitLogUI* bake = ShowLog("waiting_bake");
  bake->SetLocalPosition({540, 900});
  Advance(60);
  ASSERT_TRUE(bake->isFinished);
  engine::Node other("HomeButtonObj");
  // The lock is a static that outlives the test, and it points at a local node, so it has to be
  // reset before that node goes.
  tumo::GameSystem::LockButtonObject = &other;
  engine::Driver driver(game->Engine());
  nlohmann::json answer;
  // Execute returns true although the note refuses the tap, so the gold and the record are what
  // tell whether it was collected.
  ASSERT_TRUE(driver.Execute(R"({"cmd":"tapNode","name":"waiting_bake"})", answer));
  Frames(1);
  EXPECT_EQ(system->GetResource("gold"), 0);
  EXPECT_TRUE(waiting->IsWaitingEvent("waiting_bake"));
  tumo::GameSystem::LockButtonObject.Reset();
  ASSERT_TRUE(driver.Execute(R"({"cmd":"tapNode","name":"waiting_bake"})", answer));
  Frames(1);
  EXPECT_EQ(system->GetResource("gold"), 5);
}
