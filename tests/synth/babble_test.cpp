/*
 * Follows a line of dialogue from text to sound: SplitSyllables cuts it into syllables with phrase
 * marks, BabbleScore turns it into a score, and ParseScore and Render make notes and samples of
 * that. The tests send the score through the real parser, so a babble the parser refuses fails
 * here. Melody and note lengths are compared with other notes of the same line, not with fixed
 * values.
 */
#include "synth/babble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synth/render.h"
#include "synth/score.h"

using namespace synth;

namespace {

struct Line {
  const char* text;
  int syllables;
};

// The voice track's notes of a babble.
std::vector<Note> VoiceNotes(const std::string& text) {
  const ParseResult parsed = ParseScore(BabbleScore(text), "babble");
  EXPECT_TRUE(parsed.Ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
  // A failed EXPECT does not end the helper, and front() of an empty vector is undefined. The
  // empty result then fails the caller's note count.
  if (parsed.score.tracks.empty()) return {};
  return parsed.score.tracks.front().notes;
}

}  // namespace

TEST(Babble, OneSyllableAVowelGroupAChineseCharacterAndTwoAName) {
  // The sums follow the words: "@child" counts two and a lone digit one. Markup itself counts
  // nothing, so "@bold[Tumo]" gives the two of "Tumo", while "@emotion[Joy]" and "@Icon[money]"
  // give none.
  const std::vector<Line> lines{
      {"Hello! I'm @child!", 2 + 1 + 2},
      {"And you... who are you?", 5},
      {"Let's make a little cake", 6},  // "make", "cake": the final e is silent; "little" keeps it
      {"Beautiful rainbow", 3 + 2},
      {"I have 3 apples", 1 + 1 + 1 + 2},
      {"@emotion[Joy]你好！我係 @child！", 2 + 2 + 2},
      {"咁你……你係邊個呀？", 7},
      {"@bold[Tumo] got @param1 @Icon[money] coins", 2 + 1 + 2 + 1},
      {"<b>Yay</b>@lbGo", 2},
      {"@child's bed", 2 + 1},
      {"……", 0},
      {"", 0},
      {"\xE4\xBD Hi \xFF", 1},  // broken UTF-8 is passed over
  };
  for (const Line& line : lines) EXPECT_EQ(SplitSyllables(line.text).size(), line.syllables) << line.text;
}

TEST(Babble, PunctuationEndsPhrasesAndMarksQuestionsAndExclamations) {
  const std::vector<Syllable> s = SplitSyllables("Hi, you?! Yes.");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(s[0].phraseEnd);
  EXPECT_EQ(s[0].pause, Pause::Short);
  EXPECT_FALSE(s[0].question);
  // "?!" ends one phrase that is both a question and an exclamation.
  EXPECT_TRUE(s[1].question);
  EXPECT_TRUE(s[1].exclamation);
  EXPECT_EQ(s[1].pause, Pause::Long);
  // The question mark belongs to the phrase before and must not carry over.
  EXPECT_FALSE(s[2].question);
  EXPECT_TRUE(s[2].phraseEnd);
  EXPECT_EQ(s[2].pause, Pause::None) << "no silence after the last syllable";
}

TEST(Babble, TheScoreSoundsEachSyllableRisingForAQuestionAndFallingForAStatement) {
  for (const char* text : {"Are you coming to the park today?", "你今日去唔去公園玩呀？"}) {
    const std::vector<Note> notes = VoiceNotes(text);
    // Has to stop the test on a mismatch, as the index size() - 3 below would wrap around with
    // fewer than three notes.
    ASSERT_EQ(notes.size(), SplitSyllables(text).size()) << text;
    EXPECT_GE(notes.back().pitch, notes.front().pitch + 4) << text;
    EXPECT_GT(notes.back().pitch, notes[notes.size() - 3].pitch) << text;
  }
  for (const char* text : {"I am going to the park today.", "我今日去公園玩。"}) {
    const std::vector<Note> notes = VoiceNotes(text);
    ASSERT_EQ(notes.size(), SplitSyllables(text).size()) << text;
    EXPECT_LT(notes.back().pitch, notes.front().pitch) << text;
  }
  // The end of a phrase is held longer than a syllable inside a word.
  const std::vector<Note> notes = VoiceNotes("Banana.");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_GT(notes[2].beats, notes[0].beats);
}

TEST(Babble, AClipIsShortMonoAndTheSameTextAlwaysGivesTheSameScore) {
  std::string manyWords;
  for (int i = 0; i < 40; ++i) manyWords += "la ";
  // The extremes: no syllable at all, one, and forty, which must fit into 4.3 seconds, about 0.11
  // each.
  for (const std::string& text : {std::string("……"), std::string("Hi!"), manyWords}) {
    const ParseResult parsed = ParseScore(BabbleScore(text), "babble");
    ASSERT_TRUE(parsed.Ok()) << text;
    EXPECT_EQ(parsed.score.channels, 1);
    const Audio audio = Render(parsed.score);
    EXPECT_GT(audio.Seconds(), 0.1) << text << ": even a line without a syllable hums";
    EXPECT_LE(audio.Seconds(), 4.3) << text << ": a long line is spoken faster";
    EXPECT_LT(Measure(audio).peakDb, -1) << text;
  }
  EXPECT_EQ(BabbleScore("Hello there!"), BabbleScore("Hello there!"));
  // Lines of the same rhythm still differ in their tune.
  EXPECT_NE(BabbleScore("Hello there!"), BabbleScore("Howdy there!"));
}
