// tumo-synth as the build runs it: a clip for a good score, and for a bad one
// every fault by file and line, a failed step and no clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_run.h"
#include "engine/scratch_folder.h"
#include "tumo_build_paths.h"

namespace fs = std::filesystem;

namespace {

// Stdout and stderr checks below read the one output string that comes back beside the exit
// status, so a failed check prints it whole.
CommandRun RunSynth(const std::string& arguments) { return RunCommand(std::string(TUMO_SYNTH) + " " + arguments); }

}  // namespace

TEST(SynthCommand, RendersAGoodScoreAndReportsItsLevels) {
  ScratchFolder folder;
  const std::string score =
      folder.Write("blip.txt", "tempo 120\ninstrument i\n  adsr 0.01 0.1 0.5 0.1\ntrack t i\nA4 4\n");
  // The test does not make the out/sf folders itself before the run.
  const std::string clip = folder / "out/sf/blip.wav";
  const CommandRun run = RunSynth(score + " " + clip);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("0.60 s, peak -"), std::string::npos) << run.output;
  ASSERT_TRUE(fs::exists(clip));
  // The header and 0.6 s of 16-bit mono at 22050 Hz.
  EXPECT_NEAR(static_cast<double>(fs::file_size(clip)), 44 + 2 * 0.6 * 22050, 4);
}

TEST(SynthCommand, ABadScoreNamesEachFaultyLineAndWritesNothing) {
  ScratchFolder folder;
  const std::string score = folder.Write("bad.txt", "tempo 120\ninstrument i\n  wave hum\ntrack t i\nA4 4 Z4 4\n");
  const std::string clip = folder / "bad.wav";
  const CommandRun run = RunSynth(score + " " + clip);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(score + ":3: 'wave' must be"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(score + ":5: 'Z4' is not a note"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(clip));
}

// This score parses; it is refused for its level. Three square waves sound together at volume 4,
// and the plus sign in the message marks a peak above full scale.
TEST(SynthCommand, RefusesAScoreThatWouldClip) {
  ScratchFolder folder;
  const std::string score = folder.Write("loud.txt", "volume 4\ninstrument i\n  wave square\ntrack t i\nC4+E4+G4 4\n");
  const std::string clip = folder / "loud.wav";
  const CommandRun run = RunSynth(score + " " + clip);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(score + ": the peak reaches +"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("would clip"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(clip));
}

// Status 2 tells a wrong call from a refused score, which gives 1.
TEST(SynthCommand, WithoutTwoArgumentsItShowsHowToCallIt) {
  const CommandRun run = RunSynth("");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("usage: tumo-synth SCORE.txt OUT.wav"), std::string::npos);
}
