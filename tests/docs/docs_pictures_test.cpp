// The pictures of docs/ as scripts/docs_pictures.py and scripts/check_docs take
// and check them: a picture is written only once the game shows the subject
// docs/pictures.json states of it, so the same steps on a save still in the
// tutorial (its black opening over everything) are refused; and check_docs
// fails when a committed picture is not alike its render.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "e2e/png.h"
#include "engine/scratch_folder.h"
#include "tumo_build_paths.h"

namespace {

const std::string kBuild = std::filesystem::path(TUMO_BINARY).parent_path().string();
const std::string kScripts = std::string(TUMO_SOURCE_DIR) + "/scripts";

// The first lines of a run past the tutorial, as docs_screenshots starts a save of its own.
const std::vector<std::string> kPastTutorial = {R"({"cmd":"tutorial","skip":true})",
                                                R"({"cmd":"phase","set":"MorningEnd"})"};

// Plays `lines` through docs_pictures.py on a fresh save of `folder`, writing the pictures there.
CommandRun Shoot(const ScratchFolder& folder, const std::vector<std::string>& lines) {
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  const std::string input = folder.Write("script.jsonl", script);
  std::filesystem::remove(folder / "save.db");
  return RunCommand("python3 '" + kScripts + "/docs_pictures.py' '" + kBuild + "' '" + folder.Path().string() +
                    "' --seed 7 --clock 2026-03-02T09:00:00 --save '" + (folder / "save.db") + "' < '" + input + "'");
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

std::vector<std::string> OpenGame(const std::string& game, int frames) {
  return {R"({"cmd":"frames","n":200})",
          R"({"cmd":"effect","text":"unlockMiniGame[copy]"})",
          R"({"cmd":"effect","text":"OpenMiniGamePanel"})",
          R"({"cmd":"frames","n":30})",
          R"({"cmd":"tapNode","name":"SingleMiniGameBlock_)" + game + R"("})",
          R"({"cmd":"frames","n":)" + std::to_string(frames) + "}"};
}

struct Shot {
  const char* picture;
  std::vector<std::string> steps;  // from the start to the moment of the shot
};

// The pictures the tutorial's opening used to cover, each with the steps to its moment.
std::vector<Shot> Shots() {
  const std::vector<std::string> ad = {R"({"cmd":"frames","n":200})", R"({"cmd":"refresh","time":"MorningEnd"})",
                                       R"({"cmd":"frames","n":10})", R"({"cmd":"tapNode","name":"adButton"})",
                                       R"({"cmd":"frames","n":60})"};
  return {
      {"ad_layer.png", ad},
      {"minigame_copy_ready.png", OpenGame("copy", 90)},
      {"minigame_copy_play.png",
       Joined(OpenGame("copy", 430),
              {R"({"cmd":"drag","x":540,"y":1060,"toX":990,"toY":1060,"n":3})", R"({"cmd":"frames","n":10})"})},
      {"minigame_copy_results.png", OpenGame("copy", 4200)},
      {"minigame_fish_ready.png", OpenGame("fish", 90)},
      {"minigame_fish_play.png", Joined(OpenGame("fish", 430), {R"({"cmd":"tapFish"})", R"({"cmd":"frames","n":6})"})},
      {"minigame_fish_results.png", OpenGame("fish", 4200)},
  };
}

std::string PictureLine(const std::string& picture) { return R"({"cmd":"picture","name":")" + picture + R"("})"; }

}  // namespace

TEST(DocsPictures, APictureIsRefusedOnTheTutorialsOpeningAndTakenPastIt) {
  for (const Shot& shot : Shots()) {
    SCOPED_TRACE(shot.picture);
    ScratchFolder folder;
    const std::string file = folder / shot.picture;

    const CommandRun inTutorial = Shoot(folder, Joined(shot.steps, {PictureLine(shot.picture)}));
    EXPECT_NE(inTutorial.status, 0) << inTutorial.output;
    EXPECT_NE(inTutorial.output.find(std::string(shot.picture) + " does not show its subject"), std::string::npos)
        << inTutorial.output;
    EXPECT_NE(inTutorial.output.find("\"SceneMask\", \"DialogueSystem\"], not"), std::string::npos)
        << "the tutorial's mask and chat are the top layers: " << inTutorial.output;
    EXPECT_FALSE(std::filesystem::exists(file)) << "a refused picture is not written";

    const CommandRun past = Shoot(folder, Joined(Joined(kPastTutorial, shot.steps), {PictureLine(shot.picture)}));
    EXPECT_EQ(past.status, 0) << past.output;
    Surface picture = LoadPng(file);
    ASSERT_TRUE(picture) << "no picture written at " << file;
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
  }
}

TEST(DocsPictures, APictureOfTheRightPlaceAtTheWrongMomentIsRefused) {
  struct Case {
    const char* picture;
    std::vector<std::string> steps;
    const char* unseen;  // the field that tells
  };
  const std::vector<Case> cases = {
      {"store_sandbox_dialog.png",
       {R"({"cmd":"frames","n":200})", R"({"cmd":"effect","text":"OpenIAPPanel"})", R"({"cmd":"frames","n":40})"},
       "store.dialog is null"},
      {"minigame_copy_results.png", OpenGame("copy", 430), "minigame.stage is \"playing\""},
      {"settings_zh.png",
       {R"({"cmd":"frames","n":200})", R"({"cmd":"tapNode","name":"SettingButtonObj"})", R"({"cmd":"frames","n":10})"},
       "language.language is \"English\""},
      {"town_map_morning.png", {R"({"cmd":"frames","n":200})"}, "scene.id is \"Home\""},
      {"a_picture_of_nothing.png", {R"({"cmd":"frames","n":200})"}, "has no subject in docs/pictures.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    ScratchFolder folder;
    const CommandRun run = Shoot(folder, Joined(Joined(kPastTutorial, c.steps), {PictureLine(c.picture)}));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.unseen), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / c.picture));
  }
}

TEST(CheckDocs, FailsOnAPlantedPictureAndPassesOnTheTakenOne) {
  ScratchFolder folder;
  const std::string docs = folder / "docs";
  std::filesystem::copy(std::string(TUMO_SOURCE_DIR) + "/docs", docs, std::filesystem::copy_options::recursive);
  const std::string check = "python3 '" + kScripts + "/check_docs' --only ad_layer.png '" + kBuild + "' '" + docs + "'";

  const CommandRun taken = RunCommand(check);
  EXPECT_EQ(taken.status, 0) << taken.output;

  // The tutorial's black opening where the rewarded video should be, as the picture used to be,
  // and a picture no script takes, so with no subject to check it by.
  std::filesystem::copy_file(docs + "/tutorial_naming.png", docs + "/ad_layer.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(docs + "/splash.png", docs + "/stray.png");
  const CommandRun planted = RunCommand(check);
  EXPECT_NE(planted.status, 0) << planted.output;
  EXPECT_NE(planted.output.find("ad_layer.png: not alike its render"), std::string::npos) << planted.output;
  EXPECT_NE(planted.output.find("stray.png: no subject in docs/pictures.json"), std::string::npos) << planted.output;
}
