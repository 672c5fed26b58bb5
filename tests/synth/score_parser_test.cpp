/*
 * Pins down the score language: the notes and settings that ParseScore yields for good text, and
 * the exact messages it yields for bad text. Most cases sit in tables, run by a loop that parses
 * each text and compares the result. Bad cases compare the whole first error with its file and
 * line, so rewording a message or moving a limit means changing the tables too. The last test goes
 * through LoadScore instead, with a path that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synth/score.h"

using namespace synth;

namespace {

// A score with one instrument "i" and one track "t" whose notes are `notes`.
std::string WithNotes(const std::string& notes) { return "instrument i\ntrack t i\n" + notes + "\n"; }

// One expected note. Times are in beats, a quarter note being one, so a length N lasts 4 / N
// beats. Pitch counts semitones with C4 at 60, which puts A4 at 69.
struct Timed {
  double start;
  double beats;
  int pitch;
};

// The expected notes stand in the order the track must hold them, since they are compared by
// index. The length counts rests too: "r 4 A4 4" has one note but lasts 2 beats.
struct GoodNotes {
  const char* text;  // the track's notes, or a whole score when it holds "track"
  std::vector<Timed> expected;
  double lengthBeats;
};

}  // namespace

TEST(ScoreParser, ReadsNotesRestsChordsRepeatsAndPatterns) {
  // A dot adds half (4. is 1.5 beats), t leaves two thirds (8t is 1/3), and ~ ties on another
  // length (2~8 is 2 + 0.5). A bare ] plays its group twice: the nested case has C4 at 0 and 0.25,
  // D4 at 0.5, and the same again from 1. A second transpose replaces the first: C4 is 72 under
  // 12, then 58 under -2, not 70.
  const std::vector<GoodNotes> cases{
      {"C4 8 E4 8 G4 4", {{0, 0.5, 60}, {0.5, 0.5, 64}, {1, 1, 67}}, 2},
      {"r 4 A4 4", {{1, 1, 69}}, 2},
      {"C4+E4+G4 2", {{0, 2, 60}, {0, 2, 64}, {0, 2, 67}}, 2},
      {"F#3 4. Bb2 8t", {{0, 1.5, 54}, {1.5, 1.0 / 3, 46}}, 1.5 + 1.0 / 3},
      {"C4 2~8 D4 1", {{0, 2.5, 60}, {2.5, 4, 62}}, 6.5},
      {"C4 16 # a comment C4 4", {{0, 0.25, 60}}, 0.25},
      {"[ C4 8 ]x3", {{0, 0.5, 60}, {0.5, 0.5, 60}, {1, 0.5, 60}}, 1.5},
      {"[ [ C4 16 ] D4 8 ]",
       {{0, .25, 60}, {.25, .25, 60}, {.5, .5, 62}, {1, .25, 60}, {1.25, .25, 60}, {1.5, .5, 62}},
       2},
      {"transpose 12 C4 4 transpose -2 C4 4", {{0, 1, 72}, {1, 1, 58}}, 2},
      {"[ C4 8\nD4 8 ]x2", {{0, .5, 60}, {.5, .5, 62}, {1, .5, 60}, {1.5, .5, 62}}, 2},
      {"pattern up\nC4 8 G4 8\ninstrument i\ntrack t i\n@up r 4 @up",
       {{0, .5, 60}, {.5, .5, 67}, {2, .5, 60}, {2.5, .5, 67}},
       3},
  };
  for (const GoodNotes& c : cases) {
    // The pattern case brings its own pattern, instrument and track, so it must not be wrapped in
    // another set.
    const std::string text = std::string(c.text).find("track") != std::string::npos ? c.text : WithNotes(c.text);
    const ParseResult parsed = ParseScore(text, "score.txt");
    // The message is built only when the assertion fails, so front() is not reached with the empty
    // error list of a good score.
    ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.errors.front();
    ASSERT_EQ(parsed.score.tracks.size(), 1u);
    const Track& track = parsed.score.tracks[0];
    ASSERT_EQ(track.notes.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_DOUBLE_EQ(track.notes[i].startBeat, c.expected[i].start) << c.text << " note " << i;
      EXPECT_DOUBLE_EQ(track.notes[i].beats, c.expected[i].beats) << c.text << " note " << i;
      EXPECT_EQ(track.notes[i].pitch, c.expected[i].pitch) << c.text << " note " << i;
    }
    EXPECT_DOUBLE_EQ(track.lengthBeats, c.lengthBeats) << c.text;
    // Without a length setting the score lasts as long as its one track.
    EXPECT_DOUBLE_EQ(parsed.score.lengthBeats, c.lengthBeats) << c.text;
  }
}

TEST(ScoreParser, ReadsTheHeaderAndInstrumentSettings) {
  const ParseResult parsed = ParseScore(
      "tempo 96\nrate 44100\nchannels 2\nvolume 0.5\nloop on\nlength 8\n"
      "instrument lead\n  wave square\n  adsr 0.01 0.2 0.6 0.3\n  duty 0.25\n  lowpass 3000 2\n  highpass 120\n"
      "  vibrato 5 0.2\n  sweep -12 0.1\n  echo 0.75 0.4\n  detune 8\n  gate 0.8\n  volume 0.7\n  pan -0.5\n"
      "track melody lead\n  volume 0.25 pan 0.5 A4 4\n",
      "score.txt");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  const Score& s = parsed.score;
  EXPECT_EQ(s.tempo, 96);
  EXPECT_EQ(s.rate, 44100);
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.volume, 0.5);
  EXPECT_TRUE(s.loop);
  // The track holds a single beat, so the 8 can only come from the length setting.
  EXPECT_EQ(s.lengthBeats, 8);
  ASSERT_EQ(s.instruments.size(), 1u);
  const Instrument& in = s.instruments[0];
  EXPECT_EQ(in.wave, Wave::Square);
  EXPECT_EQ(in.attack, 0.01);
  EXPECT_EQ(in.decay, 0.2);
  EXPECT_EQ(in.sustain, 0.6);
  EXPECT_EQ(in.release, 0.3);
  EXPECT_EQ(in.duty, 0.25);
  EXPECT_EQ(in.lowpass.cutoff, 3000);
  EXPECT_EQ(in.lowpass.q, 2);
  EXPECT_EQ(in.highpass.cutoff, 120);
  // The highpass line gives no resonance, unlike "lowpass 3000 2", so this is the default.
  EXPECT_NEAR(in.highpass.q, 0.7071, 1e-9);
  EXPECT_EQ(in.vibratoRate, 5);
  EXPECT_EQ(in.vibratoDepth, 0.2);
  EXPECT_EQ(in.sweepSemitones, -12);
  EXPECT_EQ(in.sweepSeconds, 0.1);
  EXPECT_EQ(in.echoBeats, 0.75);
  EXPECT_EQ(in.echoFeedback, 0.4);
  EXPECT_EQ(in.detuneCents, 8);
  EXPECT_EQ(in.gate, 0.8);
  EXPECT_EQ(in.volume, 0.7);
  EXPECT_EQ(in.pan, -0.5);
  ASSERT_EQ(s.tracks.at(0).notes.size(), 1u);
  // Settings inside a track go onto the notes after them as written. They are not multiplied into
  // the instrument's own 0.7 and -0.5, which stay as they were above.
  EXPECT_EQ(s.tracks[0].notes[0].volume, 0.25);
  EXPECT_EQ(s.tracks[0].notes[0].pan, 0.5);
}

namespace {

// A faulty score and what the parser must say of it first; later errors are not looked at.
struct BadLine {
  const char* text;
  const char* error;  // the whole first error: file, line, message
};

}  // namespace

TEST(ScoreParser, NamesTheFileAndLineOfEveryFault) {
  // Header lines, each followed by a good instrument and track.
  const std::string rest = "\ninstrument i\ntrack t i\nC4 4\n";
  const std::vector<BadLine> header{
      {"tempo fast", "score.txt:1: 'tempo' must be a number from 20 to 400, not 'fast'"},
      {"tempo 1000", "score.txt:1: 'tempo' must be a number from 20 to 400, not '1000'"},
      {"rate 48000", "score.txt:1: 'rate' must be a number from 11025 to 44100, not '48000'"},
      {"rate 30000", "score.txt:1: 'rate' must be 11025, 22050 or 44100"},
      {"channels 3", "score.txt:1: 'channels' must be a number from 1 to 2, not '3'"},
      {"loop maybe", "score.txt:1: 'loop' must be 'on' or 'off'"},
      {"speed 3",
       "score.txt:1: unknown setting 'speed' (before the first block: tempo, rate, channels, volume, loop, length)"},
      {"length 0.5", "score.txt:3: track 't' lasts 1 beats, longer than the score's length of 0.5"},
  };

  // The table also fixes which line is blamed when a fault spans several: an unclosed [ where it
  // opens, a double definition at the second one, a pattern inside itself at the inner use, a
  // score without notes at its first track. In the transpose case G8 is 115, and 40 more makes
  // 155.
  const std::vector<BadLine> whole{
      {"instrument i\n  wave sinus\ntrack t i\nC4 4",
       "score.txt:2: 'wave' must be sine, square, triangle, saw or noise"},
      {"instrument i\n  adsr 0.1 0.2\ntrack t i\nC4 4", "score.txt:2: 'adsr' takes 4 number(s)"},
      {"instrument i\n  adsr 0.1 0.2 2 0.1\ntrack t i\nC4 4", "score.txt:2: 'adsr': '2' must be a number from 0 to 1"},
      {"instrument i\n  lowpass 5\ntrack t i\nC4 4",
       "score.txt:2: 'lowpass' takes a cutoff from 20 to 20000 Hz and maybe a resonance from 0.3 to 10"},
      {"instrument i\n  shimmer 1\ntrack t i\nC4 4", "score.txt:2: unknown instrument setting 'shimmer'"},
      {"instrument i\ninstrument i\ntrack t i\nC4 4", "score.txt:2: instrument 'i' is defined twice"},
      {"instrument\ntrack t i\nC4 4", "score.txt:1: expected 'instrument NAME'"},
      {"instrument i\ntrack t piano\nC4 4", "score.txt:2: unknown instrument 'piano'"},
      {"instrument i\ntrack t\nC4 4", "score.txt:2: expected 'track NAME INSTRUMENT'"},
      {"instrument i\ntrack t i\nC4 4\nH4 4",
       "score.txt:4: 'H4' is not a note (like C4, F#3, Bb2), a rest 'r' or a setting"},
      {"instrument i\ntrack t i\nC4+X 4",
       "score.txt:3: 'X' is not a note (like C4, F#3, Bb2), a rest 'r' or a setting"},
      {"instrument i\ntrack t i\nC4 4 E4",
       "score.txt:3: 'E4' needs a length after it (1, 2, 4, 8, 16 or 32, maybe with '.', 't' or '~')"},
      {"instrument i\ntrack t i\nC4 3",
       "score.txt:3: 'C4' needs a length after it (1, 2, 4, 8, 16 or 32, maybe with '.', 't' or '~')"},
      {"instrument i\ntrack t i\nC4 4~",
       "score.txt:3: 'C4' needs a length after it (1, 2, 4, 8, 16 or 32, maybe with '.', 't' or '~')"},
      {"instrument i\ntrack t i\nvolume loud C4 4", "score.txt:3: 'volume' needs a number from 0 to 4"},
      {"instrument i\ntrack t i\ntranspose 40 G8 4", "score.txt:3: 'G8' transposed is out of range"},
      {"instrument i\ntrack t i\ntranspose 1.5 G4 4", "score.txt:3: 'transpose' needs a whole number from -48 to 48"},
      {"loop on\ninstrument i\ntrack t i\nvolume 1\ntrack u i\nr 4", "score.txt:3: the score plays no notes"},
      {"instrument i\ntrack t i\nC4 4\n[ D4 4\nE4 4", "score.txt:4: '[' is never closed"},
      {"instrument i\ntrack t i\nC4 4 ]x2", "score.txt:3: ']x2' closes no '['"},
      {"instrument i\ntrack t i\n[ C4 4 ]x0", "score.txt:3: ']x0' must be ']' or ']xN' with N from 1 to 64"},
      {"instrument i\ntrack t i\n@chorus", "score.txt:3: unknown pattern 'chorus'"},
      {"pattern a\nC4 4 @a\ninstrument i\ntrack t i\n@a", "score.txt:2: pattern 'a' is used inside itself"},
      {"pattern a\nC4 4\npattern a\nD4 4\ninstrument i\ntrack t i\n@a", "score.txt:3: pattern 'a' is defined twice"},
      {"", "score.txt:1: the score has no tracks"},
      {"# only a comment\n\n", "score.txt:2: the score has no tracks"},
  };
  for (const BadLine& c : header) {
    const ParseResult parsed = ParseScore(c.text + rest, "score.txt");
    // Stops before front() is taken of an empty list, which would be undefined.
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_EQ(parsed.errors.front(), c.error) << c.text;
  }
  for (const BadLine& c : whole) {
    const ParseResult parsed = ParseScore(c.text, "score.txt");
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_EQ(parsed.errors.front(), c.error) << c.text;
  }
}

TEST(ScoreParser, ReportsEveryBadLineInLineOrder) {
  const ParseResult parsed =
      ParseScore("tempo 0\ninstrument i\n  wave hum\ntrack t i\nC4 4 Q9 4\n@nope\n", "songs/tune.txt");
  ASSERT_EQ(parsed.errors.size(), 4u);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(parsed.errors[0].rfind("songs/tune.txt:1: ", 0), 0u);
  EXPECT_EQ(parsed.errors[1].rfind("songs/tune.txt:3: ", 0), 0u);
  EXPECT_EQ(parsed.errors[2].rfind("songs/tune.txt:5: ", 0), 0u);
  EXPECT_EQ(parsed.errors[3].rfind("songs/tune.txt:6: ", 0), 0u);
}

TEST(ScoreParser, AFileThatCannotBeReadIsOneError) {
  const ParseResult parsed = LoadScore("/nonexistent/tune.txt");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0], "/nonexistent/tune.txt:1: cannot be read");
}
