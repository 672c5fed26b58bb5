/*
 * Exercises the object pool's cycle: GetInstance hands out a node, SaveInPool hides it and lists
 * it for reuse, and CleanPool destroys what is listed. Further tests cover the widgets around it:
 * layers that raise the scene lock counter while shown, pop-ups that close through their host, and
 * buttons that obey a shared lock object. The locks are static state of GameSystem, so they
 * outlive a single node.
 */
#include <gtest/gtest.h>

#include "core/game_fixture.h"
#include "engine/app/engine.h"
#include "engine/ui/canvas.h"
#include "widgets/condition_button.h"
#include "widgets/object_pool.h"
#include "widgets/pool_object.h"
#include "widgets/status_popup_ui.h"

using namespace tumo;

namespace {

class Pool : public GameFixture {
 protected:
  Pool() : pool(*ObjectPool::ins()) {}
  ObjectPool& pool;
};

// Pools count from 0 but the real kinds count from 1, so value 1 is read from slot 0. None must
// not be passed: it would index slot -1.
std::size_t Hidden(const ObjectPool& pool, ObjectType type) {
  return pool.Pools()[EnumValue(type) - 1].list.size();
}

TEST_F(Pool, ReusesInstancesOldestFirst) {
  engine::Node* first = pool.GetInstance(ObjectType::ChatPopUpScene);
  engine::Node* second = pool.GetInstance(ObjectType::ChatPopUpScene);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(PoolObject::Of(first)->TemplateIndex, 0);
  pool.SaveInPool(first);
  pool.SaveInPool(second);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), pool.CanvasPool());
  // The node returned first comes out first, and taking both empties the list again.
  EXPECT_EQ(pool.GetInstance(ObjectType::ChatPopUpScene), first);
  EXPECT_EQ(pool.GetInstance(ObjectType::ChatPopUpScene), second);
  EXPECT_EQ(Hidden(pool, ObjectType::ChatPopUpScene), 0u);
}

TEST_F(Pool, TakenInstancesGoUnderTheirParentOrTheirTree) {
  engine::Node& screen = game->Engine().Screen();
  auto* hud = screen.Add<engine::Canvas>("Hud");
  engine::Node* popup = pool.GetInstance(ObjectType::ShopMenu, hud);
  EXPECT_EQ(popup->Parent(), hud);
  EXPECT_TRUE(popup->ActiveInHierarchy());
  engine::Node* character = pool.GetInstance(ObjectType::CharacterObject);
  // With no parent given, a character goes under the world rather than the screen.
  EXPECT_EQ(character->Parent(), &game->Engine().World());
  pool.SaveInPool(character);
  // Hidden characters wait under PoolNode, while hidden canvas pop-ups wait under CanvasPool.
  EXPECT_EQ(character->Parent(), pool.PoolNode());
  EXPECT_EQ(pool.GetInstance(ObjectType::CharacterObject, hud), character);
  EXPECT_EQ(character->Parent(), hud);
}

// A node listed twice would be handed to two callers at once, so the second take here must yield a
// different node.
TEST_F(Pool, ReturningTwiceListsOnce) {
  engine::Node* popup = pool.GetInstance(ObjectType::ChatPopUpMobile);
  pool.SaveInPool(popup);
  pool.SaveInPool(popup);
  EXPECT_EQ(Hidden(pool, ObjectType::ChatPopUpMobile), 1u);
  EXPECT_EQ(pool.GetInstance(ObjectType::ChatPopUpMobile), popup);
  EXPECT_NE(pool.GetInstance(ObjectType::ChatPopUpMobile), popup);
}

TEST_F(Pool, ObjectsThePoolDidNotMakeAreDestroyed) {
  auto* stranger = game->Engine().Screen().Add<engine::Canvas>("Stranger");
  engine::NodeRef<engine::Node> ref(stranger);
  pool.SaveInPool(stranger);
  // The frame gives a deferred destruction time to happen before the reference is checked.
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(Pool, IndexesOutsideThePoolsGiveNothing) {
  logs.Clear();
  EXPECT_EQ(pool.GetInstance(ObjectType::None), nullptr);
  ASSERT_EQ(logs.Lines().size(), 2u);
  // None is 0, so its slot works out as 0 - 1 = -1; the refused index and the pool count are
  // logged on separate lines.
  EXPECT_EQ(logs.Lines()[0].text, "-1");
  EXPECT_EQ(logs.Lines()[1].text, std::to_string(pool.Pools().size()));
  // The integer overload takes the slot itself, so with 26 pools the last valid one is 25 and 26
  // is refused.
  EXPECT_EQ(pool.GetInstance(static_cast<std::int32_t>(pool.Pools().size())), nullptr);
  EXPECT_EQ(pool.Pools().size(), 26u);
  EXPECT_NE(pool.GetInstance(VFXType::SpeedUpVFX), nullptr);
}

TEST_F(Pool, EveryKindHasATemplate) {
  for (const auto& [type, name] : EnumTraits<ObjectType>::kValues) {
    if (type == ObjectType::None) continue;
    engine::Node* instance = pool.GetInstance(type);
    ASSERT_NE(instance, nullptr) << name;
    EXPECT_EQ(instance->Name(), name);
  }
}

TEST_F(Pool, ALockingLayerHoldsTheSceneLockWhileShown) {
  // The counter is static, so the test compares with its starting value instead of assuming 0.
  const int before = GameSystem::LockSceneControl;
  logs.Clear();
  engine::Node* menu = pool.GetInstance(ObjectType::SettingMenu);
  EXPECT_EQ(GameSystem::LockSceneControl, before + 1);
  engine::Node* row = pool.GetInstance(ObjectType::LanguageButton);
  // A row does not lock the scene, so the counter stays at before + 1 and only the menu's return
  // lowers it.
  EXPECT_EQ(GameSystem::LockSceneControl, before + 1);
  pool.SaveInPool(menu);
  pool.SaveInPool(row);
  EXPECT_EQ(GameSystem::LockSceneControl, before);
  EXPECT_TRUE(logs.Contains("Lock: SettingMenu " + std::to_string(before + 1)));
  EXPECT_TRUE(logs.Contains("UnLock: SettingMenu " + std::to_string(before)));
  // Taken again: locked again, once.
  pool.GetInstance(ObjectType::SettingMenu);
  EXPECT_EQ(GameSystem::LockSceneControl, before + 1);
}

TEST_F(Pool, EffectsGoBackByThemselvesWhenTheyHaveFinished) {
  engine::Node* effect = pool.GetInstance(VFXType::Ground);
  Frames(30);
  EXPECT_TRUE(effect->ActiveSelf());
  // 70 frames have passed since the effect was taken; it was still showing after 30.
  Frames(40);
  EXPECT_FALSE(effect->ActiveSelf());
  // Effects share the pool vector with the object kinds, starting at VFXTemplatePivot, so their
  // slots are offset by it.
  EXPECT_EQ(pool.Pools()[pool.VFXTemplatePivot].list.size(), 1u);
}

// An instance in use is not on the pool's list, so cleaning cannot reach it.
TEST_F(Pool, CleanPoolDestroysOnlyTheHidden) {
  engine::Node* kept = pool.GetInstance(ObjectType::WaitLog);
  engine::Node* hidden = pool.GetInstance(ObjectType::WaitLog);
  engine::NodeRef<engine::Node> hiddenRef(hidden), keptRef(kept);
  pool.SaveInPool(hidden);
  pool.CleanPool();
  Frames(1);
  EXPECT_FALSE(hiddenRef);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(Hidden(pool, ObjectType::WaitLog), 0u);
}

struct Host : PopUpHost {
  int closed = 0;
  void ClosePopUp() override { ++closed; }
};

TEST_F(Pool, APopUpClosesThroughTheHudThatOpenedIt) {
  StatusPopupUI popup;
  // With no uiParent set, Close has to do nothing, so the count of 1 below comes from the second
  // call alone.
  popup.Close();
  Host host;
  popup.uiParent = &host;
  popup.Close();
  EXPECT_EQ(host.closed, 1);
}

// A tap counts when the lock is empty or names the tapped button itself, which takes the clicks
// from 0 to 1 to 2.
TEST_F(Pool, AConditionButtonIgnoresTapsWhileAnotherObjectHoldsTheLock) {
  auto* canvas = game->Engine().Screen().Add<engine::Canvas>("Buttons");
  auto* button = canvas->Add<ConditionButton>();
  auto* other = canvas->Add<ConditionButton>("Other");
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });
  GameSystem::LockButtonObject = other;
  button->OnPointerClick({});
  EXPECT_EQ(clicks, 0);
  GameSystem::LockButtonObject = button;
  button->OnPointerClick({});
  EXPECT_EQ(clicks, 1);
  GameSystem::LockButtonObject.Reset();
  button->OnPointerClick({});
  EXPECT_EQ(clicks, 2);
}

// A layer hidden once the game is gone leaves the counter alone.
TEST(CanvasUILock, HidingWithoutAGameKeepsTheCounter) {
  engine::Log::SetEcho(false);
  engine::Node root;
  root.MakeRoot();
  auto* layer = root.Add<CanvasUI>("Late");
  layer->LockSceneControl = true;
  // A nonzero start makes a stray decrement visible, as the counter would then read 2.
  GameSystem::LockSceneControl = 3;
  layer->SetActive(false);
  EXPECT_EQ(GameSystem::LockSceneControl, 3);
  // The counter and the log echo are static, so both are reset here to keep them from leaking into
  // later tests.
  GameSystem::LockSceneControl = 0;
  engine::Log::SetEcho(true);
}

}  // namespace
