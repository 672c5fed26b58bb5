#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/run_tumo.h"
#include "tumo_build_paths.h"

// Scenes through the real binary: a layout of the build's assets, an event
// table of the test's own, taps through the Driver.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The build's assets with an event table whose event sits on the phone at Home.
std::string SceneAssets() {
  const fs::path dir = TempPath("scene-assets");
  fs::remove_all(dir);
  fs::copy(TUMO_TEST_ASSETS, dir, fs::copy_options::recursive);
  {
    std::ofstream table(dir / "tables/events.csv", std::ios::trunc);
    table << "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,TriggerChance,"
             "Priority,Repeatable,IsAuto,LockByDefault\n"
             "first_row,ms,none,0,0,0,0,100,0,0,0,0\n"
             "phone_call,ms,s[Home]:so[phone],setResource[gold][77],0,1,0,100,5,0,0,0\n";
  }
  const fs::path tool = fs::path(TUMO_BINARY).parent_path() / "tumo-content";
  const std::string command = tool.string() + " build " + dir.string() + " " + dir.string() + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return dir.string();
}

const json* FindObject(const json& scene, const std::string& id) {
  for (const json& o : scene["objects"])
    if (o["id"] == id) return &o;
  return nullptr;
}

TEST(SceneE2E, AnEventOnAnObjectOfTheLoadedLayoutRunsWhenItsObjectIsTapped) {
  const std::string save = TempPath("scene.db");
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  const TumoRun run = RunTumoPastTutorial(
      {
          R"({"cmd": "scene"})",
          R"({"cmd": "refresh", "time": "MorningStart"})",
          R"({"cmd": "effect", "text": "goScene[Home]"})",
          R"({"cmd": "frames", "n": 70})",
          R"({"cmd": "scene"})",
          R"({"cmd": "tapNode", "name": "package"})",
          R"({"cmd": "state"})",
          R"({"cmd": "tapNode", "name": "phone"})",
          R"({"cmd": "frames", "n": 2})",
          R"({"cmd": "state"})",
          R"({"cmd": "scene"})",
          R"({"cmd": "tapNode", "name": "fridge"})",
      },
      "--clock 2026-03-02T07:00:00 --assets " + SceneAssets() + " --save " + save);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 12u);
  EXPECT_EQ(run.answers[0]["id"], "Home") << "the start shows Home";

  const json& home = run.answers[4];
  EXPECT_EQ(home["id"], "Home");
  EXPECT_EQ(home["slots"], json({{"child_0", "Character_0"}})) << "the start places the child";
  const json* phone = FindObject(home, "phone");
  ASSERT_TRUE(phone);
  EXPECT_EQ((*phone)["event"], "phone_call");
  EXPECT_EQ((*phone)["special"], true);  // critical
  EXPECT_EQ((*phone)["sign"], true);
  EXPECT_EQ((*phone)["visible"], true);
  EXPECT_EQ((*phone)["waitLog"], nullptr);
  EXPECT_EQ((*FindObject(home, "package"))["event"], nullptr);

  // A tap on an object without an event changes nothing.
  EXPECT_EQ(run.answers[5]["ok"], true);
  EXPECT_NE(run.answers[6]["resources"]["gold"], 77);
  // The tap lands on the phone's touch area and runs its event.
  EXPECT_EQ(run.answers[7]["ok"], true);
  EXPECT_EQ(run.answers[9]["resources"]["gold"], 77);
  // A one-time event leaves its object when it has run.
  EXPECT_EQ((*FindObject(run.answers[10], "phone"))["event"], nullptr);
  EXPECT_EQ(run.answers[11]["ok"], false);
  EXPECT_EQ(run.answers[11]["error"], "not found");
}

}  // namespace

// Every scene of the shipped content has a way back to the town map of its
// own: a sign in view as the scene opens, which a tap takes.
TEST(SceneE2E, EveryScenesOwnSignInViewOnEntryLeadsBackToTheMap) {
  const std::vector<std::pair<std::string, std::string>> signs = {
      {"Home", "SceneButton_MainMenu_Home"},
      {"School", "SceneButton_MainMenu_School"},
      {"ShoppingStreet", "SceneButton_MainMenu_ShoppingStreet"},
      {"Hospital", "SceneButton_MainMenu_Hospital"},
      {"Plaza", "SceneButton_MainMenu_Plaza"},
      {"Neighborhood", "SceneButton_MainMenu_Neighborhood"},
      {"AmusementPark", "SceneButton_MainMenu_AmusementPark"},
      {"Park", "SceneButton_MainMenu"},
  };
  std::vector<std::string> script;
  for (const auto& [scene, sign] : signs) {
    script.push_back(R"({"cmd":"load","scene":")" + scene + R"(","screen":"None"})");
    script.push_back(R"({"cmd":"frames","n":60})");
    script.push_back(R"({"cmd":"tapNode","name":")" + sign + R"("})");
    script.push_back(R"({"cmd":"frames","n":120})");
    script.push_back(R"({"cmd":"scene"})");
  }
  const TumoRun run = RunTumoPastTutorial(script, "--clock 2026-03-02T07:00:00 --save " + FreshSavePath("back-signs"));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), signs.size() * 5);
  for (std::size_t i = 0; i < signs.size(); ++i) {
    SCOPED_TRACE(signs[i].first);
    const json& tap = run.answers[i * 5 + 2];
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    EXPECT_EQ(run.answers[i * 5 + 4]["id"], "MainMenu");
  }
}

// A tap on the closed amusement park answers on screen, in the player's
// language, and leaves the player on the map.
TEST(SceneE2E, ATapOnAClosedDoorSaysItIsNotOpenYet) {
  const TumoRun run = RunTumoPastTutorial(
      {R"({"cmd":"tapNode","name":"SceneButton_MainMenu_Home"})", R"({"cmd":"frames","n":120})",
       R"({"cmd":"scene"})", R"({"cmd":"tapNode","name":"SceneButton_AmusementPark"})", R"({"cmd":"frames","n":30})",
       R"({"cmd":"popup"})", R"({"cmd":"tap","x":540,"y":960})", R"({"cmd":"frames","n":30})", R"({"cmd":"tap","x":540,"y":960})",
       R"({"cmd":"frames","n":30})", R"({"cmd":"popup"})", R"({"cmd":"scene"})"},
      "--locale en-GB --save " + FreshSavePath("closed-door"));
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 12u);
  ASSERT_EQ(run.answers[2]["id"], "MainMenu");
  EXPECT_EQ(run.answers[3]["ok"], true) << run.answers[3].dump();
  const json& popup = run.answers[5];
  EXPECT_EQ(popup["open"], true);
  EXPECT_NE(popup["text"].get<std::string>().find("The Amusement Park is not open yet"), std::string::npos) << popup.dump();
  EXPECT_EQ(run.answers[10]["open"], false);
  EXPECT_EQ(run.answers[11]["id"], "MainMenu");
}
