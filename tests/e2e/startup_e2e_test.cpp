/*
 * Runs the game binary with lists of JSON commands and checks what it answers while it starts.
 * Answers are read by position, answers[i] for command i, so a command added in the middle shifts
 * the indexes after it. The tests that name a save file remove it first, because a leftover would
 * make a new player a returning one. The last test then keeps its file over two runs to see what
 * is carried over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "e2e/png.h"
#include "e2e/run_tumo.h"

using nlohmann::json;

namespace {

// How many different colours a coarse grid of the picture shows.
std::size_t ColoursOnAGrid(SDL_Surface* s) {
  std::set<Uint32> colours;
  // A 1080 by 1920 picture gives 27 by 48, so 1296 samples. Detail narrower than the step can fall
  // between them, so the result is a lower bound.
  for (int y = 0; y < s->h; y += 40)
    for (int x = 0; x < s->w; x += 40)
      colours.insert(PixelAt(s, x, y));
  return colours.size();
}

json Screenshot(const std::string& path) { return {{"cmd", "screenshot"}, {"path", path}}; }

}  // namespace

TEST(Startup, TheSplashGivesWayToHomeWithTheDayCycleRunning) {
  const std::string save = TempPath("startup.db");
  // SQLite's side files must go too, since a left -wal can hold old records. Removing a file that
  // is not there is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix);
  const std::string shot = TempPath("home.png");
  auto run = RunTumo({R"({"cmd":"ui"})", R"({"cmd":"frames","n":40})", R"({"cmd":"ui"})",
                      R"({"cmd":"frames","n":140})", R"({"cmd":"ui"})", R"({"cmd":"state"})", R"({"cmd":"scene"})",
                      Screenshot(shot).dump()},
                     "--offscreen --clock 2026-03-02T08:00:00 --save " + save);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 8u);
  EXPECT_EQ(run.answers[0]["openLayers"], json({"PlayerStatusUI", "SplashScreen"})) << "the splash covers the HUD";
  EXPECT_EQ(run.answers[2]["lockSceneControl"], 1) << "the headphone notice locks the scene";
  const json& started = run.answers[4];
  EXPECT_EQ(started["loading"], false);
  EXPECT_EQ(started["mask"], json({{"type", "Black"}, {"opacity", 1.0}})) << "a new save opens on the tutorial's black cover";
  EXPECT_EQ(started["lockSceneControl"], 2) << "the cover and its story's chat";
  EXPECT_EQ(started["openLayers"], json({"SceneMask", "DialogueSystem"})) << "the splash has stepped aside; the story reads over the cover";
  EXPECT_EQ(run.answers[5]["phase"], "Tutorial") << "initGame entered the first phase of a new save";
  EXPECT_EQ(run.answers[6]["id"], "Home");
  EXPECT_EQ(run.answers[6]["slots"]["child_0"], "Character_0");

  // The whole answer is compared, so an extra field fails as well.
  EXPECT_EQ(run.answers[7], json({{"ok", true}, {"width", 1080}, {"height", 1920}}));
  Surface home = LoadPng(shot);
  ASSERT_TRUE(home) << IMG_GetError();
  EXPECT_EQ(home->w, 1080);
  EXPECT_EQ(home->h, 1920);
  // A bare black cover would give one colour, so at least four means something is drawn on it.
  EXPECT_GT(ColoursOnAGrid(home.get()), 3u) << "the story's chat is drawn over the black cover";
}

TEST(Startup, TapNodeReachesAHomeObjectOnceStartedButNotThroughTheSplash) {
  // 180 frames is the 40 + 140 of the test above, by which time the splash has gone.
  auto run = RunTumo({R"({"cmd":"tapNode","name":"phone"})", R"({"cmd":"frames","n":180})",
                      R"({"cmd":"tapNode","name":"phone"})", R"({"cmd":"tapNode","name":"Nobody"})"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 4u);
  EXPECT_EQ(run.answers[0], json({{"ok", false}, {"error", "not found"}})) << "Home is not built yet";
  EXPECT_EQ(run.answers[2]["ok"], true);
  EXPECT_EQ(run.answers[3], json({{"ok", false}, {"error", "not found"}}));
}

TEST(Startup, StartingAgainResumesThePhaseAndTheDay) {
  const std::string save = TempPath("resume.db");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save + suffix);
  const std::string options = "--clock 2026-03-02T08:00:00 --save " + save;
  auto first = RunTumoAfterStart({R"({"cmd":"forceNext"})", R"({"cmd":"frames","n":5})", R"({"cmd":"state"})"},
                                 options);
  ASSERT_EQ(first.answers.size(), 3u);
  auto second = RunTumoAfterStart({R"({"cmd":"state"})", R"({"cmd":"load","scene":"Park","screen":"Nope"})",
                                   R"({"cmd":"load","scene":"Park","screen":"None"})", R"({"cmd":"scene"})"},
                                  options);
  ASSERT_EQ(second.answers.size(), 4u);
  // Compared with the first run instead of a fixed name, so the test holds whichever phase
  // forceNext reaches.
  EXPECT_EQ(second.answers[0]["phase"], first.answers[2]["phase"]);
  EXPECT_EQ(second.answers[0]["gameDay"], first.answers[2]["gameDay"]);
  EXPECT_EQ(second.answers[1]["ok"], false);
  EXPECT_EQ(second.answers[2]["ok"], true);
  EXPECT_EQ(second.answers[3]["id"], "Park");
}
