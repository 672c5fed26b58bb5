/*
 * Checks how sprites are looked up by set and name, cached, and offered to the rest of the game
 * through hooks. The atlas gets two callbacks, one that fetches a sprite and one that tells
 * whether a set exists. The tests supply both from made-up data and count the fetches, so a
 * repeated fetch or a wrong set shows up in the counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "characters/sprite_atlas_manager.h"
#include "core/game_hooks.h"

using namespace tumo;

namespace {

// An atlas over made-up sets that counts how often each set is asked.
class Atlas : public ::testing::Test {
 protected:
  Atlas()
      : atlas(
            [this](std::string_view set, std::string_view name) -> engine::SpritePtr {
              // Counted before the sprite is looked for, so failed lookups are seen too.
              ++asked[std::string(set) + "/" + std::string(name)];
              if (!sprites.count(std::string(set) + "/" + std::string(name))) return nullptr;
              auto sprite = std::make_shared<engine::Sprite>();
              sprite->name = std::string(name);
              return sprite;
            },
            [this](std::string_view set) { return sets.count(std::string(set)) > 0; }) {}

  std::set<std::string> sprites{"Character/TumoFat", "ScenePark/tree", "GeneralScene/cloud", "GeneralScene/tree"};
  std::set<std::string> sets{"Character", "ScenePark", "GeneralScene"};
  std::map<std::string, int> asked;
  // Declared last because members are built in order: the callbacks read the sets and the counter,
  // which must exist before the atlas can call them.
  SpriteAtlasManager atlas;
};

// A miss is remembered like a hit, so a part that has no sprite costs one fetch however often it
// is asked for.
TEST_F(Atlas, EveryLookupIsCachedMissesToo) {
  const engine::SpritePtr first = atlas.GetCharacterSprite("TumoFat");
  ASSERT_TRUE(first);
  EXPECT_EQ(atlas.GetCharacterSprite("TumoFat"), first);
  EXPECT_EQ(asked["Character/TumoFat"], 1);
  EXPECT_FALSE(atlas.GetCharacterSprite("TumoFatExtra4"));
  EXPECT_FALSE(atlas.GetCharacterSprite("TumoFatExtra4"));
  EXPECT_EQ(asked["Character/TumoFatExtra4"], 1);
}

TEST_F(Atlas, CacheKeysKeepTheSetsApart) {
  // Added before the first lookup, since a miss would already be cached.
  sprites.insert("DialogIcon/money");
  EXPECT_TRUE(atlas.GetDialogIcon("money"));
  EXPECT_FALSE(atlas.GetCommonUI("money"));
  EXPECT_FALSE(atlas.GetIAPItem("money"));
  EXPECT_FALSE(atlas.GetMiniGameAtlas("money"));
  EXPECT_FALSE(atlas.GetSceneObject("money"));
  EXPECT_EQ(asked["DialogIcon/money"], 1);
  EXPECT_EQ(asked["CommonUI/money"], 1);
}

// The scene's own set wins: "tree" is in both sets, and the general one is never asked. "cloud"
// misses in the park first and is then found in the general set.
TEST_F(Atlas, SceneSpritesFallBackToTheGeneralSet) {
  EXPECT_EQ(atlas.GetSceneSprite(SceneId::Park, "tree")->name, "tree");
  EXPECT_EQ(asked["GeneralScene/tree"], 0);
  EXPECT_EQ(atlas.GetSceneSprite(SceneId::Park, "cloud")->name, "cloud");
  EXPECT_EQ(asked["ScenePark/cloud"], 1);
  EXPECT_EQ(asked["GeneralScene/cloud"], 1);
}

// Only Park has a set here. The fallback belongs to scenes that have one, so Home gets nothing
// although the general set holds a "cloud", and that set is not even asked.
TEST_F(Atlas, AScenesWithoutASetFindsNothing) {
  EXPECT_EQ(atlas.SceneSpriteAtlasDict.size(), 1u);
  EXPECT_FALSE(atlas.GetSceneSprite(SceneId::Home, "cloud"));
  EXPECT_FALSE(atlas.GetSceneSprite(SceneId::None, "cloud"));
  EXPECT_EQ(asked["GeneralScene/cloud"], 0);
}

TEST(AtlasHooks, AnswerThroughTheAtlasWhileItLives) {
  GameHooks hooks;
  std::map<std::string, int> asked;
  {
    SpriteAtlasManager atlas(
        [&](std::string_view set, std::string_view name) -> engine::SpritePtr {
          ++asked[std::string(set) + "/" + std::string(name)];
          auto sprite = std::make_shared<engine::Sprite>();
          // Names the sprite after its set, so the checks can tell which set answered.
          sprite->name = std::string(set);
          return sprite;
        },
        [](std::string_view set) { return set == "SceneHome"; }, &hooks);
    ASSERT_TRUE(hooks.sprites.GetSceneSprite && hooks.sprites.GetGeneralSceneSpriteAtlas &&
                hooks.sprites.GetSceneObject && hooks.sprites.GetCommonUI);
    EXPECT_EQ(hooks.sprites.GetSceneSprite(SceneId::Home, "bed")->name, "SceneHome");
    EXPECT_EQ(hooks.sprites.GetGeneralSceneSpriteAtlas("bed")->name, "GeneralScene");
    EXPECT_EQ(hooks.sprites.GetSceneObject("bed")->name, "SceneObject");
    // The hooks share the atlas's cache.
    EXPECT_EQ(hooks.sprites.GetCommonUI("Arrow"), atlas.GetCommonUI("Arrow"));
    EXPECT_EQ(asked["CommonUI/Arrow"], 1);
  }
  // The atlas is gone at this point and has emptied its hooks, which would otherwise call into a
  // destroyed object.
  EXPECT_FALSE(hooks.sprites.GetSceneSprite);
  EXPECT_FALSE(hooks.sprites.GetGeneralSceneSpriteAtlas);
  EXPECT_FALSE(hooks.sprites.GetSceneObject);
  EXPECT_FALSE(hooks.sprites.GetCommonUI);
}

}  // namespace
