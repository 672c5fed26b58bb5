#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/task/task.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tumo_build_paths.h"

using namespace engine;

namespace {

// A node with per-frame work of its own, as game objects have.
class Spinner : public Node {
 public:
  using Node::Node;
  void Update() override { SetLocalRotation(LocalRotation() + 1); }
};

Task EveryFrame(int& ticks) {
  for (;;) {
    co_await NextFrame{};
    ++ticks;
  }
}

Task EveryHalfSecond(int& ticks) {
  for (;;) {
    co_await Seconds{0.5f};
    ++ticks;
  }
}

// 2,000 active nodes: in the world 100 groups, each a plain parent with 4
// spinners, 4 plain nodes and 6 sprite renderers (2 with a collider); on the
// screen a canvas of 40 panels, each with 2 images, a button and a label.
// Counted: 100 x (1 + 4 + 4 + 6 + 2) = 1,700 world nodes and
// 1 + 40 x (1 + 2 + 1 + 1) = 201 screen nodes, plus 99 more plain ones.
int BuildScene(Engine& e) {
  int nodes = 0;
  SpritePtr tumo = e.Sprites().Get("sample", "tumo");
  for (int g = 0; g < 100; ++g) {
    Node* group = e.World().Add<Node>("Group" + std::to_string(g));
    ++nodes;
    for (int i = 0; i < 4; ++i, ++nodes) group->Add<Spinner>("Spinner");
    for (int i = 0; i < 4; ++i, ++nodes) group->Add<Node>("Plain");
    for (int i = 0; i < 6; ++i, ++nodes) {
      auto* sprite = group->Add<SpriteRenderer>("Sprite");
      sprite->sprite = tumo;
      sprite->SetLocalPosition({static_cast<float>(i), static_cast<float>(g % 10)});
      if (i < 2) {
        sprite->Add<Collider>();
        ++nodes;
      }
    }
  }
  auto* canvas = e.Screen().Add<Canvas>("Canvas");
  ++nodes;
  for (int p = 0; p < 40; ++p) {
    auto* panel = canvas->Add<UiNode>("Panel");
    panel->SetLocalPosition({540, 40.f + p * 45});
    panel->size = {1000, 40};
    ++nodes;
    for (int i = 0; i < 2; ++i, ++nodes) panel->Add<Image>("Icon");
    panel->Add<Button>("Button");
    auto* label = panel->Add<Label>("Label");
    label->text = "<b>Row</b> " + std::to_string(p);
    nodes += 2;
  }
  for (Node* extra = &e.World(); nodes < 2000; ++nodes) extra->Add<Node>("Extra");
  return nodes;
}

void BM_EngineStepHeadless(benchmark::State& state) {
  int frameTicks = 0, timeTicks = 0;  // outlive the engine and its sequences
  EngineOptions options;
  options.backend = Backend::Headless;
  options.assetsDir = TUMO_TEST_ASSETS;
  options.seeded = true;
  Engine e(options);
  const int nodes = BuildScene(e);
  for (int i = 0; i < 100; ++i) {
    EveryFrame(frameTicks);
    EveryHalfSecond(timeTicks);
  }
  e.Step(1.f / 60);  // every node has started
  for (auto _ : state) e.Step(1.f / 60);
  state.counters["nodes"] = nodes;
  state.counters["waiting"] = static_cast<double>(e.Sequences().WaitingCount());
  benchmark::DoNotOptimize(frameTicks + timeTicks);
}
BENCHMARK(BM_EngineStepHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
