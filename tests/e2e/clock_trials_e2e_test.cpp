#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"
#include "e2e/trial_game.h"
#include "tumo_build_paths.h"

// Clock trials: a game on a table without critical events (so only the clock
// moves the day on) has its device clock turned back and forth, across a
// daylight-saving change of Europe/London and while a waiting event runs. In
// every case: nothing crashes or logs an error, the game day never goes
// back, no wait log shows a negative time, the waiting event's effect runs
// once, and once the clock is right again a day of real time brings the
// next game day (no phase stays stuck).

namespace {

using nlohmann::json;
using engine::SettableClock;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr int kWaitSeconds = 600;
const char* const kWait = "wait[clockTrial][600][s[Home]:so[oven]][characterChangeIq[1]][0]";

std::int64_t Local(const char* text) { return *SettableClock::ParseLocalTime(text); }
std::string Text(std::int64_t local) { return SettableClock::FormatLocalTime(local); }

// The build's assets with an event table of one event, never critical, in every phase.
const std::string& ClockAssets() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    const fs::path assets = TempPath("clock-assets");
    fs::remove_all(assets);
    fs::copy(TUMO_TEST_ASSETS, assets, fs::copy_options::recursive);
    std::ofstream(assets / "tables" / "events.csv")
        << "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,TriggerChance,"
           "Priority,Repeatable,IsAuto,LockByDefault\n"
           "clock_bed,ms|me|as|ae|es|ee,s[Home]:so[bed],changeResource[energy][1],0,0,,100,0,1,0,0\n";
    const fs::path tool = fs::path(TUMO_BINARY).parent_path() / "tumo-content";
    const std::string command = tool.string() + " build " + assets.string() + " " + assets.string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? assets.string() : std::string();
  }();
  return dir;
}

struct ClockCase {
  const char* name;
  const char* zone;   // TZ of the game
  const char* start;  // local time of the first start
  std::int64_t jump;  // seconds the clock is moved, after a few minutes of play
  bool withWait;      // a waiting event runs when the clock jumps
  int frames;         // frames of one second played after the jump, before the clock is right again
};

const ClockCase kCases[] = {
    {"BackADay", "UTC", "2026-06-02T08:00:00", -kDay, false, 60},
    {"BackAnHour", "UTC", "2026-06-01T13:30:00", -kHour, false, 60},
    {"BackAYear", "UTC", "2026-06-01T08:00:00", -365 * kDay, false, 60},
    {"ForwardAYear", "UTC", "2026-06-01T08:00:00", 365 * kDay, false, 120},
    {"BeforeTheFirstStart", "UTC", "2026-06-01T08:00:00", -2 * kHour, false, 60},
    // Summer time starts at 01:00 GMT: the local clock goes from 00:59:59 to 02:00:00.
    {"SkippedHourInLondon", "Europe/London", "2026-03-29T00:50:00", 0, true, 1800},
    // Summer time ends at 01:00 GMT: 01:00-01:59 comes twice.
    {"RepeatedHourInLondon", "Europe/London", "2026-10-25T01:20:00", 0, true, 5400},
    {"BackADayWhileWaiting", "UTC", "2026-06-01T08:00:00", -kDay, true, 60},
    {"ForwardADayWhileWaiting", "UTC", "2026-06-01T08:00:00", kDay, true, 60},
    {"BackAnHourWhileWaitingInLondon", "Europe/London", "2026-10-25T01:55:00", -kHour, true, 60},
};

// One game of a case, watched after every step.
class ClockWatch {
 public:
  ClockWatch(const ClockCase& c, const std::string& save)
      : c_(c), game_("--assets " + ClockAssets() + " --clock " + c.start + " --seed 5 --save " + save, "",
                     std::string("TZ=") + c.zone) {}

  json Cmd(const json& command) {
    json answer = game_(command);
    if (answer["ok"] != true) faults_.push_back(command.dump() + " answered " + answer.dump());
    return answer;
  }

  // Runs frames of `dt` seconds a few at a time, checking the invariants between.
  void Play(int frames, double dt) {
    for (int done = 0; done < frames && faults_.empty(); done += 10) {
      Cmd({{"cmd", "frames"}, {"n", std::min(10, frames - done)}, {"dt", dt}});
      Check();
    }
  }

  void Check() {
    const json state = Cmd({{"cmd", "state"}});
    const int day = state.value("gameDay", 0);
    if (day < lastDay_) faults_.push_back("the game day went back from " + std::to_string(lastDay_) + " to " + std::to_string(day));
    lastDay_ = std::max(lastDay_, day);
    for (const json& object : Cmd({{"cmd", "scene"}}).value("objects", json::array()))
      if (object["waitLog"].is_array())
        for (const json& line : object["waitLog"])
          if (line.is_string() && line.get<std::string>().find('-') != std::string::npos)
            faults_.push_back("a wait log shows " + object["waitLog"].dump());
    // A player reads what pops up (the greeting of a new part of the day) and taps on.
    if (Cmd({{"cmd", "popup"}})["open"] == true) Cmd({{"cmd", "tap"}, {"x", 540}, {"y", 120}});
    const json events = Cmd({{"cmd", "events"}});
    // A finished note is tapped by its waiting id (a note of another scene is not found, and waits).
    if (const json finished = events.value("finished", json::array()); !finished.empty()) {
      Cmd({{"cmd", "tapNode"}, {"name", finished[0]["WaitingId"]}});
      Cmd({{"cmd", "frames"}, {"n", 2}});
    }
    Drain();
  }

  void Drain() {
    static const std::regex expired("WaitingManager: WaitingEvent(\\S+) expired");
    for (const json& line : Cmd({{"cmd", "log"}}).value("lines", json::array())) {
      const std::string text = line["text"];
      if (line["level"] == "error") faults_.push_back("error logged: " + text);
      std::smatch m;
      if (std::regex_search(text, m, expired)) ++expired_[m[1]];
    }
  }

  int Iq() { return Cmd({{"cmd", "state"}})["player"]["Characters"][0].value("Intelligent", -1); }

  const ClockCase& c_;
  TumoSession game_;
  std::vector<std::string> faults_;
  std::map<std::string, int> expired_;
  int lastDay_ = 0;
};

class ClockTrials : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTrials, TheDayCycleSurvivesTheClock) {
  const ClockCase& c = GetParam();
  ASSERT_FALSE(ClockAssets().empty()) << "the content tool could not build the clock trials' table";
  ClockWatch watch(c, FreshSavePath(std::string("clock-") + c.name));
  // A save past its tutorial (the day cycle waits while the tutorial runs), in the part of the day the clock is in.
  for (const std::string& line : kPastTutorial) watch.Cmd(json::parse(line));
  watch.Cmd({{"cmd", "frames"}, {"n", kStartFrames}});
  const std::int64_t start = Local(c.start);
  const std::int64_t hourOfDay = start % kDay / kHour;
  const char* phase = hourOfDay >= 6 && hourOfDay < 13 ? "MorningStart" : hourOfDay >= 13 && hourOfDay < 18 ? "AfternoonStart" : "EveningStart";
  watch.Cmd({{"cmd", "phase"}, {"set", phase}});
  watch.Cmd({{"cmd", "refresh"}, {"time", phase}});
  watch.Cmd({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
  watch.Play(30, 1);
  const int iqBefore = watch.Iq();
  if (c.withWait) {
    watch.Cmd({{"cmd", "effect"}, {"text", kWait}});
    watch.Play(60, 1);
  }
  // The jump, then play on the wrong clock (each frame a second).
  const std::int64_t before = watch.Cmd({{"cmd", "clock"}})["now"].get<std::int64_t>();
  const std::int64_t localBefore = start + (before - watch.Cmd({{"cmd", "clock"}})["now"].get<std::int64_t>()) + 90;
  if (c.jump != 0) watch.Cmd({{"cmd", "clock"}, {"at", Text(localBefore + c.jump)}});
  watch.Play(c.frames, 1);
  // A pause and a resume save with the clock as it is.
  watch.Cmd({{"cmd", "pause"}});
  watch.Cmd({{"cmd", "resume"}});
  const json played = watch.Cmd({{"cmd", "state"}})["player"];
  EXPECT_GE(played.value("TotalPlayedSeconds", -1), 0) << c.name << ": " << played.dump();

  // The clock right again, and a day of real time in steps of a quarter hour.
  const std::int64_t sane = std::max(localBefore + c.frames, Local(c.start) + c.frames);
  watch.Cmd({{"cmd", "clock"}, {"at", Text(sane)}});
  watch.Play(10, 1);
  const int dayWhenSane = watch.Cmd({{"cmd", "state"}})["gameDay"];
  for (std::int64_t t = sane; t < sane + kDay + kHour && watch.faults_.empty(); t += kHour / 4) {
    watch.Cmd({{"cmd", "clock"}, {"at", Text(t)}});
    watch.Play(20, 1);
  }
  const json end = watch.Cmd({{"cmd", "state"}});
  EXPECT_GT(end["gameDay"].get<int>(), dayWhenSane) << c.name << ": the day cycle is stuck at " << end["phase"];
  if (c.withWait) {
    EXPECT_EQ(watch.expired_["waiting_clockTrial"], 1) << c.name;
    EXPECT_EQ(watch.Iq(), iqBefore + 1) << c.name << ": the waiting event's effect ran " << watch.Iq() - iqBefore << " times";
    EXPECT_TRUE(watch.Cmd({{"cmd", "events"}})["waiting"].empty()) << c.name;
  }
  for (const std::string& fault : watch.faults_) ADD_FAILURE() << c.name << ": " << fault;
  EXPECT_EQ(watch.game_.Close(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTrials, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// The end of the tutorial on the trials' table, where only the clock moves the
// day on: whatever the hour, the first afternoon lasts until 18:00 and the
// second day begins at the next 06:00. A step sets the clock (null: the moment
// the tutorial ended), plays a minute and reads the phase and the day.
struct TutorialEndStep {
  const char* at;
  const char* phase;
  int day;
};

struct TutorialEndCase {
  const char* name;
  const char* end;
  std::vector<TutorialEndStep> steps;
};

void PrintTo(const TutorialEndCase& c, std::ostream* os) { *os << c.name; }

const std::vector<TutorialEndStep> kEndsBeforeTheEvening = {
    {nullptr, "AfternoonEnd", 1},
    {"2026-06-01T17:58:30", "AfternoonEnd", 1},
    {"2026-06-01T18:00:00", "EveningEnd", 1},
    {"2026-06-02T05:58:30", "EveningEnd", 1},
    {"2026-06-02T06:00:00", "MorningEnd", 2},
};
const std::vector<TutorialEndStep> kEndsInTheEvening = {
    {nullptr, "EveningEnd", 1},
    {"2026-06-02T05:58:30", "EveningEnd", 1},
    {"2026-06-02T06:00:00", "MorningEnd", 2},
};

const TutorialEndCase kTutorialEnds[] = {
    {"AtSeven", "2026-06-01T07:00:00", kEndsBeforeTheEvening},
    {"BeforeNoon", "2026-06-01T11:38:00", kEndsBeforeTheEvening},
    {"AtTwo", "2026-06-01T14:00:00", kEndsBeforeTheEvening},
    {"AtHalfPastSeven", "2026-06-01T19:30:00", kEndsInTheEvening},
    {"BeforeMidnight", "2026-06-01T23:50:00", kEndsInTheEvening},
};

class TutorialEnds : public ::testing::TestWithParam<TutorialEndCase> {};

TEST_P(TutorialEnds, TheFirstAfternoonKeepsToTheClock) {
  const TutorialEndCase& t = GetParam();
  ASSERT_FALSE(ClockAssets().empty()) << "the content tool could not build the clock trials' table";
  const ClockCase c{t.name, "UTC", t.end, 0, false, 0};
  ClockWatch watch(c, FreshSavePath(std::string("tutorial-end-") + t.name));
  watch.Cmd({{"cmd", "tutorial"}, {"skip", true}});
  watch.Cmd({{"cmd", "frames"}, {"n", kStartFrames}});
  for (const TutorialEndStep& step : t.steps) {
    if (step.at) watch.Cmd({{"cmd", "clock"}, {"at", step.at}});
    watch.Play(60, 1);
    const json state = watch.Cmd({{"cmd", "state"}});
    const std::string when = step.at ? step.at : t.end;
    EXPECT_EQ(state.value("phase", ""), step.phase) << t.name << " at " << when;
    EXPECT_EQ(state.value("gameDay", 0), step.day) << t.name << " at " << when;
  }
  for (const std::string& fault : watch.faults_) ADD_FAILURE() << t.name << ": " << fault;
  EXPECT_EQ(watch.game_.Close(), 0) << t.name;
}

INSTANTIATE_TEST_SUITE_P(Hours, TutorialEnds, ::testing::ValuesIn(kTutorialEnds),
                         [](const ::testing::TestParamInfo<TutorialEndCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The game's clock reads local time through TZ: the instants of two local
// times across a daylight-saving change lie an hour nearer (spring) or
// further (autumn) apart than their wall times.
TEST(ClockTrialsZone, TheGamesClockFollowsTheTimeZone) {
  const struct {
    const char* zone;
    const char* from;
    const char* to;
    std::int64_t seconds;  // Unix seconds from `from` to `to`
  } cases[] = {
      {"Europe/London", "2026-03-29T00:59:00", "2026-03-29T02:00:00", 60},
      {"Europe/London", "2026-10-25T00:59:00", "2026-10-25T02:00:00", 2 * kHour + 60},
      {"Europe/London", "2026-06-01T00:59:00", "2026-06-01T02:00:00", kHour + 60},
      {"UTC", "2026-03-29T00:59:00", "2026-03-29T02:00:00", kHour + 60},
  };
  for (const auto& c : cases) {
    TumoSession game("--clock 2026-06-01T08:00:00", "", std::string("TZ=") + c.zone);
    const json from = game({{"cmd", "clock"}, {"at", c.from}});
    const json to = game({{"cmd", "clock"}, {"at", c.to}});
    ASSERT_TRUE(from["ok"] == true && to["ok"] == true) << c.zone << " " << c.from;
    EXPECT_EQ(to["now"].get<std::int64_t>() - from["now"].get<std::int64_t>(), c.seconds) << c.zone << " " << c.from;
  }
}

}  // namespace
