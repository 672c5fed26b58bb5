#include "tutorial/scene_mask.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../core/game_fixture.h"
#include "dialogue/dialogue_system.h"
#include "widgets/condition_button.h"

namespace {

using tumo::GameSystem;
using tumo::LoadingScreenType;
using tumo::SceneMask;

// A game with its scene mask, and buttons on a layer of their own.
class SceneMaskTest : public GameFixture {
 protected:
  SceneMaskTest() : mask(*SceneMask::ins()) {
    hud = game->Engine().Screen().Add<engine::Canvas>("Hud");
  }

  // A button of 100 x 100 reference pixels centred at `at`, counting its clicks.
  tumo::ConditionButton* Button(const std::string& name, engine::Vec2 at, int* clicks) {
    auto* holder = hud->Add<engine::UiNode>(name + "Holder");
    holder->SetLocalPosition(at);
    auto* button = holder->Add<tumo::ConditionButton>(name);
    button->onClick.Connect([clicks] { ++*clicks; });
    return button;
  }
  void Tap(engine::Vec2 at) {
    game->Engine().GetInput().Press(at);
    Frames(1);
    game->Engine().GetInput().Release(at);
    Frames(1);
  }
  // Frames until the sequence ends (at most `limit`).
  int FramesUntilDone(const engine::Task& task, int limit = 600) {
    int n = 0;
    while (!task.Done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
  float Alpha() const { return mask.mask->color.a; }

  SceneMask& mask;
  engine::Canvas* hud = nullptr;
};

TEST_F(SceneMaskTest, ASecondMaskSequenceWhileOneRunsDoesNothing) {
  engine::Task fadeIn = mask.MaskOn(LoadingScreenType::Normal);
  ASSERT_TRUE(mask.masking);
  engine::Task again = mask.MaskOn(LoadingScreenType::Black);
  engine::Task off = mask.MaskOff();
  EXPECT_TRUE(again.Done());
  EXPECT_TRUE(off.Done());
  EXPECT_EQ(mask.screenType, LoadingScreenType::Normal);
  EXPECT_EQ(GameSystem::LockSceneControl, 1);
  EXPECT_LT(Alpha(), 1.f);  // still fading white, not black at once
  FramesUntilDone(fadeIn);
  EXPECT_EQ(mask.mask->color, engine::Color::White());
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Mask On: "), 1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Mask Off: "), 0);
}

TEST_F(SceneMaskTest, BlackCoversInTheSameFrameAndMaskOffFadesAtMaskSpeed) {
  mask.MaskSpeed = 4;  // a quarter of a second
  Frames(1);           // so the frame's duration is a known 1/60
  engine::Task on = mask.MaskOn(LoadingScreenType::Black);
  EXPECT_EQ(mask.mask->color, engine::Color::Black());
  EXPECT_TRUE(mask.mask->raycastTarget);
  EXPECT_EQ(GameSystem::LockSceneControl, 1);
  EXPECT_TRUE(logs.Contains("Mask On: Black"));
  EXPECT_EQ(FramesUntilDone(on), 1);

  engine::Task off = mask.MaskOff();
  EXPECT_TRUE(logs.Contains("Mask Off: Black"));
  EXPECT_NEAR(Alpha(), 1 - 4.f / 60, 1e-4);  // the first step in the asking frame
  Frames(6);
  EXPECT_NEAR(Alpha(), 1 - 7 * 4.f / 60, 1e-4);
  EXPECT_EQ(mask.mask->color.r, 0.f);  // black all the way
  EXPECT_EQ(GameSystem::LockSceneControl, 1);
  const int rest = FramesUntilDone(off);
  // 15 steps of 4/60 (the first in the asking frame) reach 0 a quarter of a
  // second in, the next frame uncovers, one more ends; rounding may add a step.
  EXPECT_GE(6 + rest, 16);
  EXPECT_LE(6 + rest, 17);
  EXPECT_EQ(mask.mask->color, (engine::Color{1, 1, 1, 0}));
  EXPECT_FALSE(mask.mask->raycastTarget);
  EXPECT_EQ(GameSystem::LockSceneControl, 0);
}

TEST_F(SceneMaskTest, NormalFadesAWhiteCoverInAndOutAtMaskSpeed) {
  mask.MaskSpeed = 4;
  Frames(1);
  engine::Task on = mask.MaskOn(LoadingScreenType::Normal);
  EXPECT_NEAR(Alpha(), 4.f / 60, 1e-4);
  EXPECT_TRUE(mask.mask->raycastTarget);
  Frames(4);
  EXPECT_NEAR(Alpha(), 5 * 4.f / 60, 1e-4);
  const int in = FramesUntilDone(on);
  EXPECT_GE(4 + in, 14);  // 15 steps, the last in the 14th frame after asking
  EXPECT_LE(4 + in, 16);
  EXPECT_EQ(mask.mask->color, engine::Color::White());
  engine::Task off = mask.MaskOff();
  EXPECT_NEAR(Alpha(), 1 - 4.f / 60, 1e-4);
  EXPECT_EQ(mask.mask->color.r, 1.f);  // white all the way
  FramesUntilDone(off);
  EXPECT_EQ(Alpha(), 0.f);
  EXPECT_EQ(GameSystem::LockSceneControl, 0);
}

TEST_F(SceneMaskTest, NoneBlocksTouchesWithoutBeingSeen) {
  int clicks = 0;
  Button("Hud", {300, 300}, &clicks);
  engine::Task on = mask.MaskOn(LoadingScreenType::None);
  FramesUntilDone(on);
  EXPECT_EQ(Alpha(), 0.f);
  EXPECT_EQ(GameSystem::LockSceneControl, 1);
  Tap({300, 300});
  EXPECT_EQ(clicks, 0);
  engine::Task off = mask.MaskOff();
  EXPECT_EQ(GameSystem::LockSceneControl, 0);
  EXPECT_TRUE(logs.Contains("Mask Off: None"));
  EXPECT_EQ(FramesUntilDone(off), 1);
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneMaskTest, AnArrowOnAHudButtonBlocksEveryOtherButtonUntilRemoved) {
  int target = 0, other = 0;
  tumo::ConditionButton* chat = Button("Chat", {200, 1700}, &target);
  Button("Shop", {800, 1700}, &other);
  mask.SetArrow(chat->Parent());  // the button is found among the children
  EXPECT_EQ(GameSystem::LockButtonObject.Get(), chat);
  Tap({800, 1700});
  Tap({200, 1700});
  EXPECT_EQ(other, 0);
  EXPECT_EQ(target, 1);
  EXPECT_TRUE(mask.arrow->ActiveSelf());
  mask.RemoveArrow();
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  EXPECT_FALSE(GameSystem::LockButtonObject.Get());
  Tap({800, 1700});
  EXPECT_EQ(other, 1);
}

TEST_F(SceneMaskTest, AnObjectWithoutAButtonLeavesTheArrowHiddenAndNothingLocked) {
  auto* plain = hud->Add<engine::UiNode>("Plain");
  mask.SetArrow(plain);
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  EXPECT_FALSE(GameSystem::LockButtonObject.Get());
}

TEST_F(SceneMaskTest, TheArrowPointsInwardAndStaysOnScreen) {
  struct Case {
    float targetX;   // reference pixels from the left edge
    float arrowX;    // the arrow's x from the screen's middle
    float scaleX;
  };
  const Case cases[] = {
      {200, -340, 1},    // left of the middle: as drawn
      {900, 360, -1},    // right of it: mirrored
      {540, 0, -1},      // the middle itself counts as right
      {-400, -540, 1},   // off screen to the left: at the left edge
      {2000, 540, -1},   // off screen to the right: at the right edge
  };
  int clicks = 0;
  tumo::ConditionButton* button = Button("Target", {0, 500}, &clicks);
  mask.SetArrow(button);
  for (const Case& c : cases) {
    button->Parent()->SetLocalPosition({c.targetX, 500});
    Frames(1);
    ASSERT_TRUE(mask.arrow->ActiveSelf()) << c.targetX;
    EXPECT_FLOAT_EQ(mask.arrow->LocalPosition().x, c.arrowX) << c.targetX;
    EXPECT_FLOAT_EQ(mask.arrow->LocalPosition().y, 500 - 960) << c.targetX;
    EXPECT_FLOAT_EQ(mask.arrow->LocalScale().x, c.scaleX) << c.targetX;
  }
  // It bobs: over one bob the tip draws back from the target by up to its
  // distance and returns, and never passes the target.
  float nearest = 1e9f, farthest = -1e9f;
  for (int frame = 0; frame < 48; ++frame) {
    Frames(1);
    const float back = -mask.arrow->pivot.x * mask.arrow->size.x;
    nearest = std::min(nearest, back);
    farthest = std::max(farthest, back);
  }
  EXPECT_GE(nearest, 0.f);
  EXPECT_LT(nearest, 2.f);
  EXPECT_GT(farthest, tumo::SceneMask::kBobPixels - 2.f);
  EXPECT_LE(farthest, tumo::SceneMask::kBobPixels);
  // A target that goes inactive hides the arrow; the lock stays with it.
  button->SetActive(false);
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  EXPECT_EQ(GameSystem::LockButtonObject.Get(), button);
}

}  // namespace

// A chat that opens while the arrow points hides the arrow, which would lie
// over its box; it comes back, on its target still, when the chat closes.
TEST_F(SceneMaskTest, TheArrowWaitsWhileAChatShows) {
  int clicks = 0;
  tumo::ConditionButton* shop = Button("Shop", {800, 1700}, &clicks);
  mask.SetArrow(shop->Parent());
  Frames(1);
  ASSERT_TRUE(mask.arrow->ActiveSelf());
  tumo::DialogueSystem::ins()->TestPopup("Look at the shop!");
  Frames(1);
  EXPECT_FALSE(mask.arrow->ActiveSelf());
  for (int i = 0; i < 10 && tumo::DialogueSystem::ins()->IsInDialogue(); ++i) {
    Frames(60);
    Tap({540, 960});
  }
  ASSERT_FALSE(tumo::DialogueSystem::ins()->IsInDialogue());
  Frames(1);
  EXPECT_TRUE(mask.arrow->ActiveSelf());
  EXPECT_EQ(GameSystem::LockButtonObject.Get(), shop);
}
