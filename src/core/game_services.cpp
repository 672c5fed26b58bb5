/*
 * Keeps the pointer behind Current(): the constructor sets it, the destructor drops the engine
 * before clearing it if still its own.
 */
#include "core/game_services.h"

#include "engine/app/engine.h"

namespace tumo {

namespace {
GameServices* current = nullptr;
}

GameServices* GameServices::Current() { return current; }

GameServices::GameServices(std::unique_ptr<engine::Engine> engine) : engine_(std::move(engine)) { current = this; }

GameServices::~GameServices() {
  engine_.reset();
  if (current == this) current = nullptr;
}

}  // namespace tumo
