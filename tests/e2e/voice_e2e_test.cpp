#include <gtest/gtest.h>

#include <string>

#include "e2e/run_tumo.h"

using nlohmann::json;

// A chat on the child, through the shipped content: each sentence starts its
// babble as the sentence shows, in the clip of the language; with the sound
// switched off the line waits, paused.
TEST(VoiceEndToEnd, TheChildsChatIsVoicedInTheClipOfItsLanguage) {
  const std::string save = FreshSavePath("voice");
  const std::string tap = R"({"cmd":"tap","x":540,"y":400})";
  TumoRun run = RunTumoPastTutorial(
      {
          R"({"cmd":"dialogue","id":"tumo_sneeze"})", R"({"cmd":"frames","n":2})", R"({"cmd":"audio"})",
          tap, tap, R"({"cmd":"frames","n":2})", R"({"cmd":"audio"})",
          tap, tap, R"({"cmd":"frames","n":70})", R"({"cmd":"popup"})", R"({"cmd":"audio"})",
          R"({"cmd":"audio","sound":false})", R"({"cmd":"language","set":"Cantonese"})",
          R"({"cmd":"dialogue","id":"tumo_sneeze"})", R"({"cmd":"frames","n":2})", R"({"cmd":"audio"})",
          R"({"cmd":"audio","sound":"off"})",
      },
      "--save " + save);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 18u);
  const auto voice = [&](std::size_t answer) { return run.answers[answer]["voice"]; };

  const json first = voice(2);
  ASSERT_EQ(first.size(), 1u) << run.answers[2].dump();
  EXPECT_EQ(first[0]["clip"], "dialogue_tumo_sneeze_0_0");
  EXPECT_EQ(first[0]["path"], "AudioClip/dialogue/dialogue_tumo_sneeze_0_0_c");
  EXPECT_EQ(first[0]["paused"], false);
  EXPECT_EQ(first[0]["loop"], false);

  // The tap that moves on stops the first line; the second speaks its own.
  const json second = voice(6);
  ASSERT_EQ(second.size(), 1u) << run.answers[6].dump();
  EXPECT_EQ(second[0]["clip"], "dialogue_tumo_sneeze_0_1");
  EXPECT_EQ(second[0]["path"], "AudioClip/dialogue/dialogue_tumo_sneeze_0_1_c");

  EXPECT_EQ(run.answers[10]["open"], false);
  EXPECT_EQ(voice(11), json::array()) << "the closing tap stops the voice";

  EXPECT_EQ(run.answers[12]["soundOn"], false);
  const json cantonese = voice(16);
  ASSERT_EQ(cantonese.size(), 1u) << run.answers[16].dump();
  EXPECT_EQ(cantonese[0]["path"], "AudioClip/dialogue/dialogue_tumo_sneeze_0_0_z");
  EXPECT_EQ(cantonese[0]["paused"], true);
  EXPECT_EQ(run.answers[17]["ok"], false) << "a switch is true or false";
}
