#include "world/scene_slider.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/game_fixture.h"
#include "world/scene_static_data.h"

namespace {

using tumo::GameSystem;
using tumo::SceneSlider;

class SceneSliderTest : public GameFixture {
 protected:
  SceneSlider& Slider(float width) {
    auto* root = game->Engine().World().Add<engine::Node>("SceneRoot");
    auto* slider = root->Add<SceneSlider>();
    slider->SceneRoot = root;
    slider->width = width;
    Frames(1);  // its first frame measures the bounds
    return *slider;
  }
  float CameraX() { return game->Engine().MainCamera().position.x; }
  void Press(engine::Vec2 p) {
    game->Engine().GetInput().Press(p);
    Frames(1);
  }
  void MoveTo(engine::Vec2 p) {
    game->Engine().GetInput().Move(p);
    Frames(1);
  }
  void Release(engine::Vec2 p) {
    game->Engine().GetInput().Release(p);
    Frames(1);
  }
  // A drag to the left by `pixels`, released at its end.
  void DragLeft(float pixels) {
    Press({900, 960});
    MoveTo({900 - pixels, 960});
    Release({900 - pixels, 960});
  }
};

TEST_F(SceneSliderTest, PanBoundsFollowTheSceneWidth) {
  struct Case {
    float width;
    float bound;
    float afterHalfDrag;  // camera x after dragging half the screen to the left
    float afterTwoDrags;
  };
  const Case cases[] = {
      {1080, 0, 0, 0},            // as wide as the screen: never pans
      {2160, 5.4f, 3.9f, 5.4f},   // the view follows the finger, up to the edge
      {540, -2.7f, 2.7f, 2.7f},   // narrower: the lower limit holds the camera
  };
  for (const Case& c : cases) {
    game->Engine().MainCamera().position = {1, 0};
    SceneSlider& slider = Slider(c.width);
    EXPECT_FLOAT_EQ(slider.CameraBoundX, c.bound) << c.width;
    DragLeft(540);
    EXPECT_NEAR(CameraX(), c.afterHalfDrag, 1e-4) << c.width;
    DragLeft(540);
    EXPECT_NEAR(CameraX(), c.afterTwoDrags, 1e-4) << c.width;
    EXPECT_EQ(game->Engine().MainCamera().position.y, 0.f);
    slider.Parent()->Destroy();
    Frames(1);
  }
}

TEST_F(SceneSliderTest, TheSceneRootsScaleWidensTheBounds) {
  auto* root = game->Engine().World().Add<engine::Node>("SceneRoot");
  root->SetLocalScale({2, 2});
  auto* slider = root->Add<SceneSlider>();
  slider->SceneRoot = root;
  slider->width = 1080;
  Frames(1);
  EXPECT_FLOAT_EQ(slider->CameraBoundX, 5.4f);
}

TEST_F(SceneSliderTest, ADragThatStartsWhileAPopUpIsOpenDoesNotPan) {
  Slider(2160);
  ++GameSystem::LockSceneControl;  // a pop-up opens
  DragLeft(540);
  EXPECT_EQ(CameraX(), 0.f);
  // One begun before the pop-up opened goes on until release.
  --GameSystem::LockSceneControl;
  Press({900, 960});
  ++GameSystem::LockSceneControl;
  MoveTo({360, 960});
  EXPECT_NEAR(CameraX(), 3.9f, 1e-4);
  Release({360, 960});
  --GameSystem::LockSceneControl;
}

TEST_F(SceneSliderTest, ALayoutPansByItsWidth) {
  auto layout = tumo::BuildSceneLayout(nlohmann::json{{"Id", "Park"}, {"width", 1620}}, "Scene/Park");
  ASSERT_TRUE(layout);
  auto* slider = dynamic_cast<SceneSlider*>(layout->Find("SceneSlider"));
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->width, 1620.f);
  EXPECT_EQ(slider->SceneRoot.Get(), layout.get());
}

}  // namespace
