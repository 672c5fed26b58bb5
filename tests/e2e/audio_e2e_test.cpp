/*
 * Plays one scripted run past the tutorial and checks which music is playing at the start, in the
 * morning's End phase and after the move to the afternoon. The commands are answered in order, so
 * each index into the answers is the position of its command in the list, and adding a command
 * shifts the later ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_tumo.h"

using nlohmann::json;

TEST(AudioEndToEnd, AStartInTheMorningPlaysTheMorningMusicUntilTheAfternoonTakesOver) {
  const std::string save = FreshSavePath("audio-morning");
  TumoRun run = RunTumoPastTutorial({R"({"cmd":"audio"})", R"({"cmd":"frames","n":70})", R"({"cmd":"audio"})",
                                   R"({"cmd":"phase","set":"MorningEnd"})", R"({"cmd":"audio"})",
                                   R"({"cmd":"forceNext"})", R"({"cmd":"frames","n":70})", R"({"cmd":"audio"})"},
                                  "--clock 2026-03-02T08:00:00 --save " + save);
  ASSERT_EQ(run.status, 0);
  // Stops here if an answer is missing, since the indexes below reach up to 7.
  ASSERT_EQ(run.answers.size(), 8u);
  const json& started = run.answers[0];
  ASSERT_EQ(started["ok"], true) << started.dump();
  EXPECT_EQ(started["musicOn"], true);
  ASSERT_EQ(started["music"].size(), 1u) << started.dump();
  EXPECT_EQ(started["music"][0]["clip"], "bgm_morning");
  EXPECT_EQ(started["music"][0]["loop"], true);
  EXPECT_EQ(started["music"][0]["paused"], false);
  EXPECT_EQ(started["voice"], json::array());
  EXPECT_TRUE(started["effects"].is_array());

  EXPECT_EQ(run.answers[2]["music"][0]["volume"], 1.0) << "faded in within a second";
  // Compares the whole music list, so a restarted fade or a second player would show up as a
  // difference.
  EXPECT_EQ(run.answers[4]["music"], run.answers[2]["music"]) << "the same track goes on, on one player";
  EXPECT_EQ(run.answers[5]["phase"], "AfternoonStart");
  const json& afternoon = run.answers[7]["music"];
  // A single entry means the morning track has left the list by the end of the 70 frames.
  ASSERT_EQ(afternoon.size(), 1u) << afternoon.dump();
  EXPECT_EQ(afternoon[0]["clip"], "bgm_afternoon");
  EXPECT_EQ(afternoon[0]["volume"], 1.0);
}
