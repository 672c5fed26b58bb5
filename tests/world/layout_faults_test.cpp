/*
 * Starts a whole game on a folder of layouts and a body table with deliberate mistakes, then
 * checks what was logged and what the loaded data holds. The fixture captures the log from before
 * the game is built, so the first test reads the warnings of the start itself, while the second
 * clears them and loads the park on its own. Both compare the whole list of warnings about a file,
 * so a missing, extra or reordered one fails as well as a changed text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/body_data_manager.h"
#include "game/game.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"
#include "world/scene_static_data.h"
#include "tumo_build_paths.h"

namespace {

using tumo::SceneId;

// The game started on the faulty layout and body table that the checker's
// test lists too: its load logs each fault and keeps the field's default.
class LayoutFaultsTest : public ::testing::Test {
 protected:
  // The echo goes off before the game is built, since the build itself logs the body table's
  // warnings. The members exist before this body runs, so logs is in place for those first lines.
  LayoutFaultsTest() {
    engine::Log::SetEcho(false);
    engine::EngineOptions options = tumo::Game::TestOptions();
    options.assetsDir = TUMO_SOURCE_DIR "/tests/content/fixtures/layouts";
    game = std::make_unique<tumo::Game>(options);
  }
  ~LayoutFaultsTest() override {
    // The game goes first, so that anything it logs while being destroyed still stays quiet. The
    // echo is a static setting and would otherwise remain off for later tests.
    game.reset();
    engine::Log::SetEcho(true);
  }

  // The logged warnings that begin with the file's name.
  std::vector<std::string> WarningsAbout(const std::string& file) const {
    std::vector<std::string> found;
    // The colon belongs to the prefix: for "Scene/Park" it keeps out lines about a longer name
    // such as "Scene/Park2". Matches stay in the order they were logged.
    for (const engine::LogLine& line : logs.Lines())
      if (line.level == engine::LogLevel::Warning && line.text.starts_with(file + ": ")) found.push_back(line.text);
    return found;
  }

  engine::LogCapture logs;
  std::unique_ptr<tumo::Game> game;
};

TEST_F(LayoutFaultsTest, TheBodyTableIsCheckedFieldByFieldAtStart) {
  const std::string file = "characters/body_datas.json";
  EXPECT_EQ(WarningsAbout(file),
            (std::vector<std::string>{
                file + ": entry 1 \"TumoNormal\": field \"Skin.localScale\" should be a list of 3 numbers, not \"1\"; "
                       "the default is used",
                file + ": entry 1 \"TumoNormal\": field \"LeftEar\" is unknown and not read",
            }));
  const tumo::BodyDatas& table = game->GetBodyDataManager()->bodyDatas;
  // Entry 1 in the messages counts from zero and is datas[1] here, so both entries must be there
  // before it is indexed.
  ASSERT_EQ(table.datas.size(), 2u);
  const tumo::BodyData::SingleData& skin = table.datas[1].Part(tumo::BodyPart::Skin);
  EXPECT_EQ(skin.localScale, (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(skin.localPosition, (std::array<float, 3>{0, 0.9f, 0}));
}

TEST_F(LayoutFaultsTest, ASceneLoadLogsEachFaultyFieldAndKeepsItsDefault) {
  tumo::SceneManager& scenes = *game->GetSceneManager();
  logs.Clear();
  tumo::SceneStaticData* park = scenes.LoadLayout(SceneId::Park);
  ASSERT_TRUE(park);
  const std::string file = "Scene/Park";
  // One mistake can bring two warnings: the gate's "sceneId" is a list, so the field stays an
  // empty text, and the button then reports an unknown scene ''.
  EXPECT_EQ(WarningsAbout(file),
            (std::vector<std::string>{
                file + ": the layout: field \"width\" should be a number, not \"wide\"; the default is used",
                file + ": slot \"bench_0\": field \"x\" should be a number, not \"a\"; the default is used",
                file + ": object \"fountain\": field \"scale\" should be a number, not \"big\"; the default is used",
                file + ": object \"fountain\": field \"sprite\" should be a text, not 7; the default is used",
                file + ": object \"kite\": field \"touchable\" should be true or false, not 1; the default is used",
                file + ": object \"kite\": field \"enabled\" should be true or false, not \"yes\"; the default is used",
                file + ": object \"kite\": field \"sortingLayer\" is not read: only a StaticSceneObject has it",
                file + ": object \"sky\": field \"orderInLayer\" should be a whole number, not 1.5; the default is used",
                file + ": object \"sky\": field \"scael\" is unknown and not read",
                file + ": object \"gate\": field \"sceneId\" should be a text, not [\"Home\"]; the default is used",
                file + ": scene button gate leads to an unknown scene ''",
            }));
  EXPECT_EQ(park->width, 1080);
  ASSERT_EQ(park->sceneSlots.size(), 2u);
  EXPECT_EQ(park->sceneSlots[0]->LocalPosition().x, 0);  // a faulty x is the picture's centre
  tumo::SceneObject* fountain = scenes.FindSceneObject("fountain");
  ASSERT_TRUE(fountain);
  EXPECT_EQ(fountain->LocalScale(), (engine::Vec2{1, 1}));
  EXPECT_EQ(fountain->LocalPosition().y, (960.f - 1400) / 100);  // its other fields are read
  tumo::SceneObject* kite = scenes.FindSceneObject("kite");
  ASSERT_TRUE(kite);
  EXPECT_TRUE(kite->ActiveSelf());
  EXPECT_TRUE(kite->trigger);  // touchable by default
}

}  // namespace
