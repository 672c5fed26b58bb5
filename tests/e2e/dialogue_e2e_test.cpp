#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/game.h"
#include "core/game_system.h"
#include "e2e/run_tumo.h"
#include "engine/core/log.h"
#include "tumo_build_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the build's asset folder with the test's own dialogue table and
// its terms added, converted by the content tool.
std::string DialogueAssets() {
  const std::string dir = AssetsWithTables("dialogue-assets", {"dialogues.csv"});
  EXPECT_FALSE(dir.empty());
  {
    std::ifstream extra(fs::path(TUMO_SOURCE_DIR) / "tests/e2e/data/terms.csv");
    std::ofstream terms(fs::path(dir) / "localization/terms.csv", std::ios::app);
    terms << extra.rdbuf();
  }
  return dir;
}

// A save whose player and child have names.
std::string NamedSave(const std::string& assets) {
  const std::string path = TempPath("dialogue-save.db");
  fs::remove(path);
  engine::Log::SetEcho(false);
  {
    engine::EngineOptions options = tumo::Game::TestOptions();
    options.savePath = path;
    options.assetsDir = assets;
    tumo::Game game(options);
    tumo::GameSystem* system = tumo::GameSystem::ins();
    system->GetCharacterData(0)->Name = "Momo";
    system->SetPlayerName("Alex");
    system->SetResource("money", 100);
    system->SaveAll();
  }
  engine::Log::SetEcho(true);
  return path;
}

bool LogHas(const json& answer, const std::string& fragment) {
  for (const json& line : answer["lines"])
    if (line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

TEST(DialogueEndToEnd, ADialogueIsPlayedToItsEndWithTapsAndAnswerButtons) {
  const std::string assets = DialogueAssets();
  const std::string save = NamedSave(assets);
  auto run = RunTumoPastTutorial(
      {
          R"({"cmd":"popup"})",
          R"({"cmd":"dialogue","id":"qa_chat"})",
          R"({"cmd":"frames","n":2})",
          R"({"cmd":"popup"})",
          R"({"cmd":"tap","x":540,"y":400})",
          R"({"cmd":"popup"})",
          R"({"cmd":"tap","x":540,"y":400})",
          R"({"cmd":"tap","x":540,"y":400})",
          R"({"cmd":"popup"})",
          R"({"cmd":"tapNode","name":"C2Obj"})",
          R"({"cmd":"frames","n":1})",
          R"({"cmd":"popup"})",
          R"({"cmd":"tap","x":540,"y":400})",
          R"({"cmd":"tap","x":540,"y":400})",
          R"({"cmd":"frames","n":2})",
          R"({"cmd":"popup"})",
          R"({"cmd":"state"})",
          R"({"cmd":"tapNode","name":"C1Obj"})",
          R"({"cmd":"log"})",
          R"({"cmd":"dialogue"})",
      },
      "--assets " + assets + " --save " + save);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 20u);
  EXPECT_EQ(run.answers[0], (json{{"ok", true}, {"open", false}}));

  const json& first = run.answers[3];
  EXPECT_EQ(first["open"], true);
  EXPECT_EQ(first["layout"], "ChatPopUpSceneObject");
  EXPECT_EQ(first["speaker"], "Momo");
  EXPECT_EQ(first["text"], "Look what I saw in the shop window on the way home!");
  EXPECT_EQ(first["revealed"], false);
  EXPECT_EQ(first["choices"], json::array());
  EXPECT_EQ(run.answers[5]["revealed"], true);  // a tap completes the sentence

  const json& asking = run.answers[8];
  EXPECT_EQ(asking["text"], "<b>Alex</b>, may I buy a <b>rainbow jelly</b>? It costs 20 <sprite name=money>.");
  EXPECT_EQ(asking["revealed"], true);
  EXPECT_EQ(asking["choices"], (json{"Sure, here you go<sprite name=money>-20", "Do a chore first<sprite name=money>5",
                                     "Share one with a friend", "Maybe tomorrow"}));

  EXPECT_EQ(run.answers[9]["ok"], true);
  // The answer's price goes through the event engine: its message shows
  // first, and the money changes once it is closed.
  EXPECT_EQ(run.answers[11]["open"], true);
  EXPECT_EQ(run.answers[15]["open"], false);
  EXPECT_EQ(run.answers[16]["resources"]["money"], 105);
  EXPECT_EQ(run.answers[17]["ok"], false);  // the pop-up went back to the pool
  EXPECT_TRUE(LogHas(run.answers[18], "Choice: C2"));
  EXPECT_TRUE(LogHas(run.answers[18], "Dialogue System: Finished Dialogue(qa_chat_0)"));
  EXPECT_EQ(run.answers[19]["ok"], false);  // no id
}

TEST(DialogueEndToEnd, EachOfTheFourAnswerButtonsEndsTheDialogue) {
  const std::string assets = DialogueAssets();
  std::vector<std::string> script;
  for (int answer = 1; answer <= 4; ++answer) {
    script.push_back(R"({"cmd":"dialogue","id":"qa_chat"})");
    for (int tap = 0; tap < 3; ++tap) script.push_back(R"({"cmd":"tap","x":540,"y":400})");
    script.push_back(R"({"cmd":"tapNode","name":"C)" + std::to_string(answer) + R"(Obj"})");
    // A priced answer's message: a tap shows it whole, the next closes it.
    script.push_back(R"({"cmd":"tap","x":540,"y":400})");
    script.push_back(R"({"cmd":"tap","x":540,"y":400})");
    script.push_back(R"({"cmd":"frames","n":2})");
    script.push_back(R"({"cmd":"popup"})");
  }
  script.push_back(R"({"cmd":"log"})");
  // 100 money: the priced first answer is affordable.
  auto run = RunTumoPastTutorial(script, "--assets " + assets + " --save " + NamedSave(assets));
  ASSERT_EQ(run.answers.size(), 37u);
  for (int answer = 1; answer <= 4; ++answer) {
    EXPECT_EQ(run.answers[answer * 9 - 5]["ok"], true) << answer;
    EXPECT_EQ(run.answers[answer * 9 - 1]["open"], false) << answer;
    EXPECT_TRUE(LogHas(run.answers[36], "Choice: C" + std::to_string(answer)));
  }
}

TEST(DialogueEndToEnd, APhoneMessageClosesOnATap) {
  const std::string assets = DialogueAssets();
  auto run = RunTumoAfterStart({R"({"cmd":"dialogue","id":"qa_phone"})", R"({"cmd":"frames","n":2})", R"({"cmd":"popup"})",
                      R"({"cmd":"tap","x":540,"y":960})", R"({"cmd":"tap","x":540,"y":960})",
                      R"({"cmd":"popup"})"},
                     "--assets " + assets);
  ASSERT_EQ(run.answers.size(), 6u);
  EXPECT_EQ(run.answers[2]["layout"], "ChatPopUpMobile");
  EXPECT_EQ(run.answers[2]["text"], "Grandma: Don't forget your umbrella today!");
  EXPECT_EQ(run.answers[5]["open"], false);
}

}  // namespace

// Panning while a chat is open must not skip its lines: only a release that
// stays near its press reaches the chat as a tap.
TEST(DialogueEndToEnd, ADragOverAnOpenChatNeitherRevealsNorAdvancesIt) {
  const std::string assets = DialogueAssets();
  auto run = RunTumoPastTutorial(
      {
          R"({"cmd":"dialogue","id":"qa_chat"})",
          R"({"cmd":"frames","n":2})",
          R"({"cmd":"drag","x":200,"y":900,"toX":900,"toY":900,"n":12})",
          R"({"cmd":"frames","n":2})",
          R"({"cmd":"popup"})",
          R"({"cmd":"tap","x":540,"y":400})",
          R"({"cmd":"drag","x":900,"y":900,"toX":200,"toY":880})",
          R"({"cmd":"frames","n":2})",
          R"({"cmd":"popup"})",
          // A finger that shakes a little is still a tap.
          R"({"cmd":"drag","x":540,"y":400,"toX":546,"toY":404,"n":3})",
          R"({"cmd":"frames","n":2})",
          R"({"cmd":"popup"})",
      },
      "--assets " + assets + " --save " + NamedSave(assets));
  ASSERT_EQ(run.answers.size(), 12u);
  const std::string first = "Look what I saw in the shop window on the way home!";
  EXPECT_EQ(run.answers[4]["text"], first);
  EXPECT_EQ(run.answers[4]["revealed"], false);  // a drag does not complete the sentence
  EXPECT_EQ(run.answers[8]["text"], first);      // nor does it move to the next one
  EXPECT_EQ(run.answers[8]["revealed"], true);
  EXPECT_NE(run.answers[11]["text"], first);
}
