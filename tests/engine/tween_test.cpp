/*
 * Drives a TweenManager by hand with fixed time steps and checks the values, handles and callbacks
 * that result. Fixture tests start tweens on nodes under one root, advance them with Update and
 * read the nodes back, so time passes only where a test says so. The curve formulas are checked
 * first on their own, because a later test uses easing::Interpolate for its expected values. The
 * last test does without nodes and fades an audio player held by a smart pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "engine/assets/resources.h"
#include "engine/audio/audio_device.h"
#include "engine/scene/node.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"

using namespace engine;

namespace {

TEST(Easing, FollowsPennersCurves) {
  // OutSine is sin(p * pi/2), so at p = 0.5 the angle is pi/4 and the share about 0.707.
  const float quarter = std::numbers::pi_v<float> / 4;
  const struct {
    Ease ease;
    float p;
    float share;
  } cases[] = {
      {Ease::Linear, 0, 0},      {Ease::Linear, 0.3f, 0.3f}, {Ease::Linear, 1, 1},
      {Ease::OutSine, 0, 0},     {Ease::OutSine, 0.5f, std::sin(quarter)},
      {Ease::OutSine, 1, 1},     {Ease::Linear, -1, 0},      {Ease::OutSine, 2, 1},  // clamped
  };
  for (const auto& c : cases) EXPECT_NEAR(easing::Apply(c.ease, c.p), c.share, 1e-6f) << c.p;
  // Penner's own form: c * sin(t/d * pi/2) + b.
  EXPECT_NEAR(easing::OutSine(1, 10, 20, 2), 10 + 20 * std::sin(quarter), 1e-5f);
  // The arguments are elapsed time, start, change and duration: 10 + 20 * 1/4 = 15.
  EXPECT_NEAR(easing::Linear(1, 10, 20, 4), 15, 1e-6f);
  // Interpolate takes the end value where the form above takes the change, so 5 to 10 is a change
  // of 5. A falling range works the same way: 2 to 0.8 at half is 2 - 1.2 * 0.5 = 1.4.
  EXPECT_NEAR(easing::Interpolate(Ease::OutSine, 5, 10, 0.5f), 5 + 5 * std::sin(quarter), 1e-5f);
  EXPECT_NEAR(easing::Interpolate(Ease::Linear, 2, 0.8f, 0.5f), 1.4f, 1e-6f);
}

// The parent is shifted and scaled so that local and world positions differ: local x 0 lies at
// world x 100, and world x 120 is local x 10. A tween that mixed up the two spaces would miss its
// expected values.
struct TweenTest : ::testing::Test {
  TweenTest() {
    root.MakeRoot();
    parent = root.Add<Node>("parent");
    parent->SetLocalPosition({100, 0});
    parent->SetLocalScale({2, 2});
    node = parent->Add<UiNode>("node");
  }
  // Members are destroyed in reverse order, so the manager declared last goes before the nodes its
  // tweens work on.
  Node root{"root"};
  Node* parent;
  UiNode* node;
  TweenManager tweens;
};

// One kind of tween: how to start it and how to read the value it moves.
struct Kind {
  const char* name;
  // Only the plain float kind uses scratch. Its lambdas keep the reference, so the variable has to
  // live until that tween has ended.
  std::function<Tween(TweenManager&, UiNode&, float& scratch)> start;
  std::function<float(const UiNode&, float scratch)> read;
  // Must match what the test resets before each start, since a tween reads its start from the
  // target: local x 0 means 100 for the world position.
  float from;
  float to;
};

TEST_F(TweenTest, EveryKindMovesAlongItsCurveAndCompletesOnce) {
  const Kind kinds[] = {
      {"local position", [](auto& t, auto& n, float&) { return t.MoveLocal(n, {8, -4}, 1); },
       [](const UiNode& n, float) { return n.LocalPosition().x; }, 0, 8},
      {"world position", [](auto& t, auto& n, float&) { return t.Move(n, {120, 10}, 1); },
       [](const UiNode& n, float) { return n.WorldPosition().x; }, 100, 120},
      {"local x", [](auto& t, auto& n, float&) { return t.MoveLocalX(n, -6, 1); },
       [](const UiNode& n, float) { return n.LocalPosition().x; }, 0, -6},
      {"local y", [](auto& t, auto& n, float&) { return t.MoveLocalY(n, 3, 1); },
       [](const UiNode& n, float) { return n.LocalPosition().y; }, 0, 3},
      {"scale", [](auto& t, auto& n, float&) { return t.Scale(n, {0.5f, 3}, 1); },
       [](const UiNode& n, float) { return n.LocalScale().y; }, 1, 3},
      {"opacity", [](auto& t, auto& n, float&) { return t.Fade(n, 0.2f, 1); },
       [](const UiNode& n, float) { return n.opacity; }, 1, 0.2f},
      {"any float",
       [](auto& t, auto&, float& v) { return t.Float(&v, [&v] { return v; }, [&v](float x) { v = x; }, 0.5f, 1); },
       [](const UiNode&, float v) { return v; }, 0, 0.5f},
  };
  for (const Kind& kind : kinds) {
    for (Ease ease : {Ease::Linear, Ease::OutSine}) {
      // The node is shared by all runs and each one leaves it at an end value, so it goes back to
      // the from values first.
      node->SetLocalPosition({0, 0});
      node->SetLocalScale({1, 1});
      node->opacity = 1;
      float scratch = 0;
      int completed = 0;
      Tween tween = kind.start(tweens, *node, scratch).SetEase(ease).OnComplete([&] { ++completed; });
      EXPECT_TRUE(tween.IsActive());
      // A linear move from 0 to 8 stands at 2 here, the OutSine one at about 3.06.
      tweens.Update(0.25f);
      EXPECT_NEAR(kind.read(*node, scratch), easing::Interpolate(ease, kind.from, kind.to, 0.25f), 1e-4f)
          << kind.name;
      tweens.Update(0.5f);
      EXPECT_NEAR(kind.read(*node, scratch), easing::Interpolate(ease, kind.from, kind.to, 0.75f), 1e-4f)
          << kind.name;
      EXPECT_EQ(completed, 0) << kind.name;
      tweens.Update(0.3f);  // past the end: the end value exactly, once
      EXPECT_EQ(kind.read(*node, scratch), kind.to) << kind.name;
      // A further update shows that the callback does not run again and that the finished tween
      // has left the manager.
      tweens.Update(1);
      EXPECT_EQ(completed, 1) << kind.name;
      EXPECT_FALSE(tween.IsActive()) << kind.name;
      EXPECT_EQ(tweens.Count(), 0u) << kind.name;
    }
  }
}

TEST_F(TweenTest, ADelayWaitsAndTheStartIsReadWhenItEnds) {
  tweens.MoveLocalX(*node, 10, 1).SetDelay(0.5f);
  tweens.Update(0.25f);
  EXPECT_EQ(node->LocalPosition().x, 0);
  node->SetLocalPosition({4, 0});  // moved meanwhile: the tween starts from here
  // This step uses up the delay, and the start is read as 4. Half the duration later x is 4 + 6 *
  // 0.5 = 7; a start read at creation would give 5.
  tweens.Update(0.25f);
  tweens.Update(0.5f);
  EXPECT_NEAR(node->LocalPosition().x, 7, 1e-5f);
}

TEST_F(TweenTest, KillStopsWithoutTheCallbackAndCompleteJumpsToTheEnd) {
  int killedCalls = 0, completedCalls = 0;
  Node* other = root.Add<Node>("other");
  Tween killed = tweens.MoveLocalX(*node, 10, 1).OnComplete([&] { ++killedCalls; });
  Tween completed = tweens.Scale(*other, {4, 4}, 1).OnComplete([&] { ++completedCalls; });
  tweens.Update(0.5f);
  // Kill leaves the value where the last update put it, at 5 of 10, as the default ease is linear.
  killed.Kill();
  // Complete sets the end value and runs the callback at once, without waiting for an update.
  completed.Complete();
  EXPECT_EQ(completedCalls, 1);
  EXPECT_EQ(other->LocalScale(), (Vec2{4, 4}));
  completed.Complete();  // a second time does nothing
  tweens.Update(1);
  EXPECT_NEAR(node->LocalPosition().x, 5, 1e-5f);
  EXPECT_EQ(killedCalls, 0);
  EXPECT_EQ(completedCalls, 1);
  EXPECT_FALSE(killed.IsActive());
  Tween empty;  // a handle that never had a tween
  empty.Kill();
  empty.Complete();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, QueriesAndKillsGoByTarget) {
  Node* other = root.Add<Node>("other");
  int calls = 0;
  tweens.MoveLocal(*node, {1, 1}, 1).OnComplete([&] { ++calls; });
  tweens.Fade(*node, 0, 1).OnComplete([&] { ++calls; });
  tweens.Scale(*other, {2, 2}, 1);
  EXPECT_TRUE(tweens.IsTweening(node));
  EXPECT_TRUE(tweens.IsTweening(other));
  // Only the exact target counts: a tween of a child does not make its parent a target.
  EXPECT_FALSE(tweens.IsTweening(parent));

  EXPECT_EQ(tweens.KillTweensOf(node), 2);
  EXPECT_FALSE(tweens.IsTweening(node));
  EXPECT_TRUE(tweens.IsTweening(other));
  EXPECT_EQ(tweens.KillTweensOf(node), 0);

  tweens.MoveLocal(*node, {3, 3}, 1).OnComplete([&] { ++calls; });
  // With complete set, the tween jumps to its end and its callback runs before it is removed; the
  // two killed earlier called nothing.
  EXPECT_EQ(tweens.KillTweensOf(node, /*complete=*/true), 1);
  EXPECT_EQ(node->LocalPosition(), (Vec2{3, 3}));
  tweens.Update(2);
  EXPECT_EQ(calls, 1);  // only the completed one
  EXPECT_EQ(other->LocalScale(), (Vec2{2, 2}));
}

TEST_F(TweenTest, ATweenOfANodeThatIsGoneEndsSilently) {
  int calls = 0;
  Node* doomed = parent->Add<Node>("doomed");
  tweens.MoveLocal(*doomed, {5, 5}, 1).OnComplete([&] { ++calls; });
  Tween scale = tweens.Scale(*doomed, {2, 2}, 1).OnComplete([&] { ++calls; });
  tweens.Update(0.5f);
  doomed->Destroy();
  Node::FlushDestroyed();
  // No update comes between the flush and these checks: the handle and the count notice by
  // themselves that the node is gone.
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(tweens.Count(), 0u);
  scale.Complete();  // nothing to jump to
  tweens.Update(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  std::vector<std::string> order;
  Tween second;
  Node* other = root.Add<Node>("other");
  tweens.MoveLocalX(*node, 10, 0.5f).OnComplete([&] {
    order.push_back("first done");
    // The finished tween no longer counts when its callback runs, while the one started below
    // counts at once.
    EXPECT_FALSE(tweens.IsTweening(node));
    second = tweens.MoveLocalX(*node, 0, 0.5f).OnComplete([&] { order.push_back("second done"); });
    EXPECT_TRUE(tweens.IsTweening(node));
    tweens.KillTweensOf(other);  // a tween later in the same update
  });
  // Started after the node's tween, so its turn in the update comes later and the callback can
  // still kill it.
  tweens.MoveLocalX(*other, 10, 1);
  tweens.Update(0.5f);
  EXPECT_EQ(node->LocalPosition().x, 10);  // the new tween moves from the next update on
  EXPECT_EQ(other->LocalPosition().x, 0);  // killed before its turn
  tweens.Update(0.25f);
  // The second tween read its start as 10, so half of its 0.5 seconds towards 0 gives 5.
  EXPECT_NEAR(node->LocalPosition().x, 5, 1e-5f);
  tweens.Update(0.25f);
  EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST(TweenVolume, FadesAPlayerAndStopsWhenThePlayerIsGone) {
  Resources resources{"."};
  auto audio = MakeSilentAudio(resources);
  TweenManager tweens;
  auto player = audio->CreatePlayer(AudioBus::Music);
  player->SetVolume(0);
  bool faded = false;
  tweens.Volume(player, 0.8f, 1).OnComplete([&] { faded = true; });
  tweens.Update(0.5f);
  EXPECT_NEAR(player->Volume(), 0.4f, 1e-5f);
  EXPECT_TRUE(tweens.IsTweening(player.get()));
  tweens.Update(0.5f);
  EXPECT_TRUE(faded);
  EXPECT_FLOAT_EQ(player->Volume(), 0.8f);

  bool called = false;
  tweens.Volume(player, 0, 1).OnComplete([&] { called = true; });
  // If the tween kept the player alive, the fade would run to its end in the next update and call
  // back.
  player.reset();
  tweens.Update(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
