#include "core/game.h"

#include "characters/body_data_manager.h"
#include "characters/sprite_atlas_manager.h"
#include "core/game_system.h"
#include "core/state_commands.h"
#include "localization/localization_commands.h"
#include "localization/localization_manager.h"
#include "ui/object_pool.h"
#include "ui/pool_templates.h"
#include "dialogue/dialogue_commands.h"
#include "dialogue/dialogue_system.h"

namespace tumo {

namespace {
Game* current = nullptr;
}

Game* Game::Current() { return current; }

Game::Game(engine::EngineOptions options) : engine_(std::make_unique<engine::Engine>(std::move(options))) {
  current = this;
  gameSystem_ = std::make_unique<GameSystem>(*engine_, hooks_);
  // The phase step is the first service of every frame.
  engine_->AddFrameStep([this] {
    if (gameSystem_ && gameSystem_->started) gameSystem_->ToNextGameTime(false);
  });
  // The other services are made here, before the records are loaded: LoadAll
  // hands each its own.
  spriteAtlas_ = std::make_unique<SpriteAtlasManager>();
  bodyData_ = std::make_unique<BodyDataManager>();
  objectPool_ = std::make_unique<ObjectPool>(*engine_, DefaultPoolTemplates());
  localization_ = std::make_unique<LocalizationManager>(&hooks_);
  dialogueSystem_ = engine_->Screen().Add<DialogueSystem>(hooks_);
  gameSystem_->Awake();
}

Game::~Game() {
  // Services go before the engine they use, the player state last of them.
  localization_.reset();
  objectPool_.reset();
  bodyData_.reset();
  spriteAtlas_.reset();
  gameSystem_.reset();
  dialogueSystem_ = nullptr;
  engine_.reset();
  if (current == this) current = nullptr;
}

void Game::AddDriverCommands(engine::Driver& driver) {
  RegisterStateCommands(driver);
  RegisterLocalizationCommands(driver);
  RegisterDialogueCommands(driver);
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
