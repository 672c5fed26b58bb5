#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../tests/e2e/new_player.h"
#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "game/game.h"
#include "tumo_build_paths.h"

// The whole tutorial, headless, played from a fresh game by the new player's
// script through the Driver in the same process: from the first black frame
// until the game leaves the tutorial. Reported: the frames it took, the wall
// time of the run, and the game logic of its slowest frame.

namespace {

// The Driver of a game in this process, answering one command at a time.
class InProcessSession {
 public:
  explicit InProcessSession(tumo::Game& game) : driver_(game.Engine()) { game.AddDriverCommands(driver_); }
  nlohmann::json operator()(const nlohmann::json& command) {
    nlohmann::json answer;
    driver_.Execute(command.dump(), answer);
    return answer;
  }

 private:
  engine::Driver driver_;
};

void BM_TutorialPlayedHeadless(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double frames = 0, slowestMs = 0, wallMs = 0;
  for (auto _ : state) {
    engine::EngineOptions options = tumo::Game::TestOptions(11);
    options.assetsDir = TUMO_TEST_ASSETS;
    auto game = std::make_unique<tumo::Game>(options);
    InProcessSession session(*game);
    game->Start();
    game->Engine().ResetFrameLogicTimes();
    const auto start = std::chrono::steady_clock::now();
    NewPlayer<InProcessSession> player(session, 1, {"Tumo"});
    if (!player.PlayTutorial()) state.SkipWithError("the tutorial did not end");
    wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const engine::Engine::LogicTimes& times = game->Engine().FrameLogicTimes();
    frames = static_cast<double>(times.frames);
    slowestMs = times.slowestSeconds * 1e3;
    game.reset();
  }
  state.counters["frames"] = frames;
  state.counters["wall_ms"] = wallMs;
  state.counters["slowest_frame_ms"] = slowestMs;
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_TutorialPlayedHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
