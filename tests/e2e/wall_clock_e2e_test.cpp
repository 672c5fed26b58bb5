#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_tumo.h"

// The clocks on the walls of Home and School and on the plaza's tower show
// the device's time: the hands the Driver reads as drawn, at a few times of
// the day, and a minute later once the clock has passed the minute.

namespace {

using nlohmann::json;

struct ClockCase {
  const char* time;   // the device's local time at start
  const char* phase;  // the phase stored, the one the clock is in
  float hourAngle, minuteAngle;
  const char* shows;
};

// The clocks of the scene answer, by id.
json ClocksOf(const json& scene) {
  json byId = json::object();
  if (scene.contains("clocks"))
    for (const json& c : scene["clocks"]) byId[c["id"].get<std::string>()] = c;
  return byId;
}

void ExpectShows(const json& clock, float hourAngle, float minuteAngle, const std::string& shows) {
  ASSERT_TRUE(clock.is_object());
  EXPECT_TRUE(clock["visible"]);
  EXPECT_NEAR(clock["hourAngle"].get<float>(), hourAngle, 0.01f);
  EXPECT_NEAR(clock["minuteAngle"].get<float>(), minuteAngle, 0.01f);
  EXPECT_EQ(clock["shows"], shows);
}

TEST(WallClockE2E, EveryClockInTownShowsTheDevicesTime) {
  const std::vector<ClockCase> cases{
      {"07:00", "MorningEnd", 210, 0, "7:00"},
      {"11:31", "MorningEnd", 345.5f, 186, "11:31"},
      {"14:45", "AfternoonEnd", 82.5f, 270, "2:45"},
      {"23:59", "EveningEnd", 359.5f, 354, "11:59"},
  };
  const std::vector<std::pair<std::string, std::string>> clocks{
      {"Home", "homeClock"}, {"School", "schoolClock"}, {"Plaza", "plazaClock"}};
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.time);
    std::vector<std::string> lines{R"({"cmd":"tutorial","skip":true})",
                                   std::string(R"({"cmd":"phase","set":")") + c.phase + R"("})",
                                   R"({"cmd":"frames","n":180})"};
    for (const auto& [scene, id] : clocks) {
      lines.push_back(R"({"cmd":"load","scene":")" + scene + R"(","screen":"None"})");
      lines.push_back(R"({"cmd":"frames","n":40})");
      lines.push_back(R"({"cmd":"scene"})");
    }
    const TumoRun run = RunTumo(lines, std::string("--seed 3 --clock 2026-03-02T") + c.time + ":00");
    ASSERT_EQ(run.answers.size(), lines.size());
    for (std::size_t i = 0; i < clocks.size(); ++i) {
      const json& scene = run.answers[5 + 3 * i];
      SCOPED_TRACE(clocks[i].first);
      ASSERT_EQ(scene["id"], clocks[i].first);
      ASSERT_EQ(scene["clocks"].size(), 1u);
      ExpectShows(ClocksOf(scene)[clocks[i].second], c.hourAngle, c.minuteAngle, c.shows);
    }
  }
}

// The hands stay on their minute while its seconds run and move on with the next one.
TEST(WallClockE2E, TheHandsMoveOnWhenTheMinuteTurns) {
  const TumoRun run = RunTumoPastTutorial(
      {
          R"({"cmd":"clock","at":"2026-03-02T09:14:58"})",
          R"({"cmd":"frames","n":60})",
          R"({"cmd":"scene"})",
          R"({"cmd":"frames","n":90})",
          R"({"cmd":"scene"})",
      },
      "--clock 2026-03-02T09:00:00");
  ASSERT_EQ(run.answers.size(), 5u);
  const json before = ClocksOf(run.answers[2])["homeClock"], after = ClocksOf(run.answers[4])["homeClock"];
  ExpectShows(before, 277, 84, "9:14");
  ExpectShows(after, 277.5f, 90, "9:15");
}

}  // namespace
