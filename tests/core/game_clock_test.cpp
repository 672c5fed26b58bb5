/*
 * Checks how seconds of the day map to phases and how the game system walks from one phase to the
 * next. Times of day are seconds from midnight: 21600 is 06:00, 46800 is 13:00 and 64800 is 18:00.
 * Pure arithmetic comes first, then queries that read the fixture's settable clock. The phase
 * tests replace the services with hooks that act as gates or record calls, while a listener notes
 * each change of phase. They move the phase by direct calls, by running frames or by force, and
 * the parameterized rows replay whole sequences of clock settings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/game_fixture.h"
#include "core/game_system.h"
#include "persistence/save_game_manager.h"

using namespace tumo;

namespace {

// A range holds its start and not its end. When the start is greater than the end, it runs over
// midnight and holds what is at or after the start or before the end.
TEST(GameClock, IsTimeInRangeWrapsOverMidnight) {
  struct Case {
    int v, s, e;
    bool in;
  } cases[] = {
      {3600, 64800, 21600, true},    // 01:00 in the evening range
      {43200, 64800, 21600, false},  // noon is not
      {64800, 64800, 21600, true},   // its start is in
      {21600, 64800, 21600, false},  // its end is out
      {21599, 64800, 21600, true},
      {0, 64800, 21600, true},
      {21600, 21600, 46800, true},
      {46800, 21600, 46800, false},
      {46799, 21600, 46800, true},
      {21599, 21600, 46800, false},
      {86400 + 3600, 64800, 21600, true},  // values reduce modulo a day
      {30000, 30000, 30000, false},        // an empty range holds nothing
  };
  for (const auto& c : cases) EXPECT_EQ(GameClock::IsTimeInRange(c.v, c.s, c.e), c.in) << c.v << " " << c.s << " " << c.e;
}

// Gives the seconds from v to the end of the range. At 72000 in the evening range the end lies on
// the next day: 21600 + 86400 - 72000 = 36000. At 3600 midnight has passed, so it is 21600 - 3600
// = 18000.
TEST(GameClock, DurationBetweenTime) {
  struct Case {
    int v, s, e, expected;
  } cases[] = {
      {72000, 64800, 21600, 36000},  // 20:00 to 06:00 the next day
      {3600, 64800, 21600, 18000},   // 01:00 to 06:00
      {21600, 21600, 46800, 25200},
      {50000, 21600, 46800, -3200},  // past the end: negative, no reduction
  };
  for (const auto& c : cases) EXPECT_EQ(GameClock::DurationBetweenTime(c.v, c.s, c.e), c.expected) << c.v;
}

// Both halves of a part of the day give the same mask with two bits set: 3 is 1 + 2, 12 is 4 + 8
// and 48 is 16 + 32. Phases outside the three parts give 0, which matches none of them.
TEST(GameClock, TimeRangeOfEachPhase) {
  struct Case {
    GameTime phase;
    int range;
  } cases[] = {
      {GameTime::MorningStart, 3}, {GameTime::MorningEnd, 3},   {GameTime::AfternoonStart, 12},
      {GameTime::AfternoonEnd, 12}, {GameTime::EveningStart, 48}, {GameTime::EveningEnd, 48},
      {GameTime::None, 0},          {GameTime::Tutorial, 0},      {GameTime::MiniGameEnd, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GameClock::TimeRange(c.phase), c.range) << EnumName(c.phase);
}

using GameClockNow = GameFixture;

// The clock alone gives a Start phase, not an End one. DurationToNextTime is a plain difference
// within the day: at 20:00 it is 21600 - 72000 = -50400, so a negative value means the start has
// passed today and is not moved on to tomorrow.
TEST_F(GameClockNow, QueriesReadTheDeviceClock) {
  struct Case {
    const char* at;
    int daySeconds;
    GameTime real;
    int toMorning;  // DurationToNextTime(MorningStart)
  } cases[] = {
      {"2026-01-05T20:00:00", 72000, GameTime::EveningStart, -50400},
      {"2026-01-05T05:59:59", 21599, GameTime::EveningStart, 1},
      {"2026-01-05T06:00:00", 21600, GameTime::MorningStart, 0},
      {"2026-01-05T12:59:59", 46799, GameTime::MorningStart, -25199},
      {"2026-01-05T13:00:00", 46800, GameTime::AfternoonStart, -25200},
      {"2026-01-05T17:59:59", 64799, GameTime::AfternoonStart, -43199},
      {"2026-01-05T18:00:00", 64800, GameTime::EveningStart, -43200},
      {"2026-01-05T00:00:00", 0, GameTime::EveningStart, 21600},
  };
  for (const auto& c : cases) {
    SetClock(c.at);
    EXPECT_EQ(GameClock::CurrentTimeSecond(), c.daySeconds) << c.at;
    EXPECT_EQ(GameClock::GetRealGameTime(), c.real) << c.at;
    EXPECT_EQ(GameClock::DurationToNextTime(GameTime::MorningStart), c.toMorning) << c.at;
  }
  SetClock("2026-01-05T20:00:00");
  // An End phase counts to the start of its own part of the day: 64800 - 72000 = -7200. A phase
  // without a range gives 0.
  EXPECT_EQ(GameClock::DurationToNextTime(GameTime::EveningEnd), -7200);
  EXPECT_EQ(GameClock::DurationToNextTime(GameTime::Tutorial), 0);
}

TEST_F(GameClockNow, MomentsOfATimeOfDay) {
  // The parsed time is dereferenced without a check, so the literals must be well formed.
  auto at = [](const char* text) { return *engine::SettableClock::ParseLocalTime(text); };
  SetClock("2026-01-05T20:00:00");
  struct Last {
    int daySecond;
    const char* expected;
  } lasts[] = {
      {64800, "2026-01-05T18:00:00"},
      {21600, "2026-01-05T06:00:00"},
      {72000, "2026-01-05T20:00:00"},  // now counts
      {72001, "2026-01-04T20:00:01"},
  };
  // Finds the latest such moment at or before now. At 20:00:00 second 72001 has not come yet
  // today, so the answer is on the day before.
  for (const auto& c : lasts) EXPECT_EQ(GameClock::LastTimeOfDay(c.daySecond), at(c.expected)) << c.daySecond;
  struct Next {
    std::int64_t after;
    int daySecond;
    std::int64_t expected;
  } nexts[] = {
      {at("2026-01-05T18:00:00"), 21600, at("2026-01-06T06:00:00")},
      {at("2026-01-05T06:00:00"), 21600, at("2026-01-06T06:00:00")},  // strictly after
      {at("2026-01-05T05:59:59"), 21600, at("2026-01-05T06:00:00")},
      {at("2026-01-10T12:00:00"), 46800, at("2026-01-10T13:00:00")},  // ahead of the clock
      {0, 46800, 46800},                                              // long ago
  };
  // The search starts from the moment passed in and not from the device clock, which is why a date
  // after the clock's works. The row that starts at 0 expects 46800, so it relies on the epoch
  // being a local midnight.
  for (const auto& c : nexts) EXPECT_EQ(GameClock::NextTimeOfDay(c.after, c.daySecond), c.expected) << c.after;
  struct Start {
    GameTime phase;
    int daySecond;
  } starts[] = {{GameTime::MorningEnd, 21600}, {GameTime::AfternoonStart, 46800}, {GameTime::EveningEnd, 64800},
                {GameTime::Tutorial, -1},      {GameTime::None, -1}};
  // Start and End phases share the start of their range. The answer for a phase without one is -1,
  // since 0 would be a real time, midnight.
  for (const auto& c : starts) EXPECT_EQ(GameClock::RangeStart(c.phase), c.daySecond) << EnumName(c.phase);
}

TEST_F(GameClockNow, WeekdaysRunMondayOneToSundaySeven) {
  struct Case {
    const char* at;
    int day;
  } cases[] = {
      {"2026-01-05T10:00:00", 1},  // Monday
      {"2026-01-09T23:59:59", 5},  // Friday
      {"2026-01-10T00:00:00", 6},  // Saturday
      {"2026-01-04T12:00:00", 7},  // Sunday
  };
  for (const auto& c : cases) {
    SetClock(c.at);
    EXPECT_EQ(GameClock::CurrentDayOfWeeks(), c.day) << c.at;
    EXPECT_EQ(GameClock::IsWeekday(), c.day <= 5) << c.at;
    EXPECT_EQ(GameClock::IsWeekend(), c.day >= 6) << c.at;
  }
}

// Unlike the static query, these read the phase in the player record and count forward to the next
// part of the day: in the evening at 20:00 that is 4 hours to midnight and 6 more, 36000. Without
// a range the answer is the largest int, so the next phase never seems near.
TEST_F(GameClockNow, DurationsFromTheCurrentPhase) {
  struct Case {
    GameTime phase;
    const char* at;
    int toNext;
    GameTime start, nextStart;
  } cases[] = {
      {GameTime::MorningEnd, "2026-01-05T12:00:00", 3600, GameTime::MorningStart, GameTime::AfternoonStart},
      {GameTime::AfternoonStart, "2026-01-05T17:00:00", 3600, GameTime::AfternoonStart, GameTime::EveningStart},
      {GameTime::EveningEnd, "2026-01-05T03:00:00", 10800, GameTime::EveningStart, GameTime::MorningStart},
      {GameTime::EveningStart, "2026-01-05T20:00:00", 36000, GameTime::EveningStart, GameTime::MorningStart},
      {GameTime::Tutorial, "2026-01-05T20:00:00", 2147483647, GameTime::None, GameTime::None},
      {GameTime::None, "2026-01-05T20:00:00", 2147483647, GameTime::None, GameTime::None},
  };
  for (const auto& c : cases) {
    SetClock(c.at);
    system->playerData.CurrentGameTime = c.phase;
    EXPECT_EQ(system->DurationToNextTime(), c.toNext) << EnumName(c.phase);
    EXPECT_EQ(system->GetCurrentStartTime(), c.start) << EnumName(c.phase);
    EXPECT_EQ(system->GetNextStartTime(), c.nextStart) << EnumName(c.phase);
  }
  // A temporary skin set in a morning lasts until 06:00 the next day.
  SetClock("2026-01-05T08:00:00");
  system->playerData.CurrentGameTime = GameTime::MorningStart;
  // The result is a moment and not a length: 08:00 less two hours is 06:00 today, and one day is
  // added.
  EXPECT_EQ(system->DurationToNextSameTime(), Now() - 2 * 3600 + 86400);
  // After midnight in the evening: 18:00 of the following day.
  SetClock("2026-01-06T01:00:00");
  system->playerData.CurrentGameTime = GameTime::EveningEnd;
  EXPECT_EQ(system->DurationToNextSameTime(), Now() + 17 * 3600 + 86400);
}

TEST_F(GameClockNow, TotalPlayedSecondsCountFromTheFirstStart) {
  const std::int64_t first = system->playerData.FirstTimeOpenGameTime;
  EXPECT_EQ(first, Now());
  // The clock jumps without a frame being run, so the total is clock time since the first start
  // and not time spent in frames.
  game->Engine().TestClock()->Set(first + 5000);
  EXPECT_EQ(system->GetTotalPlayedSeconds(), 5000);
}

// The phase machine with hooks that stand in for the services above it.
class PhaseWalk : public GameFixture {
 protected:
  // The gate hooks read the members below when they are called, so a test opens or closes a gate
  // by setting a member. The other hooks append a line to `calls`, which makes the order of the
  // services visible.
  PhaseWalk() {
    Hooks().events.InEvent = [this] { return inEvent; };
    Hooks().events.InRegisterEvent = [this] { return inRegister; };
    Hooks().dialogue.IsInDialogue = [this] { return inDialogue; };
    Hooks().loading.IsLoading = [this] { return loadingFrames > 0; };
    Hooks().events.GetCriticalEventCount = [this] { return critical; };
    Hooks().tutorial.isTutorialEnded = [this] { return tutorialEnded; };
    Hooks().events.RemoveAllWaitingEvent = [this] { calls.push_back("RemoveAllWaitingEvent"); };
    Hooks().analytics.LogGameTime = [this](GameTime t, int day) {
      calls.push_back("LogGameTime " + EnumNameString(t) + " " + std::to_string(day));
    };
    Hooks().events.RefreshEventAtTime = [this](GameTime t, bool append) {
      // A morning also names the day its events are chosen for.
      calls.push_back("RefreshEventAtTime " + EnumNameString(t) + (append ? " append" : "") +
                      (t == GameTime::MorningStart ? " day " + std::to_string(system->GetGameDay()) : ""));
    };
    Hooks().audio.PlayMusic = [this](AudioId clip) { calls.push_back("PlayMusic " + EnumNameString(clip)); };
    Hooks().scenes.CleanAutoDisable = [this] { calls.push_back("CleanAutoDisable"); };
    Hooks().ads.SetAdsPlayed = [this](bool played) { calls.push_back(played ? "SetAdsPlayed true" : "SetAdsPlayed false"); };
    Hooks().loading.LoadScene = [this](SceneId s, LoadingScreenType screen, const std::string& text, bool emotion, bool skin) {
      calls.push_back("LoadScene " + EnumNameString(s) + " " + EnumNameString(screen) + " " + text +
                      (emotion ? " emotion" : "") + (skin ? " skin" : ""));
      // Keeps the loading gate shut after the call, as a real load would, so a second phase change
      // cannot follow at once.
      loadingFrames = 2;
    };
    Hooks().loading.ReLoadScene = [this](LoadingScreenType screen, const std::string& text, bool emotion, bool skin) {
      calls.push_back("ReLoadScene " + EnumNameString(screen) + " " + text + (emotion ? " emotion" : "") +
                      (skin ? " skin" : ""));
      loadingFrames = 2;
    };
    // A load lasts until the end of the next frame.
    game->Engine().AddFrameStep([this] {
      if (loadingFrames > 0) --loadingFrames;
    });
    system->OnGameTimeChanged.Connect([this] {
      visited.push_back(system->GetCurrentGameTime());
      // The frame number lets a test measure the distance between two changes.
      changeFrames.push_back(game->Engine().FrameCount());
      // The player record is saved before listeners hear of the change.
      const auto saved = Saves().LoadPlayerData();
      // Once false it stays false, so a single late save anywhere in a test is caught at its end.
      savedBeforeNotice = savedBeforeNotice && saved.CurrentGameTime == system->GetCurrentGameTime();
    });
  }

  // Sets the phase in the record directly: no hook runs, no listener hears of it and PhaseBeganAt
  // stays as it was.
  void At(GameTime phase, const std::string& clock) {
    system->playerData.CurrentGameTime = phase;
    SetClock(clock);
  }

  // With these values every gate is open; only the tutorial still has to end.
  bool inEvent = false, inRegister = false, inDialogue = false, tutorialEnded = false;
  int loadingFrames = 0;
  int critical = 0;
  bool savedBeforeNotice = true;
  std::vector<std::string> calls;
  std::vector<GameTime> visited;
  std::vector<std::uint64_t> changeFrames;
};

// Tries the last second before 13:00 and then 13:00 itself, so the limit belongs to the afternoon.
TEST_F(PhaseWalk, MorningEndWaitsForOnePm) {
  At(GameTime::MorningEnd, "2026-01-05T12:59:59");
  system->ToNextGameTime(false);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::MorningEnd);
  SetClock("2026-01-05T13:00:00");
  system->ToNextGameTime(false);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::AfternoonStart);
  EXPECT_TRUE(savedBeforeNotice);
}

TEST_F(PhaseWalk, EveningEndBecomesANewMorningAtSix) {
  system->AddNewCharacter(SceneId::Home, CharacterSkinId::TumoFat, 2, 2);
  system->playerData.Characters[0].Age = 4;
  At(GameTime::EveningEnd, "2026-01-06T03:00:00");
  system->ToNextGameTime(false);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::EveningEnd);
  EXPECT_EQ(system->GetGameDay(), 1);

  SetClock("2026-01-06T06:00:00");
  // Clears the mark first, so that finding it set afterwards proves the new morning did it.
  system->ToggleNewDiary(false);
  system->ToNextGameTime(false);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::MorningStart);
  EXPECT_EQ(system->GetGameDay(), 2);
  // The diary shows an age one higher than the stored one: the first character goes from 4 to 5
  // and its entry says 6, the second is at 1 and its entry says 2.
  const std::string ages[] = {"6", "2"};
  for (int i = 0; i < 2; ++i) {
    const CharacterPresistentData& c = system->playerData.Characters[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.Age, i == 0 ? 5 : 1);
    EXPECT_EQ(c.DiaryDatas.back().Key, "character_diary_day");
    EXPECT_EQ(c.DiaryDatas.back().Parameters, std::vector<std::string>{ages[i]});
  }
  EXPECT_TRUE(system->IsNewDiary());
  EXPECT_EQ(Saves().LoadPlayerData().GameDay, 2);
}

TEST_F(PhaseWalk, AReturnDaysLaterWalksOnePhasePerLoadAndKeepsTheDay) {
  At(GameTime::MorningEnd, "2026-01-05T09:00:00");
  system->initGame();
  // At 09:00 the morning still fits the clock, so these frames must change nothing; later changes
  // then come from the new time alone.
  Frames(3);
  ASSERT_TRUE(visited.empty());

  SetClock("2026-01-08T20:00:00");
  Frames(30);
  const std::vector<GameTime> expected = {GameTime::AfternoonStart, GameTime::AfternoonEnd, GameTime::EveningStart,
                                          GameTime::EveningEnd};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::EveningEnd);
  // The walk ends in the evening without entering a morning. The mornings missed while away are
  // not made up, so the day stays at 1.
  EXPECT_EQ(system->GetGameDay(), 1);
  // Each step waited for the previous phase's scene load.
  ASSERT_EQ(changeFrames.size(), 4u);
  // The load hook holds the gate for two frames, so two changes are at least two frames apart.
  for (std::size_t i = 1; i < changeFrames.size(); ++i) EXPECT_GT(changeFrames[i], changeFrames[i - 1] + 1);
}

// The day keeps to the clock: a phase never runs ahead of it, whether the
// tutorial ends in the morning, the player comes back after a while or the
// device clock is turned back and forth. Each row starts in a phase that began
// at a given moment (none: a save from before the moment was kept), then sets
// the clock step by step; a step names the phases the game walked through.
struct ClockStep {
  // `walked` lists the phases entered after the clock is set to `at`; an empty list means that the
  // phase must hold. `day` is the game day expected once they are done.
  const char* at;
  std::vector<GameTime> walked;
  int day;
};

struct ClockRow {
  const char* name;
  GameTime phase;
  const char* began;  // local time the phase began; null: never recorded
  std::vector<ClockStep> steps;
};

// GoogleTest finds this by argument lookup and prints the name of the row in place of its raw
// bytes. It has to stay in the namespace of ClockRow.
void PrintTo(const ClockRow& row, std::ostream* os) { *os << row.name; }

constexpr GameTime MS = GameTime::MorningStart, ME = GameTime::MorningEnd, AS = GameTime::AfternoonStart,
                   AE = GameTime::AfternoonEnd, ES = GameTime::EveningStart, EE = GameTime::EveningEnd;

// The tutorial ends at `at` on 2026-01-05 in the morning or the early afternoon.
ClockRow TutorialEndsBeforeTheEvening(const char* name, const char* at) {
  // The end of the tutorial leads to the afternoon whatever the clock says. At 07:00 that is ahead
  // of it, so 13:00 passes without a change and the phase holds until 18:00. The day goes up at
  // 06:00 the next morning and not before.
  return {name,
          GameTime::Tutorial,
          nullptr,
          {{at, {AS, AE}, 1},
           {"2026-01-05T17:59:59", {}, 1},
           {"2026-01-05T18:00:00", {ES, EE}, 1},
           {"2026-01-06T05:59:59", {}, 1},
           {"2026-01-06T06:00:00", {MS, ME}, 2}}};
}

// The tutorial ends at `at` in the evening of 2026-01-05 (or the night after it).
ClockRow TutorialEndsInTheEvening(const char* name, const char* at) {
  // The evening is already due when the tutorial ends, so all four phases follow in one step. At
  // 03:00 in the night it is still day 1, and 06:00 only three hours later begins day 2.
  return {name,
          GameTime::Tutorial,
          nullptr,
          {{at, {AS, AE, ES, EE}, 1}, {"2026-01-06T05:59:59", {}, 1}, {"2026-01-06T06:00:00", {MS, ME}, 2}}};
}

// The device clock set from the afternoon back to the morning and forward again, ten times.
ClockRow ClockSwitchedInTheAfternoon() {
  ClockRow row{"ClockSwitchedBetweenAfternoonAndMorning", AE, "2026-01-05T14:00:00", {}};
  // Going back must not undo the afternoon, and coming forward again must not enter it twice.
  // After twenty such steps 18:00 still brings the evening exactly once.
  for (int i = 0; i < 10; ++i) {
    row.steps.push_back({"2026-01-05T09:00:00", {}, 1});
    row.steps.push_back({"2026-01-05T14:00:00", {}, 1});
  }
  row.steps.push_back({"2026-01-05T18:00:00", {ES, EE}, 1});
  return row;
}

std::vector<ClockRow> ClockRows() {
  // What is due depends on the starts passed since the phase began. From 14:00 to 08:00 the next
  // day these are 18:00 and 06:00, so both parts are walked and the day goes up by one. An evening
  // begun at 23:00 and then set back to 10:00 ignores the 18:00 of that same day, which lies
  // before its beginning, and waits for 06:00 on the next.
  return {
      TutorialEndsBeforeTheEvening("TutorialEndsAtSeven", "2026-01-05T07:00:00"),
      TutorialEndsBeforeTheEvening("TutorialEndsBeforeNoon", "2026-01-05T11:38:00"),
      TutorialEndsBeforeTheEvening("TutorialEndsAtTwo", "2026-01-05T14:00:00"),
      TutorialEndsInTheEvening("TutorialEndsAtHalfPastSeven", "2026-01-05T19:30:00"),
      TutorialEndsInTheEvening("TutorialEndsBeforeMidnight", "2026-01-05T23:50:00"),
      TutorialEndsInTheEvening("TutorialEndsInTheNight", "2026-01-06T03:00:00"),
      {"MorningEndWaitsForOnePm", ME, "2026-01-05T09:00:00",
       {{"2026-01-05T12:59:59", {}, 1}, {"2026-01-05T13:00:00", {AS, AE}, 1}}},
      {"EveningEndWaitsForSix", EE, "2026-01-05T19:00:00",
       {{"2026-01-06T03:00:00", {}, 1}, {"2026-01-06T06:00:00", {MS, ME}, 2}}},
      {"BackThreeDaysLaterAtEight", ME, "2026-01-05T09:00:00", {{"2026-01-08T20:00:00", {AS, AE, ES, EE}, 1}}},
      {"BackTheNextMorning", AE, "2026-01-05T14:00:00", {{"2026-01-06T08:00:00", {ES, EE, MS, ME}, 2}}},
      ClockSwitchedInTheAfternoon(),
      {"ClockSetBackInTheEvening", EE, "2026-01-05T23:00:00",
       {{"2026-01-05T10:00:00", {}, 1},
        {"2026-01-05T18:00:00", {}, 1},
        {"2026-01-06T05:59:59", {}, 1},
        {"2026-01-06T06:00:00", {MS, ME}, 2}}},
      // Without the moment the phase began long ago: the clock alone decides, once.
      {"ASaveWithoutTheMoment", AE, nullptr,
       {{"2026-01-05T09:00:00", {ES, EE, MS, ME}, 2},
        {"2026-01-05T12:59:59", {}, 2},
        {"2026-01-05T13:00:00", {AS, AE}, 2}}},
  };
}

// Each row runs in a fixture of its own, so clock, record and call list do not carry over from one
// row to the next.
class PhaseClock : public PhaseWalk, public ::testing::WithParamInterface<ClockRow> {};

TEST_P(PhaseClock, ThePhasesKeepToTheClock) {
  const ClockRow& row = GetParam();
  system->playerData.CurrentGameTime = row.phase;
  // 0 stands for a moment that was never recorded. The first 18:00 after it is long past, so that
  // row leaves the afternoon at once although the clock shows 09:00.
  system->playerData.PhaseBeganAt = row.began ? *engine::SettableClock::ParseLocalTime(row.began) : 0;
  tutorialEnded = true;
  // initGame is not called here, so the state it would meet is put in place by hand before any
  // frame runs.
  system->started = true;
  for (const ClockStep& step : row.steps) {
    // Without this, the phases of earlier steps would count towards this one.
    visited.clear();
    SetClock(step.at);
    // The longest walk has four phases, each held by a load of two frames. Forty frames leave
    // plenty over, in which a change too many would show up.
    Frames(40);
    EXPECT_EQ(visited, step.walked) << step.at;
    EXPECT_EQ(system->GetGameDay(), step.day) << step.at;
  }
  // The moment is kept with the player record.
  EXPECT_EQ(Saves().LoadPlayerData().PhaseBeganAt, system->playerData.PhaseBeganAt);
}

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, PhaseClock, ::testing::ValuesIn(ClockRows()),
                         [](const ::testing::TestParamInfo<ClockRow>& info) { return std::string(info.param.name); });

TEST_F(PhaseWalk, GatesHoldThePhase) {
  struct Case {
    const char* gate;
    bool* flag;
    int criticalCount;
  } cases[] = {
      {"event running", &inEvent, 0},     {"event registering", &inRegister, 0}, {"dialogue open", &inDialogue, 0},
      {"critical or waiting", nullptr, 1}, {"negative count", nullptr, -1},
  };
  for (const auto& c : cases) {
    // At 19:00 the afternoon is over and the phase is due to change, so only the gate under test
    // can hold it.
    At(GameTime::AfternoonStart, "2026-01-05T19:00:00");
    if (c.flag) *c.flag = true;
    // Any count other than 0 holds the phase, -1 included.
    critical = c.criticalCount;
    system->ToNextGameTime(false);
    EXPECT_EQ(system->GetCurrentGameTime(), GameTime::AfternoonStart) << c.gate;
    // Opens the gate again, or the next case could pass because of this one.
    if (c.flag) *c.flag = false;
    critical = 0;
  }
  // No frame runs here, so the count does not go down by itself and has to be cleared by hand.
  loadingFrames = 5;
  system->ToNextGameTime(false);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::AfternoonStart) << "loading";
  loadingFrames = 0;
  system->ToNextGameTime(false);
  // One call moves one phase, although the clock is already well into the evening.
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::AfternoonEnd);
  EXPECT_EQ(visited.size(), 1u);
}

TEST_F(PhaseWalk, ANewSaveGoesThroughTheTutorialToTheAfternoon) {
  SetClock("2026-01-05T08:00:00");
  system->initGame();
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::Tutorial);
  EXPECT_TRUE(logs.Contains("Game Day: 1"));
  EXPECT_TRUE(logs.Contains("Language: English"));
  Frames(10);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::Tutorial);
  // Drops the calls made while entering the tutorial, so that the front of the list is the first
  // one made after its end.
  calls.clear();
  tutorialEnded = true;
  // One frame is enough for one phase; the load it starts keeps the next from following. The phase
  // is the afternoon even though the clock shows 08:00.
  Frames(1);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::AfternoonStart);
  ASSERT_FALSE(calls.empty());
  // Waiting events are dropped before the new phase registers its own; the other way round would
  // remove those as well.
  EXPECT_EQ(calls.front(), "RemoveAllWaitingEvent");
}

// A Start phase cleans up, resets the ads mark and shows a transition text, while an End phase and
// the tutorial only reload behind no screen. Without a load the sequence ends after the music. The
// double blank in "None  skin" is the empty text between its two separators, so it must stay.
TEST_F(PhaseWalk, APhaseChangeCallsTheServicesInOrder) {
  struct Case {
    GameTime next;
    bool withoutLoad;
    std::vector<std::string> expected;
  } cases[] = {
      {GameTime::EveningStart,
       false,
       {"LogGameTime EveningStart 1", "RefreshEventAtTime EveningStart", "PlayMusic bgm_evening", "CleanAutoDisable",
        "SetAdsPlayed false", "LoadScene Home Normal scene_transit_to_evening emotion skin"}},
      {GameTime::AfternoonStart,
       false,
       {"LogGameTime AfternoonStart 1", "RefreshEventAtTime AfternoonStart", "PlayMusic bgm_afternoon",
        "CleanAutoDisable", "SetAdsPlayed false", "ReLoadScene Normal scene_transit_to_afternoon emotion skin"}},
      {GameTime::MorningStart,
       false,
       {"LogGameTime MorningStart 2", "RefreshEventAtTime MorningStart day 2", "PlayMusic bgm_morning", "CleanAutoDisable",
        "SetAdsPlayed false", "LoadScene Home Normal scene_transit_to_morning emotion skin"}},
      {GameTime::MorningEnd,
       false,
       {"LogGameTime MorningEnd 1", "RefreshEventAtTime MorningEnd", "PlayMusic bgm_morning", "ReLoadScene None  skin"}},
      {GameTime::Tutorial, false, {"LogGameTime Tutorial 1", "RefreshEventAtTime Tutorial", "PlayMusic bgm_morning",
                                   "ReLoadScene None  skin"}},
      {GameTime::EveningStart, true, {"LogGameTime EveningStart 1", "RefreshEventAtTime EveningStart", "PlayMusic bgm_evening"}},
  };
  for (const auto& c : cases) {
    // The morning case raises the day to 2, which would show in the log lines of the cases after
    // it. That line already says 2 because the day goes up before the services are called.
    system->playerData.GameDay = 1;
    calls.clear();
    system->ChangeGameTime(c.next, c.withoutLoad);
    EXPECT_EQ(calls, c.expected) << EnumName(c.next);
  }
  EXPECT_TRUE(savedBeforeNotice);
  EXPECT_EQ(visited.size(), std::size(cases));
}

// The running event, the critical count and the clock at 10:00 would each hold a normal step. From
// the tutorial the phase stays the same, but listeners are still told.
TEST_F(PhaseWalk, ForceNextIgnoresEveryGate) {
  inEvent = true;
  critical = 3;
  struct Case {
    GameTime from, to;
  } cases[] = {
      {GameTime::None, GameTime::MorningStart},         {GameTime::MorningStart, GameTime::MorningEnd},
      {GameTime::MorningEnd, GameTime::AfternoonStart}, {GameTime::AfternoonEnd, GameTime::EveningStart},
      {GameTime::EveningEnd, GameTime::MorningStart},   {GameTime::Tutorial, GameTime::Tutorial},
  };
  for (const auto& c : cases) {
    At(c.from, "2026-01-05T10:00:00");
    const std::size_t before = visited.size();
    system->ForceNextGameTime();
    EXPECT_EQ(system->GetCurrentGameTime(), c.to) << EnumName(c.from);
    EXPECT_EQ(visited.size(), before + 1) << "a change is announced even to the same phase";
  }
  // Two of the moves entered a morning: two new days.
  EXPECT_EQ(system->GetGameDay(), 3);
}

TEST_F(PhaseWalk, DailyGoldForEachFriend) {
  struct Case {
    bool boy, girl;
    int gold;
  } cases[] = {{false, false, 0}, {true, false, 100}, {false, true, 100}, {true, true, 200}};
  for (const auto& c : cases) {
    Hooks().store.GetProductPurchased = [&](const std::string& id) {
      return (id == "kq_friend_boy" && c.boy) || (id == "kq_friend_girl" && c.girl);
    };
    // Removes the gold of the case before, so the amount read below is one day's gift: 100 for
    // each friend bought, 200 for both.
    system->playerData.Resources.erase("gold");
    system->TryGoNextDay();
    EXPECT_EQ(system->GetResource("gold"), c.gold);
  }
}

TEST_F(PhaseWalk, PauseResumeAndQuitRecordTimeAndSaveEverything) {
  const std::int64_t first = system->playerData.FirstTimeOpenGameTime;
  Saves().OnCleanSave();
  game->Engine().TestClock()->Set(first + 777);
  system->CountDialogue("D_1");
  game->Engine().Pause();
  EXPECT_TRUE(logs.Contains("Running OnApplicationPause"));
  auto saved = Saves().LoadPlayerData();
  // The total is taken from the clock at the pause, 777 seconds after the first start, although no
  // frame ran in between.
  EXPECT_EQ(saved.TotalPlayedSeconds, 777);
  EXPECT_EQ(saved.LastTimeOpenGame, first + 777);
  EXPECT_EQ(Saves().LoadDialogueExtraDatas().dialogueCount.at("D_1"), 1);

  game->Engine().TestClock()->Set(first + 900);
  game->Engine().Resume();
  // Resuming runs the same handler as pausing, so the message appears a second time and the record
  // is saved again with the new total of 900.
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Running OnApplicationPause"), 2);
  EXPECT_EQ(Saves().LoadPlayerData().TotalPlayedSeconds, 900);

  game->Engine().TestClock()->Set(first + 1000);
  game->Engine().Quit();
  EXPECT_TRUE(logs.Contains("Running OnApplicationQuit"));
  // Quitting saves as well, with its own log line, so time since the last resume is not lost.
  EXPECT_EQ(Saves().LoadPlayerData().LastTimeOpenGame, first + 1000);
}

}  // namespace
