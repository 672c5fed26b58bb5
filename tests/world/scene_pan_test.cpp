/*
 * Drags a finger across a scene wider than the screen and checks that the house at either end can
 * be brought fully into view. Each case starts its own game, so the camera begins at its initial
 * place. The house's touch area is then turned into screen coordinates and compared with the
 * screen's edges.
 */
#include <gtest/gtest.h>

#include "../core/game_fixture.h"
#include "engine/scene/collider.h"
#include "game/game_application_manager.h"
#include "tutorial/tutorial_system.h"
#include "world/event_sprite_button.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"

namespace {

// A scene wider than the screen pans under the finger, far enough to show
// the objects at its two ends whole.
TEST(ScenePan, TheNeighborhoodPansToShowEachEndHouseWhole) {
  struct Case {
    const char* house;
    float fromX, toX;  // the finger's drag
  };
  // The scene follows the finger: a drag to the right uncovers the left end, a drag to the left
  // the right end.
  for (const Case& c : {Case{"houseA", 100, 1000}, Case{"houseC", 1000, 100}}) {
    SCOPED_TRACE(c.house);
    engine::Log::SetEcho(false);
    tumo::Game game(tumo::Game::TestOptions());
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) game.Engine().Step(1.f / 60);
    };
    tumo::TutorialSystem::ins()->SkipTutorial();
    tumo::GameApplicationManager::ins()->LoadScene(tumo::SceneId::Neighborhood, tumo::LoadingScreenType::None);
    for (int i = 0; i < 600 && game.Hooks().scenes.GetCurrentSceneId() != tumo::SceneId::Neighborhood; ++i) frames(1);
    frames(3);
    engine::Input& input = game.Engine().GetInput();
    // Drags twice, 900 pixels each, so the view can reach the end even if one drag falls short.
    for (int drag = 0; drag < 2; ++drag) {
      input.Press({c.fromX, 1000});
      frames(1);
      // Ten moves of 90 pixels, a frame after each, so the pan sees a moving finger and not one
      // jump.
      for (int step = 1; step <= 10; ++step) {
        input.Move({c.fromX + (c.toX - c.fromX) * step / 10, 1000});
        frames(1);
      }
      input.Release({c.toX, 1000});
      frames(2);
    }
    tumo::SceneObject* house = tumo::SceneManager::ins()->FindSceneObject(c.house);
    ASSERT_NE(house, nullptr);
    const engine::Rect box = house->trigger->ClickCollider->WorldBox();
    const engine::Vec2 left = game.Engine().MainCamera().WorldToScreen({box.x, box.y});
    const engine::Vec2 right = game.Engine().MainCamera().WorldToScreen({box.x + box.w, box.y});
    // Both edges are checked, as a house cut off on either side is not shown whole.
    EXPECT_GE(left.x, 0);
    EXPECT_LE(right.x, 1080);
    engine::Log::SetEcho(true);
  }
}

}  // namespace
