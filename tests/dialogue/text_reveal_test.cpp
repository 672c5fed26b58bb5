#include "dialogue/text_reveal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tumo::TextReveal;

struct FirstStepCase {
  const char* text;
  int shown;  // characters shown by the first step
};

class TextRevealFirstStep : public ::testing::TestWithParam<FirstStepCase> {};

// A tag anywhere ahead is shown whole in one step, with everything before it.
TEST_P(TextRevealFirstStep, ShowsUpToTheEndOfTheNextTag) {
  TextReveal reveal(GetParam().text);
  EXPECT_EQ(reveal.Step(false), GetParam().shown) << GetParam().text;
  EXPECT_FALSE(reveal.Done());
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TextRevealFirstStep,
    ::testing::Values(FirstStepCase{"plain words only", 0},
                      // "Hi " + "<b>Bob</b>": through the closing tag.
                      FirstStepCase{"Hi <b>Bob</b> and more", 13},
                      // An inline sprite has no closing tag: through its opening tag.
                      FirstStepCase{"Pay <sprite name=money>10 now", 23},
                      // A colour value holds "#", which is no tag of the reveal; it starts plain.
                      FirstStepCase{"a <color=#ff0000>red</color> word", 0},
                      // Characters, not bytes: two Chinese characters before the tag.
                      FirstStepCase{"你好<b>小明</b>呀", 11}));

TEST(TextReveal, RevealsTwentyCharactersASecondAfterTheTag) {
  const std::string text = "Hi <b>Bob</b> " + std::string(40, 'x');
  TextReveal reveal(text);
  EXPECT_EQ(reveal.Step(false), 13);
  for (int frame = 0; frame < 30; ++frame) {
    reveal.Advance(1.f / 60, 20);
    reveal.Step(false);
  }
  // Half a second later: ten more characters.
  EXPECT_NEAR(reveal.Position(), 23, 0.01);
  EXPECT_FALSE(reveal.Done());
}

TEST(TextReveal, TwoTagsAheadAreShownOneStepEach) {
  TextReveal reveal("<b>A</b> and <b>B</b> end");
  EXPECT_EQ(reveal.Step(false), 8);
  reveal.Advance(1.f / 60, 20);
  EXPECT_EQ(reveal.Step(false), 21);
}

TEST(TextReveal, SkipShowsTheWholeTextAndEnds) {
  TextReveal reveal("a long sentence that is not yet shown");
  reveal.Step(false);
  EXPECT_EQ(reveal.Step(true), reveal.Length());
  EXPECT_TRUE(reveal.Done());
}

TEST(TextReveal, EndsOnceThePositionReachesTheLength) {
  TextReveal reveal("abc");
  reveal.Step(false);
  reveal.Advance(10, 20);  // clamped to the length
  EXPECT_EQ(reveal.Position(), 3);
  EXPECT_EQ(reveal.Step(false), 3);
  EXPECT_TRUE(reveal.Done());
}

TEST(TextReveal, AnEmptyTextEndsAtOnce) {
  TextReveal reveal("");
  EXPECT_EQ(reveal.Step(false), 0);
  EXPECT_TRUE(reveal.Done());
}

}  // namespace
