// Speed of the two mini-games' logic per frame: the fish game at its largest
// wave and the copy game while a paper is dragged and decided.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/game.h"
#include "minigames/mini_game_copy.h"
#include "minigames/mini_game_fish.h"

using namespace tumo;

namespace {

constexpr float kFrame = 1.f / 60;

// A headless game with one mini-game built from its template on the screen.
template <class G>
struct Board {
  explicit Board(const char* id) {
    engine::Log::SetEcho(false);
    app = std::make_unique<Game>(Game::TestOptions(3));
    std::ifstream in(app->Engine().Options().assetsDir + "/minigames/" + id + ".json");
    std::vector<FieldFault> faults;
    auto tmpl = MiniGameTemplate::Read(nlohmann::json::parse(in, nullptr, false), faults);
    game = app->Engine().Screen().Add<G>();
    if (tmpl) game->Build(*tmpl, faults);
    game->ChangeScore = [](std::int32_t) {};
    game->initGame({});
    game->GameStart(0);
  }
  ~Board() { engine::Log::SetEcho(true); }
  engine::TweenManager& Tweens() { return app->Engine().Tweens(); }

  std::unique_ptr<Game> app;
  G* game = nullptr;
};

// The frame a wave of the end of the game starts: ten objects placed on the
// ring and sent swimming in.
void BM_FishWaveStartFrame(benchmark::State& state) {
  Board<MiniGameFish> board("fish");
  MiniGameFish& fish = *board.game;
  for (auto _ : state) {
    fish.state = MiniGameFish::State::WaveStart;
    fish.GameLoop(1);
    board.Tweens().Update(kFrame);
    state.PauseTiming();
    for (FishObject* fo : std::vector<FishObject*>(fish.fishInsts)) fish.Hided(fo);
    board.Tweens().KillAll();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(fish.ObjectCount.At(1));
}
BENCHMARK(BM_FishWaveStartFrame);

// A frame while the largest wave swims: the loop and the objects' tweens.
void BM_FishSwimFrame(benchmark::State& state) {
  Board<MiniGameFish> board("fish");
  MiniGameFish& fish = *board.game;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (FishObject* fo : std::vector<FishObject*>(fish.fishInsts)) fish.Hided(fo);
    board.Tweens().KillAll();
    fish.NewWaveOf(n, 0.1f);
    fish.state = MiniGameFish::State::WaveAppear;
    fish.WaveAppearTime = 100;
    state.ResumeTiming();
    fish.GameLoop(1);
    board.Tweens().Update(kFrame);
  }
}
BENCHMARK(BM_FishSwimFrame)->Arg(10)->Arg(100);

// A frame of the copy game while the paper follows the finger.
void BM_CopyDragFrame(benchmark::State& state) {
  Board<MiniGameCopy> board("copy");
  MiniGameCopy& copy = *board.game;
  board.Tweens().Update(1);
  // The finger is down on the landed paper and stays down.
  engine::Engine& engine = board.app->Engine();
  const engine::Vec2 at = copy.CurrentPaper->myRenderer->ScreenRect().Center();
  engine.GetInput().Press(at);
  engine.GetInput().Move({at.x + 100, at.y});
  engine.Step(kFrame);
  copy.GameLoop(0.5f);
  if (!copy.ControllingPaper) state.SkipWithError("the paper was not taken up");
  for (auto _ : state) {
    copy.GameLoop(0.5f);
    board.Tweens().Update(kFrame);
  }
}
BENCHMARK(BM_CopyDragFrame);

// The frame of a decision: scored, marked, thrown out and the next paper dealt.
void BM_CopyDecisionFrame(benchmark::State& state) {
  Board<MiniGameCopy> board("copy");
  MiniGameCopy& copy = *board.game;
  for (auto _ : state) {
    state.PauseTiming();
    board.Tweens().Update(1);  // the last paper has flown out, the new one landed
    state.ResumeTiming();
    copy.ThrowPaper();
    copy.GameLoop(0.5f);
    board.Tweens().Update(kFrame);
  }
}
BENCHMARK(BM_CopyDecisionFrame);

}  // namespace
