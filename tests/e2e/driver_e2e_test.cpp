/*
 * Feeds command lines to the game binary through RunTumo and checks its exit status and answers:
 * one answer per line up to quit, a refusal for a line that is not JSON, and status 2 for a bad
 * option.
 */
#include <gtest/gtest.h>

#include "e2e/run_tumo.h"

TEST(DriverEndToEnd, AScriptRunsAndEndsWithStatusZero) {
  auto run = RunTumo({R"({"cmd":"frames","n":10})", R"({"cmd":"clock","at":"2026-05-04T07:30:00"})", "garbage",
                      R"({"cmd":"tap","x":540,"y":960})", R"({"cmd":"log"})", R"({"cmd":"quit"})",
                      R"({"cmd":"frames"})"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 6u);  // nothing after quit
  EXPECT_EQ(run.answers[0]["frame"], 10);
  // The clock text is read as UTC: 20577 days of 86400 seconds, plus 27000 for 07:30.
  EXPECT_EQ(run.answers[1]["now"], 1777879800);
  EXPECT_EQ(run.answers[2]["ok"], false);
  EXPECT_EQ(run.answers[3]["ok"], true);
  EXPECT_TRUE(run.answers[4]["lines"].is_array());
  EXPECT_EQ(run.answers[5]["ok"], true);
}

TEST(DriverEndToEnd, TheEndOfInputQuitsCleanly) {
  auto run = RunTumo({R"({"cmd":"frames","n":2})"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 1u);
}

TEST(DriverEndToEnd, ABadCommandLineIsRefused) {
  auto run = RunTumo({}, "--seed many");
  EXPECT_EQ(run.status, 2);
}
