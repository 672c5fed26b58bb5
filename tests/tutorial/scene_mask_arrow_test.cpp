/*
 * Checks the arrow that points at a world object by name, and at a HUD button through the effect
 * words. SetArrow keeps the name, and the object may come, go and come back while the mask follows
 * it. Two results are watched: the arrow node, updated as frames run, and
 * GameSystem::LockButtonObject, the one button left usable.
 */
#include <gtest/gtest.h>

#include "../world/world_fixture.h"
#include "engine/scene/collider.h"
#include "tutorial/scene_mask.h"
#include "widgets/condition_button.h"
#include "widgets/highlight_layer.h"
#include "hud/player_status_ui.h"

namespace {

using tumo::GameSystem;
using tumo::SceneId;
using tumo::SceneMask;

class SceneMaskArrowTest : public WorldFixture {
 protected:
  SceneMask& mask = *SceneMask::ins();
};

TEST_F(SceneMaskArrowTest, AnArrowByNameShowsOnceTheObjectIsCreated) {
  ASSERT_TRUE(scenes->LoadLayout(SceneId::Home));
  ASSERT_FALSE(Object("Character_0"));
  mask.SetArrow("Character_0");
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  EXPECT_FALSE(GameSystem::LockButtonObject.Get());

  // The lock is checked before a frame has run: creating the object sets it at once, while the
  // arrow shows only after the next frame.
  scenes->CreateCharacterToScene(*system->GetCharacterData(0), "child_0");
  tumo::SceneObject* child = Object("Character_0");
  ASSERT_TRUE(child);
  EXPECT_EQ(GameSystem::LockButtonObject.Get(), child);
  Frames(1);
  ASSERT_TRUE(mask.arrow->ActiveSelf());
  // The arrow sits on the touch area, turned from the world onto the screen.
  const engine::Node* area = mask.arrowFollow.Get();
  ASSERT_TRUE(dynamic_cast<const engine::Collider*>(area));
  const engine::Vec2 onScreen = game->Engine().MainCamera().WorldToScreen(area->WorldPosition());
  // The arrow's position counts from the middle of the 1080 x 1920 reference screen, hence the 540
  // and 960 taken off.
  EXPECT_NEAR(mask.arrow->LocalPosition().x, onScreen.x - 540, 1e-3);
  EXPECT_NEAR(mask.arrow->LocalPosition().y, onScreen.y - 960, 1e-3);

  // Gone from the scene: hidden; back after the next set-up.
  scenes->RemoveCharacterFromScene("Character_0");
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  // The slot is filled in by hand so that the next LoadLayout creates the character again.
  // SetArrow is not called again: the kept name finds the new object.
  scenes->GetSceneData(SceneId::Home)->SceneObjectInSlots["child_0"] = "Character_0";
  scenes->LoadLayout(SceneId::Home);
  Frames(1);
  EXPECT_TRUE(mask.arrow->ActiveSelf());
  EXPECT_EQ(GameSystem::LockButtonObject.Get(), Object("Character_0"));
}

TEST_F(SceneMaskArrowTest, AnUnknownNameLeavesTheArrowHidden) {
  scenes->LoadLayout(SceneId::Home);
  mask.SetArrow("nothing_here");
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  EXPECT_FALSE(GameSystem::LockButtonObject.Get());
  // The name is kept although nothing bears it, so an object created later can still be matched.
  EXPECT_EQ(mask.arrowObjectName, "nothing_here");
}

TEST_F(SceneMaskArrowTest, TheEffectWordsLiftTheChatGroupButtonAndPutItBack) {
  tumo::PlayerStatusUI* hud = tumo::PlayerStatusUI::ins();
  ASSERT_NE(hud, nullptr);
  tumo::ConditionButton* discord = hud->DiscordButtonObj;
  // Taken before the arrow is set, because lifting the button gives it another parent.
  engine::Node* bar = discord->Parent();
  Hooks().arrow.ArrowDiscord();
  EXPECT_EQ(discord->Parent(), tumo::HighlightLayer::ins());
  EXPECT_EQ(GameSystem::LockButtonObject.Get(), discord);
  Hooks().arrow.RemoveArrow();
  EXPECT_EQ(discord->Parent(), bar) << "back on the HUD's bar";
  EXPECT_FALSE(GameSystem::LockButtonObject.Get());
}

}  // namespace
