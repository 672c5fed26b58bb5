/*
 * Asks the game binary for texts, expanded markup and the current language, and checks the answers
 * by their position in the script. Commands run in order within one session, so a language set by
 * one line decides the text of later lines. The last test runs the game twice on one save to show
 * that a chosen language is kept.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/run_tumo.h"

TEST(LocalizationEndToEnd, TextMarkupAndLanguageAnswer) {
  auto run = RunTumo({R"({"cmd":"language"})",
                      R"({"cmd":"text","key":"skin_name_TumoFat"})",
                      R"({"cmd":"markup","text":"@bold[Hi]@lb@skinName[TumoBun] @Icon[money] @source","soid":"Character_0"})",
                      R"({"cmd":"markup","text":"@source stays"})",
                      R"({"cmd":"text","key":"no_such_key"})",
                      R"({"cmd":"language","set":"ChineseTrad"})",
                      R"({"cmd":"text","key":"skin_name_TumoFat"})",
                      R"({"cmd":"language","set":"Japanese"})",
                      R"({"cmd":"language","set":"Elvish"})",
                      R"({"cmd":"text"})",
                      R"({"cmd":"text","key":"language_title","params":["x",1]})"},
                     "--locale en-GB");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 11u);
  EXPECT_EQ(run.answers[0]["language"], "English");
  EXPECT_EQ(run.answers[1]["text"], "Chubby Tumo");
  EXPECT_EQ(run.answers[2]["text"], "<b>Hi</b>\nBun Tumo <sprite name=money> <b>Tumo</b>");  // an unnamed child reads as the default name
  // Without a "soid" there is no character to name, so @source is left as written.
  EXPECT_EQ(run.answers[3]["text"], "@source stays");
  EXPECT_EQ(run.answers[4]["ok"], true);
  // An unknown key is not an error: the answer is ok with an empty text.
  EXPECT_EQ(run.answers[4]["text"], "");
  EXPECT_EQ(run.answers[5]["language"], "ChineseTrad");
  EXPECT_EQ(run.answers[6]["text"], "肥肥豬豬");
  EXPECT_EQ(run.answers[7]["language"], "ChineseTrad");  // not in the package: no change
  // The last three are refused: an unknown language name, a missing key, and a parameter that is a
  // number instead of a string.
  EXPECT_EQ(run.answers[8]["ok"], false);
  EXPECT_EQ(run.answers[9]["ok"], false);
  EXPECT_EQ(run.answers[10]["ok"], false);
}

TEST(LocalizationEndToEnd, TextFillsParametersAfterTheMarkup) {
  auto run = RunTumo({R"({"cmd":"text","key":"dialogue_resource_money_increase","params":["25"]})",
                      R"({"cmd":"text","key":"dialogue_battle_rest_day","params":["2","extra"]})"},
                     "--locale en-US");
  ASSERT_EQ(run.answers.size(), 2u);
  EXPECT_EQ(run.answers[0]["text"], "You got 25 <sprite name=money>.");
  // The first parameter fills the text and the surplus "extra" is ignored.
  EXPECT_EQ(run.answers[1]["text"], "The big match is in 2 days.");
}

TEST(LocalizationEndToEnd, AChosenLanguageOutlivesTheRunAndWinsOverTheDevice) {
  const std::string save = TempPath("language.db");
  // A save left by an earlier run would hold ChineseSimp, and the first answer would then not come
  // from the device locale.
  std::filesystem::remove(save);
  auto first = RunTumo({R"({"cmd":"language"})", R"({"cmd":"language","set":"ChineseSimp"})"},
                       "--locale zh-Hant-HK --save " + save);
  ASSERT_EQ(first.answers.size(), 2u);
  EXPECT_EQ(first.answers[0]["language"], "Cantonese");
  EXPECT_EQ(first.answers[1]["language"], "ChineseSimp");
  auto second = RunTumo({R"({"cmd":"language"})", R"({"cmd":"text","key":"language_title"})"},
                        "--locale en-US --save " + save);
  ASSERT_EQ(second.answers.size(), 2u);
  // The device now says en-US, yet the saved choice wins, and the text lookup follows it too.
  EXPECT_EQ(second.answers[0]["language"], "ChineseSimp");
  EXPECT_EQ(second.answers[1]["text"], "语言");
}
