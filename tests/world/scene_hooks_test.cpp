/*
 * Runs effect and condition lines as text through the event system and checks that they change and
 * read the scene manager's records. The effects run while no scene is loaded, so they can only
 * touch the records. Home is loaded afterwards, and the character recorded there is then found as
 * an object.
 */
#include "../core/game_fixture.h"
#include "events/event_manager.h"
#include "events/trigger_effect.h"
#include "world/scene_manager.h"

namespace {

using tumo::SceneId;

// The game as the binary builds it: effects and conditions reach the scene manager.
class SceneHooksTest : public GameFixture {};

TEST_F(SceneHooksTest, EffectsAndConditionsReachTheScenes) {
  tumo::SceneManager* scenes = tumo::SceneManager::ins();
  tumo::EventManager* events = tumo::EventManager::ins();
  ASSERT_TRUE(scenes && events);
  // The bar separates two effects. The slot is given as a group, child, and the character lands on
  // its first index, child_0.
  tumo::SetupLineEffect("setSceneObjectActive[Park][bench][0]|characterChangeSceneSlots[Home]:slot[child]", "");
  Frames(1);
  EXPECT_FALSE(scenes->GetSceneData(SceneId::Park)->SceneObjectIsActive.at("bench"));
  EXPECT_EQ(scenes->GetSceneData(SceneId::Home)->SceneObjectInSlots.at("child_0"), "Character_0");
  EXPECT_TRUE(events->SetupLineCondition("characterAtSceneSlot[Home]:slot[child]", "Character_0"));
  EXPECT_TRUE(events->SetupLineCondition("SceneObjectInactive[Park]:so[bench]", ""));
  EXPECT_TRUE(events->SetupLineCondition("IsSceneUnLocked[Park]", ""));
  EXPECT_EQ(Hooks().scenes.GetCurrentSceneId(), SceneId::None);
  scenes->LoadLayout(SceneId::Home);
  EXPECT_EQ(Hooks().scenes.GetCurrentSceneId(), SceneId::Home);
  // The effect only wrote a record; loading Home turned it into an object that can be found by
  // name.
  EXPECT_EQ(Hooks().scenes.FindSceneObjectName("Character_0"), std::optional<std::string>("Character_0"));
  EXPECT_EQ(Hooks().scenes.FindSceneObjectName("nothing"), std::nullopt);
}

}  // namespace
