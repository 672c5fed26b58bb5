// `tumo-content voices` writes the child's babble scores from the tables and
// terms, and `tumo-content check` tells a child's sentence that has lost its voice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "engine/scratch_folder.h"
#include "synth/babble.h"
#include "tumo_build_paths.h"

namespace fs = std::filesystem;

namespace {

// The voice lines of a check: its faults about voice clips and scores.
std::vector<std::string> VoiceFaults(const std::string& output) {
  std::vector<std::string> lines;
  // Matches the bare word anywhere in a line, paths included, so other complaints about this very
  // small assets folder are left out.
  std::istringstream text(output);
  for (std::string line; std::getline(text, line);)
    if (line.find("voice") != std::string::npos) lines.push_back(line);
  return lines;
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the bytes as they are for an exact comparison. A file that cannot be opened
  // reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two rows on the child (one sentence; two sentences) and one on the scene.
class VoiceScoresTest : public ::testing::Test {
 protected:
  VoiceScoresTest() {
    assets.Write("tables/dialogues.csv",
                 "DialogueId,MustPickTriggerCount,Type,Condition,PreEffect,Effect,Choice1,Choice2,Choice3,Choice4,"
                 "EffectC1,EffectC2,EffectC3,EffectC4\n"
                 "hi_0,0,C,0,,,,,,,,,,\n"
                 "ask_0,0,C,0,,,,,,,,,,\n"
                 "narrate_0,0,N,0,,,,,,,,,,\n");
    WriteTerms("你好！");
    // A score of a sentence that is gone.
    assets.Write("audio/scores/dialogue/dialogue_gone_c.txt", "tempo 120\n");
  }
  // Rewrites the whole terms file but varies one cell, the Cantonese of hi_0, so that a second
  // call can put exactly one score out of date.
  void WriteTerms(const std::string& hiCantonese) {
    assets.Write("localization/terms.csv",
                 "Key,English,ChineseTrad,Cantonese,ChineseSimp\n"
                 "dialogue_hi_0,Hello!,你好！," + hiCantonese + ",你好！\n"
                 "dialogue_ask_0_0,\"Hey, @player...\",喂……,喂……,喂……\n"
                 "dialogue_ask_0_1,Can we go to the park?,可以去公園嗎？,可唔可以去公園呀？,可以去公园吗？\n"
                 "dialogue_narrate_0,Once upon a time.,從前。,從前。,从前。\n");
  }
  CommandRun Tool(const std::string& command) {
    return RunCommand(std::string(TUMO_CONTENT_BINARY) + " " + command + " " + assets.Path().string());
  }
  fs::path Score(const std::string& clip) const { return assets.Path() / "audio/scores/dialogue" / (clip + ".txt"); }

  // GoogleTest builds a new fixture for each test, so each one starts from its own folder without
  // scores from another.
  ScratchFolder assets;
};

TEST_F(VoiceScoresTest, VoicesWritesTheBabbleOfEachSentenceOfTheChildInBothFallBacks) {
  const CommandRun run = Tool("voices");
  EXPECT_EQ(run.status, 0) << run.output;
  // Three sentences of the child in two voices make six scores; the row of type N gets none. The
  // one removed is dialogue_gone_c, which no sentence claims.
  EXPECT_EQ(run.output, "tumo-content: 6 voice scores, 6 written, 1 removed\n");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(assets.Path() / "audio/scores/dialogue"))
    files.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"dialogue_ask_0_0_c.txt", "dialogue_ask_0_0_z.txt",
                                             "dialogue_ask_0_1_c.txt", "dialogue_ask_0_1_z.txt",
                                             "dialogue_hi_0_c.txt", "dialogue_hi_0_z.txt"}));
  // "_c" speaks the English line, "_z" the Cantonese one.
  EXPECT_EQ(ReadFile(Score("dialogue_ask_0_1_c")), synth::BabbleScore("Can we go to the park?"));
  EXPECT_EQ(ReadFile(Score("dialogue_ask_0_1_z")), synth::BabbleScore("可唔可以去公園呀？"));

  EXPECT_EQ(VoiceFaults(Tool("check").output), std::vector<std::string>{});
  // The second run depends on the first having written all six, and must find nothing to do.
  EXPECT_EQ(Tool("voices").output, "tumo-content: 6 voice scores, 0 written, 0 removed\n")
      << "an unchanged score is left alone, so the build does not render it again";
}

TEST_F(VoiceScoresTest, CheckTellsASentenceWithoutAVoiceAndAScoreThatNoLongerFollowsItsText) {
  ASSERT_EQ(Tool("voices").status, 0);
  fs::remove(Score("dialogue_ask_0_0_c"));
  // The English text stays the same, so the "_z" score of hi_0 goes stale while its "_c" score
  // still fits.
  WriteTerms("哈囉！");
  // A recorded clip stands in for a score.
  assets.Write("audio/dialogue/dialogue_ask_0_1_z.ogg", "OggS");
  fs::remove(Score("dialogue_ask_0_1_z"));
  const std::string dialogues = (assets.Path() / "tables/dialogues.csv").string();
  // Faults follow the rows of the dialogue table. Two changes show up, the stale score and the
  // missing one; dialogue_ask_0_1_z is absent from the list because the .ogg file covers it.
  EXPECT_EQ(VoiceFaults(Tool("check").output),
            (std::vector<std::string>{
                dialogues + ":2: warning: voice score audio/scores/dialogue/dialogue_hi_0_z.txt no longer follows "
                            "sentence 'dialogue_hi_0'; run tumo-content voices",
                dialogues + ":3: warning: sentence 'dialogue_ask_0_0' of the child has no voice clip "
                            "'dialogue_ask_0_0_c' (audio/scores/dialogue/dialogue_ask_0_0_c.txt); run tumo-content "
                            "voices",
            }));
  // Running the tool again clears both warnings, as their text promises.
  ASSERT_EQ(Tool("voices").status, 0);
  EXPECT_EQ(VoiceFaults(Tool("check").output), std::vector<std::string>{});
}

}  // namespace
