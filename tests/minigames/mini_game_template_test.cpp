/*
 * Checks mini-game templates at three stages: parsing JSON into a template, building its nodes in
 * a running game, and the content checker's pass over a folder. Parsing collects faults in a
 * vector instead of stopping, so a test can look at both what was kept and what was complained
 * about. The checker tests write a small content tree to a scratch folder and keep the faults of
 * template files. The last test starts a whole game on a broken template and reads the captured
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_checker.h"
#include "engine/scratch_folder.h"
#include "mini_game_fixture.h"
#include "minigames/mini_game_template.h"
#include "minigames/mini_game_template_check.h"
#include "tumo_build_paths.h"

namespace minigame_test {

using nlohmann::json;

std::vector<std::string> Messages(const std::vector<tumo::FieldFault>& faults) {
  std::vector<std::string> out;
  for (const auto& f : faults) out.push_back(f.message);
  return out;
}

TEST(MiniGameTemplateRead, FaultyNodesKeepTheirDefaultsOrAreLeftOut) {
  struct Case {
    const char* node;
    std::size_t nodes;  // read
    const char* fault;  // a part of the one fault, or "" for none
  };
  // Without an Id or with an unknown kind the node is dropped; with any other fault here it is
  // kept. A missing kind is no fault, as the "x" case shows by reporting one fault only. A node
  // naming itself as parent fails like an unknown one, because it does not come before itself.
  const Case cases[] = {
      {R"({"Id": "a", "kind": "Image", "sprite": "Fish1", "x": 10, "y": 20, "touchable": true})", 1, ""},
      {R"({"Id": "a", "kind": "Sprite"})", 0, "of kind 'Sprite' is left out"},
      {R"({"kind": "Image"})", 0, "is left out"},
      {R"({"Id": "a", "x": "left"})", 1, "x"},
      {R"({"Id": "a", "colour": "#ffffff"})", 1, "colour"},
      {R"({"Id": "a", "color": "red"})", 1, "#rrggbb"},
      {R"({"Id": "a", "kind": "Label", "sprite": "Fish1"})", 1, "only an Image or a Button shows a sprite"},
      {R"({"Id": "a", "parent": "nobody"})", 1, "is not an earlier node"},
      {R"({"Id": "a", "parent": "a"})", 1, "is not an earlier node"},
  };
  for (const Case& c : cases) {
    std::vector<tumo::FieldFault> faults;
    // Each file holds a single node, so the node count read back is 1 for kept and 0 for left out.
    const json file = {{"Id", "fish"}, {"kind", "TinyGame"}, {"nodes", json::array({json::parse(c.node)})}};
    const auto tmpl = tumo::MiniGameTemplate::Read(file, faults);
    ASSERT_TRUE(tmpl.has_value()) << c.node;
    EXPECT_EQ(tmpl->nodes.size(), c.nodes) << c.node;
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << c.node << ": " << testing::PrintToString(Messages(faults));
    } else {
      ASSERT_EQ(faults.size(), 1u) << c.node << ": " << testing::PrintToString(Messages(faults));
      EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << faults[0].message;
    }
  }
  std::vector<tumo::FieldFault> faults;
  // A missing Id on the template itself is different from one on a node: there is no template at
  // all, just as when the root is not an object.
  EXPECT_FALSE(tumo::MiniGameTemplate::Read(json{{"kind", "TinyGame"}}, faults).has_value()) << "no Id";
  EXPECT_FALSE(tumo::MiniGameTemplate::Read(json::array(), faults).has_value());
}

// Builds nodes where the template puts them, whatever their parent, and a
// picture the set lacks as nothing drawn.
TEST_F(MiniGameTest, TheTemplatesNodesStandWhereTheFileSaysAndAMissingPictureDrawsNothing) {
  tumo::MiniGameTemplate tmpl;
  tmpl.Id = "fish";
  tmpl.kind = "TinyGame";
  auto node = [](const char* id, const char* kind, const char* parent, float x, float y, const char* sprite) {
    tumo::MiniGameTemplate::Node n;
    n.Id = id;
    n.kind = kind;
    n.parent = parent;
    n.x = x;
    n.y = y;
    if (*sprite) n.sprite = sprite;
    return n;
  };
  tmpl.nodes = {node("Group", "Node", "", 300, 400, ""), node("Known", "Image", "Group", 320, 450, "Fish1"),
                node("Ghost", "Image", "", 800, 900, "NoSuchFish")};
  // Node() takes no size, so the group's is set afterwards.
  tmpl.nodes[0].width = tmpl.nodes[0].height = 200;
  manager->AddTemplate(tmpl);
  // Cleared after the template is added, so the single warning counted below comes from starting
  // the game.
  logs.Clear();
  manager->initMiniGame("fish");
  auto* known = dynamic_cast<engine::Image*>(Node("Known"));
  auto* ghost = dynamic_cast<engine::Image*>(Node("Ghost"));
  ASSERT_NE(known, nullptr);
  ASSERT_NE(ghost, nullptr);
  // Known sits under Group at (300, 400) and asks for (320, 450). Were the parent's position
  // added, its centre would come out near (620, 850).
  EXPECT_FLOAT_EQ(known->ScreenRect().Center().x, 320);
  EXPECT_FLOAT_EQ(known->ScreenRect().Center().y, 450);
  EXPECT_NE(known->sprite, nullptr);
  EXPECT_EQ(ghost->sprite, nullptr);
  EXPECT_EQ(ghost->color.a, 0) << "nothing is drawn in its place";
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "NoSuchFish"), 1);
  // Long enough for the game to leave its opening stage, which shows the missing picture did not
  // stall it.
  Seconds(7);
  EXPECT_EQ(manager->stage(), tumo::MiniGameManager::Stage::Playing) << "the game goes on";
}

// The checker over a folder holding the mini-game table and one template.
class MiniGameCheckTest : public ::testing::Test {
 protected:
  // Writes the folder, runs the checker and returns the faults whose path lies under minigames/. A
  // test may call it twice: the folder lives as long as the test, and the same paths are written
  // again.
  std::vector<tumo::ContentFault> Check(const std::string& fishJson) {
    folder.Write("tables/minigames.csv", "MiniGameId,EnergyCost,RewardRange,UnlockedByDefault\nfish,15,10|60,1\n");
    // These tables are present but empty; whatever the checker says about them is filtered out
    // below.
    for (const char* t : {"events.csv", "dialogues.csv", "products.csv"}) folder.Write(std::string("tables/") + t, "");
    folder.Write("sprites/MiniGame/Fish1.svg", "<svg/>");
    folder.Write("minigames/fish.json", fishJson);
    tumo::ContentChecker checker;
    // The mini-game checks have to be registered before Run, since the faults are read straight
    // after it.
    tumo::AddMiniGameChecks(checker);
    checker.Run(folder.Path());
    std::vector<tumo::ContentFault> mine;
    for (const tumo::ContentFault& f : checker.Faults())
      if (f.file.find("minigames/") != std::string::npos) mine.push_back(f);
    return mine;
  }
  ScratchFolder folder;
};

TEST_F(MiniGameCheckTest, AMissingSpriteIsAnErrorOfTheFileAtItsLine) {
  const auto faults = Check(R"({
  "Id": "fish",
  "kind": "MiniGameFish",
  "nodes": [
    {"Id": "Good", "sprite": "Fish1"},
    {"Id": "Bad", "sprite": "Fish9"}
  ]
})");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].fatal);
  EXPECT_EQ(faults[0].line, 6);
  EXPECT_NE(faults[0].file.find("minigames/fish.json"), std::string::npos);
  EXPECT_NE(faults[0].message.find("\"Fish9\""), std::string::npos) << faults[0].message;
}

TEST_F(MiniGameCheckTest, BadJsonNamesTheFileAndTheError) {
  const auto faults = Check("{\n  \"Id\": \"fish\",\n  \"nodes\": [\n}\n");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].fatal);
  EXPECT_NE(faults[0].file.find("minigames/fish.json"), std::string::npos);
  EXPECT_EQ(faults[0].line, 4);
  EXPECT_NE(faults[0].message.find("syntax error"), std::string::npos) << faults[0].message;
}

TEST_F(MiniGameCheckTest, TheShippedTemplatesPassAndUnknownSettingsAreReported) {
  EXPECT_TRUE(Check(R"({"Id": "fish", "kind": "MiniGameFish", "nodes": [], "settings": {}})").empty());
  const auto faults = Check(R"({"Id": "fish", "kind": "MiniGameFish", "settings": {"NoSuchSetting": 1}})");
  ASSERT_EQ(faults.size(), 1u);
  // An unknown setting is reported without being fatal, unlike a missing sprite or broken JSON.
  EXPECT_FALSE(faults[0].fatal);
  EXPECT_NE(faults[0].message.find("NoSuchSetting"), std::string::npos) << faults[0].message;
}

}  // namespace minigame_test

namespace minigame_test {

TEST(MiniGameTemplateLoad, ATemplateOfBadJsonIsWarnedAboutWithItsFileAndError) {
  engine::Log::SetEcho(false);
  ScratchFolder assets;
  // copy_file does not create missing folders, so the target's folder has to exist first.
  std::filesystem::create_directories(assets.Path() / "tables");
  std::filesystem::copy_file(std::filesystem::path(TUMO_TEST_ASSETS) / "tables/minigames.tbl",
                             assets.Path() / "tables/minigames.tbl");
  assets.Write("minigames/fish.json", "{\"Id\": \"fish\",, }");
  // Capturing starts before the game is constructed, because the warnings counted below are raised
  // while it is being made.
  engine::LogCapture logs;
  {
    engine::EngineOptions options = tumo::Game::TestOptions();
    options.assetsDir = assets.Path().string();
    tumo::Game game(options);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "minigames/fish.json is not valid JSON: "), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "MiniGameManager: MiniGame [fish] does not exist."), 1);
    // The copied table names this game too, but the scratch folder has no template for it, so it
    // is warned about like the broken one.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "MiniGameManager: MiniGame [copy] does not exist."), 1);
    EXPECT_EQ(tumo::MiniGameManager::ins()->GetMiniGameTemplate("fish"), nullptr);
  }
  // Echo is a global switch, so it is turned back on for the tests that run later in this process.
  engine::Log::SetEcho(true);
}

}  // namespace minigame_test
