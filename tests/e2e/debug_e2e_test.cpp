#include <gtest/gtest.h>

#include <string>

#include "e2e/run_tumo.h"

using nlohmann::json;

// The read-out through the game binary: hidden at the start, shown by "debug",
// its lines the values the other commands report, hidden again by F1.
TEST(DebugE2E, DebugShowsFiveLinesAndF1HidesThem) {
  const TumoRun run = RunTumoAfterStart({
      R"({"cmd":"debug"})",
      R"({"cmd":"debug","show":true})",
      R"({"cmd":"state"})",
      R"({"cmd":"events"})",
      R"({"cmd":"key","name":"F1"})",
      R"({"cmd":"debug"})",
      R"({"cmd":"debug","show":"yes"})",
      R"({"cmd":"key","name":"F1"})",
      R"({"cmd":"debug"})",
  }, "--seed 3");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 9u);
  EXPECT_EQ(run.answers[0], json({{"ok", true}, {"shown", false}, {"lines", json::array()}}));

  const json& shown = run.answers[1];
  ASSERT_EQ(shown["ok"], true);
  EXPECT_EQ(shown["shown"], true);
  ASSERT_EQ(shown["lines"].size(), 5u);
  const json& state = run.answers[2];
  const json& events = run.answers[3];
  EXPECT_EQ(shown["lines"][0], "Avaliable Event Count(Global): " + std::to_string(events["registry"]["events"].size()));
  EXPECT_EQ(shown["lines"][1], "Critical Event Count(Global): " + std::to_string(events["critical"].get<int>()));
  EXPECT_EQ(shown["lines"][2], "GameTime: " + state["phase"].get<std::string>());
  EXPECT_EQ(shown["lines"][4], "GameDay: " + std::to_string(state["gameDay"].get<int>()));
  // The seconds since the first start of this fresh save: the start's three
  // seconds of frames, give or take one.
  const std::string seconds = shown["lines"][3].get<std::string>();
  ASSERT_EQ(seconds.rfind("TotalGameSecond: ", 0), 0u) << seconds;
  EXPECT_LE(std::stoi(seconds.substr(17)), 4);

  EXPECT_EQ(run.answers[4], json({{"ok", true}}));
  EXPECT_EQ(run.answers[5]["shown"], false);
  EXPECT_EQ(run.answers[6]["ok"], false);
  EXPECT_EQ(run.answers[8]["shown"], true);
  EXPECT_EQ(run.answers[8]["lines"].size(), 5u);
}
