#include "game/game.h"

#include "characters/body_data_manager.h"
#include "characters/sprite_atlas_manager.h"
#include "game/game_application_manager.h"
#include "core/game_system.h"
#include "game/splash_screen.h"
#include "game/startup_commands.h"
#include "core/state_commands.h"
#include "localization/localization_commands.h"
#include "localization/localization_manager.h"
#include "ui/highlight_layer.h"
#include "ui/object_pool.h"
#include "ui/scene_mask.h"
#include "ui/pool_templates.h"
#include "dialogue/dialogue_commands.h"
#include "dialogue/dialogue_system.h"
#include "events/effect_commands.h"
#include "events/event_commands.h"
#include "events/event_manager.h"
#include "events/trigger_effect.h"
#include "events/wait_log_ui.h"
#include "events/waiting_manager.h"
#include "world/scene_commands.h"
#include "world/scene_manager.h"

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
  objectPool_->SetTemplate(ObjectType::WaitLog, [] { return std::make_unique<WaitLogUI>(); });
  localization_ = std::make_unique<LocalizationManager>(&hooks_);
  dialogueSystem_ = engine_->Screen().Add<DialogueSystem>(hooks_);
  sceneMask_ = engine_->Screen().Add<SceneMask>(engine_->Screen(), hooks_);
  highlight_ = engine_->Screen().Add<HighlightLayer>();
  gameSystem_->Awake();
  // These load their own records when made, after the player state: the
  // event engine first, the waiting events count into it, and the scenes
  // answer both.
  events_ = std::make_unique<EventManager>(*this, EventManager::LoadTable(*engine_));
  events_->SetEffectRunner(CommandToTriggerEffect);
  waiting_ = std::make_unique<WaitingManager>(hooks_);
  scenes_ = std::make_unique<SceneManager>(*this);
  // Loading asks the scenes, the event engine and the pool, so it comes after them.
  application_ = std::make_unique<GameApplicationManager>(*this);
  application_->cover.MaskOn = [](LoadingScreenType type) {
    SceneMask* mask = SceneMask::ins();
    return mask ? mask->MaskOn(type) : engine::Task();
  };
  application_->cover.MaskOff = [] {
    SceneMask* mask = SceneMask::ins();
    return mask ? mask->MaskOff() : engine::Task();
  };
  splash_ = engine_->Screen().Add<SplashScreen>();
  splash_->SetActive(false);
  ConnectServices();
}

void Game::Start() {
  splash_->SetActive(true);
  application_->StartSequence();
}

void Game::ConnectServices() {
  // The running event manager, which a test may have put in place of the game's.
  hooks_.CommandToTriggerCondition = [](const MultipleCommand& commands, const std::string& eventId,
                                        bool defaultOutput, CharacterPresistentData* data) {
    EventManager* events = EventManager::ins();
    return events ? events->CommandToTriggerCondition(commands, eventId, defaultOutput, data) : defaultOutput;
  };
  hooks_.CommandToTriggerEffect = [](const MultipleCommand& commands, const std::string& objectId) {
    return CommandToTriggerEffect(commands, objectId);
  };
  hooks_.SetupLineEffectAsync = [](const std::string& effectString, const std::string& soid) {
    return SetupLineEffectAsync(effectString, soid);
  };
  DialogueSystem* dialogue = dialogueSystem_;
  if (!hooks_.Popup)
    hooks_.Popup = [dialogue](const std::string& id, const std::string& soid) { return dialogue->Popup(id, soid); };
  if (!hooks_.ScenePopup)
    hooks_.ScenePopup = [dialogue](const std::string& text, const std::string& soid) {
      return dialogue->ScenePopup(text, soid);
    };
  if (!hooks_.NoticeBattleDay) hooks_.NoticeBattleDay = [dialogue] { return dialogue->NoticeBattleDay(); };
  LocalizationManager* localization = localization_.get();
  if (!hooks_.GetStringByKey)
    hooks_.GetStringByKey = [localization](const std::string& key) { return localization->GetStringByKey(key); };
  if (!hooks_.UseParameter)
    hooks_.UseParameter = [](const std::string& text, const std::vector<std::string>& params) {
      return LocalizationManager::UseParameter(text, params);
    };
}

Game::~Game() {
  // Services go before the engine they use, the player state last of them.
  application_.reset();
  splash_ = nullptr;
  DropEventServices();
  localization_.reset();
  objectPool_.reset();
  bodyData_.reset();
  spriteAtlas_.reset();
  gameSystem_.reset();
  dialogueSystem_ = nullptr;
  sceneMask_ = nullptr;
  highlight_ = nullptr;
  engine_.reset();
  if (current == this) current = nullptr;
}

void Game::DropEventServices() {
  scenes_.reset();
  waiting_.reset();
  events_.reset();
}

void Game::AddDriverCommands(engine::Driver& driver) {
  RegisterStateCommands(driver);
  RegisterLocalizationCommands(driver);
  RegisterDialogueCommands(driver);
  RegisterEventCommands(driver);
  RegisterEffectCommands(driver);
  RegisterSceneCommands(driver);
  RegisterStartupCommands(driver);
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
