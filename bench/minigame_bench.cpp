#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_hooks.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "game/game.h"
#include "minigames/mini_game_menu_ui.h"
#include "widgets/object_pool.h"

namespace {

// Opening the mini-game menu as the HUD's button does: the pop-up from the
// pool and one entry per table row, each with its logo, name and numbers;
// then back to the pool. The first opening makes the instances, later ones
// take them from the pool, as in play.
void BM_OpenMiniGameMenu(benchmark::State& state) {
  engine::Log::SetEcho(false);
  {
    tumo::Game game(tumo::Game::TestOptions());
    tumo::ObjectPool* pool = tumo::ObjectPool::ins();
    for (auto _ : state) {
      game.Hooks().hud.MiniGameButton();
      auto* menu = dynamic_cast<tumo::MiniGameMenuUI*>(game.Engine().Screen().Find("MiniGameMenu"));
      if (!menu || menu->blocks.size() != 2) {
        state.SkipWithError("the menu did not open with its two entries");
        break;
      }
      benchmark::DoNotOptimize(menu->blocks.data());
      state.PauseTiming();
      pool->SaveInPool(menu);
      state.ResumeTiming();
    }
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_OpenMiniGameMenu)->Unit(benchmark::kMicrosecond);

// The same with a frame drawn headless after it (the layout and the text of
// each entry as a shown menu needs them).
void BM_OpenMiniGameMenuAndStepAFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  {
    tumo::Game game(tumo::Game::TestOptions());
    tumo::ObjectPool* pool = tumo::ObjectPool::ins();
    for (auto _ : state) {
      game.Hooks().hud.MiniGameButton();
      game.Engine().Step(1 / 60.f);
      state.PauseTiming();
      pool->SaveInPool(game.Engine().Screen().Find("MiniGameMenu"));
      game.Engine().Step(1 / 60.f);
      state.ResumeTiming();
    }
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_OpenMiniGameMenuAndStepAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The first opening of a run: the pop-up and its entries made anew (the
// sprite lookups of their pictures included), each time in a fresh game.
void BM_OpenMiniGameMenuFirstTime(benchmark::State& state) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<tumo::Game>(tumo::Game::TestOptions());
    state.ResumeTiming();
    game->Hooks().hud.MiniGameButton();
    benchmark::DoNotOptimize(game->Engine().Screen().Find("MiniGameMenu"));
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_OpenMiniGameMenuFirstTime)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
