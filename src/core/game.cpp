#include "core/game.h"

namespace tumo {

namespace {
Game* current = nullptr;
}

Game* Game::Current() { return current; }

Game::Game(engine::EngineOptions options) : engine_(std::make_unique<engine::Engine>(std::move(options))) {
  current = this;
}

Game::~Game() {
  if (current == this) current = nullptr;
}

engine::EngineOptions Game::TestOptions(std::uint64_t seed) {
  engine::EngineOptions options;
  options.backend = engine::Backend::Headless;
  options.seed = seed;
  options.seeded = true;
  options.settableClock = true;
#ifdef TUMO_BUILD_ASSETS
  options.assetsDir = TUMO_BUILD_ASSETS;
#endif
  return options;
}

}  // namespace tumo
