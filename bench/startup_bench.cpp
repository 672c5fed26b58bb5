#include <benchmark/benchmark.h>

#include <memory>

#include "game/game.h"
#include "game/game_application_manager.h"
#include "core/game_system.h"
#include "game/splash_screen.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "world/scene_static_data.h"
#include "tumo_build_paths.h"

// The start of the game with the shipped content, headless, and one scene
// change without its fades.

namespace {

using tumo::GameApplicationManager;
using tumo::LoadingScreenType;
using tumo::SceneId;

engine::EngineOptions FullContent() {
  engine::EngineOptions options = tumo::Game::TestOptions();
  options.assetsDir = TUMO_TEST_ASSETS;
  return options;
}

// Whether the start has run through: Home set up, the day cycle running and
// the splash gone, so a tap reaches the scene.
bool Interactive(tumo::Game& game) {
  const tumo::SplashScreen* splash = game.GetSplashScreen();
  return tumo::GameSystem::ins()->Started() && !splash->ActiveSelf() &&
         GameApplicationManager::ins()->CurrentScene() && !GameApplicationManager::ins()->IsLoading();
}

// Making every service (records, tables, localization) and running the
// frames of the start: the splash fades, the notice, Home, initGame.
void BM_StartToInteractiveHome(benchmark::State& state) {
  engine::Log::SetEcho(false);
  int frames = 0;
  for (auto _ : state) {
    tumo::Game game(FullContent());
    game.Start();
    frames = 0;
    while (!Interactive(game) && frames < 1000) {
      game.Engine().Step(1.f / 60);
      ++frames;
    }
    if (!Interactive(game)) state.SkipWithError("the start did not end");
  }
  state.counters["frames"] = frames;
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_StartToInteractiveHome)->Unit(benchmark::kMillisecond);

// One scene change with no cover: detach, pool clean-up, layout swap,
// characters and the scene's set-up, with the frame whose end deletes the old
// layout. Home and Park take turns.
void BM_SceneChangeWithoutFades(benchmark::State& state) {
  engine::Log::SetEcho(false);
  tumo::Game game(FullContent());
  GameApplicationManager& app = *GameApplicationManager::ins();
  app.LoadScene(SceneId::Home, LoadingScreenType::None);
  bool park = true;
  for (auto _ : state) {
    const SceneId next = park ? SceneId::Park : SceneId::Home;
    app.LoadScene(next, LoadingScreenType::None);
    if (!app.CurrentScene() || app.CurrentScene()->Id != next) state.SkipWithError("the scene did not change");
    park = !park;
    game.Engine().Step(1.f / 60);  // the old layout is deleted at the end of the frame
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_SceneChangeWithoutFades)->Unit(benchmark::kMicrosecond);

}  // namespace
