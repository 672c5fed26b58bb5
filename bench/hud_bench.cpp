#include <benchmark/benchmark.h>

#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "game/game.h"
#include "game/game_application_manager.h"
#include "game/splash_screen.h"
#include "hud/player_status_ui.h"
#include "tumo_build_paths.h"

// The HUD's own cost on Home with the shipped content, headless: a frame
// with the HUD shown against the same frame with it hidden (the difference
// is what the HUD adds to every frame), and a counter change, which the HUD
// answers by writing its three counters again.

namespace {

engine::EngineOptions FullContent() {
  engine::EngineOptions options = tumo::Game::TestOptions();
  options.assetsDir = TUMO_TEST_ASSETS;
  return options;
}

// Runs the start until Home answers taps.
bool StartToHome(tumo::Game& game) {
  game.Start();
  for (int frames = 0; frames < 1000; ++frames) {
    const tumo::GameApplicationManager* application = tumo::GameApplicationManager::ins();
    if (tumo::GameSystem::ins()->Started() && !game.GetSplashScreen()->ActiveSelf() && application->CurrentScene() &&
        !application->IsLoading())
      return true;
    game.Engine().Step(1.f / 60);
  }
  return false;
}

void HomeFrame(benchmark::State& state, bool hudShown) {
  engine::Log::SetEcho(false);
  {
    tumo::Game game(FullContent());
    if (!StartToHome(game)) state.SkipWithError("the start did not end");
    tumo::PlayerStatusUI::ins()->SetActive(hudShown);
    for (auto _ : state) game.Engine().Step(1.f / 60);
  }
  engine::Log::SetEcho(true);
}

void BM_HomeFrameWithHud(benchmark::State& state) { HomeFrame(state, true); }
void BM_HomeFrameWithoutHud(benchmark::State& state) { HomeFrame(state, false); }
BENCHMARK(BM_HomeFrameWithHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameWithoutHud)->Unit(benchmark::kMicrosecond);

// The HUD's per-frame step by itself (the language check).
void BM_HudUpdate(benchmark::State& state) {
  engine::Log::SetEcho(false);
  {
    tumo::Game game(FullContent());
    if (!StartToHome(game)) state.SkipWithError("the start did not end");
    tumo::PlayerStatusUI* hud = tumo::PlayerStatusUI::ins();
    for (auto _ : state) hud->Update();
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_HudUpdate)->Unit(benchmark::kNanosecond);

// One resource change as an effect makes it: the notification and the HUD's three counters.
void BM_HudCountersOnResourceChange(benchmark::State& state) {
  engine::Log::SetEcho(false);
  {
    tumo::Game game(FullContent());
    if (!StartToHome(game)) state.SkipWithError("the start did not end");
    tumo::GameSystem* system = tumo::GameSystem::ins();
    int money = 0;
    for (auto _ : state) system->SetResource("money", ++money);
  }
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_HudCountersOnResourceChange)->Unit(benchmark::kMicrosecond);

}  // namespace
