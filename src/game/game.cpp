#include "game/game.h"

#include "audio/audio_commands.h"
#include "audio/audio_manager.h"
#include "characters/body_data_manager.h"
#include "characters/character_status_ui.h"
#include "characters/status_commands.h"
#include "characters/sprite_atlas_manager.h"
#include "core/game_system.h"
#include "core/state_commands.h"
#include "debug/debug_commands.h"
#include "debug/debug_readout.h"
#include "engine/core/log.h"
#include "localization/language_button.h"
#include "localization/localization_commands.h"
#include "localization/localization_manager.h"
#include "minigames/mini_game_instance.h"
#include "minigames/mini_game_manager.h"
#include "minigames/minigame_commands.h"
#include "persistence/save_game_manager.h"
#include "persistence/save_game_records.h"
#include "persistence/save_transfer.h"
#include "tutorial/scene_mask.h"
#include "hud/hud_commands.h"
#include "hud/notification_manager.h"
#include "hud/player_status_ui.h"
#include "tutorial/tutorial_commands.h"
#include "tutorial/tutorial_system.h"
#include "widgets/highlight_layer.h"
#include "widgets/object_pool.h"
#include "hud/pool_templates.h"
#include "dialogue/dialogue_commands.h"
#include "dialogue/dialogue_system.h"
#include "events/effect_commands.h"
#include "events/event_commands.h"
#include "events/event_manager.h"
#include "events/trigger_effect.h"
#include "events/wait_log_ui.h"
#include "events/waiting_manager.h"
#include "game/game_application_manager.h"
#include "game/splash_screen.h"
#include "game/startup_commands.h"
#include "world/scene_commands.h"
#include "world/scene_manager.h"
#include "analytics/analytics_commands.h"
#include "analytics/analytics_manager.h"
#include "store/ad_local_service.h"
#include "services/analytics_local_service.h"
#include "store/ad_commands.h"
#include "store/ad_manager.h"
#include "store/sandbox_purchase_service.h"
#include "store/iap_manager.h"
#include "store/shop_item_ui.h"
#include "store/shop_ui.h"
#include "store/store_commands.h"

namespace tumo {

namespace {

// A save import staged by the previous run takes the save's place before
// anything of this run opens the save.
engine::EngineOptions WithStagedImportInPlace(engine::EngineOptions options) {
  if (options.savePath.empty()) return options;
  const SaveTransfer::Result result = SaveTransfer::ApplyStaged(options.savePath);
  if (!result.ok) engine::Log::Error(result.message);
  else if (!result.message.empty()) engine::Log::Info(result.message);
  return options;
}

}  // namespace

Game* Game::Current() {
  // Every running GameServices is a Game: only Game derives from it.
  return static_cast<Game*>(GameServices::Current());
}

Game::Game(engine::EngineOptions options, ServiceOptions services)
    : GameServices(std::make_unique<engine::Engine>(WithStagedImportInPlace(std::move(options)))) {
  engine::Engine& engine = Engine();
  GameHooks& hooks = Hooks();
  // The records before every service, each of which loads or saves its own through them.
  ownSaves_ = std::make_unique<SaveGameManager>(engine.Records(), [&engine] { return engine.Clock().UnixSeconds(); },
                                                hooks);
  saves_ = ownSaves_.get();
  // Analytics first: its start is the first step of the first frame, before any phase is reported.
  analyticsService_ = std::make_unique<LocalAnalyticsService>(engine.SaveDatabase(),
                                                              [&engine] { return engine.Clock().UnixSeconds(); });
  ownAnalytics_ = std::make_unique<AnalyticsManager>(engine, hooks, *analyticsService_);
  analytics_ = ownAnalytics_.get();
  records_ = std::make_unique<SaveGameRecords>(*saves_);
  ownSystem_ = std::make_unique<GameSystem>(engine, hooks, *records_);
  gameSystem_ = ownSystem_.get();
  // The phase step is the first service of every frame, the waiting events' check the second.
  engine.AddFrameStep([this] {
    if (gameSystem_ && gameSystem_->started) gameSystem_->ToNextGameTime(false);
  });
  engine.AddFrameStep([this] {
    if (WaitingManager* waiting = GetWaitingManager()) waiting->Update();
  });
  // Then the nudges of what finished while the game could not be seen.
  engine.AddFrameStep([this] {
    if (notifications_) notifications_->Update();
  });
  // The other services are made here, before the records are loaded: LoadAll
  // hands each its own.
  ownSpriteAtlas_ = std::make_unique<SpriteAtlasManager>(&hooks);
  spriteAtlas_ = ownSpriteAtlas_.get();
  ownBodyData_ = std::make_unique<BodyDataManager>();
  bodyData_ = ownBodyData_.get();
  ownObjectPool_ = std::make_unique<ObjectPool>(engine, DefaultPoolTemplates());
  ownObjectPool_->SetTemplate(ObjectType::WaitLog, [] { return std::make_unique<WaitLogUI>(); });
  ownObjectPool_->SetTemplate(ObjectType::LanguageButton, [] { return std::make_unique<LanguageButton>(); });
  SetStatusScreenTemplates(*ownObjectPool_);
  objectPool_ = ownObjectPool_.get();
  ownLocalization_ = std::make_unique<LocalizationManager>(*this);
  localization_ = ownLocalization_.get();
  dialogueSystem_ = engine.Screen().Add<DialogueSystem>(*this);
  sceneMask_ = engine.Screen().Add<SceneMask>(*this);
  highlight_ = engine.Screen().Add<HighlightLayer>();
  // The store loads its records with the player's and connects to the
  // purchase service right after them (Awake).
  ownObjectPool_->SetTemplate(ObjectType::ShopMenu, [] { return std::make_unique<ShopUI>(); });
  ownObjectPool_->SetTemplate(ObjectType::NormalSalesItemUI, [] { return std::make_unique<ShopItemUI>(ProductSize::Normal); });
  ownObjectPool_->SetTemplate(ObjectType::LargeSalesItemUI, [] { return std::make_unique<ShopItemUI>(ProductSize::Large); });
  ownIAP_ = std::make_unique<IAPManager>(
      *this, IAPManager::LoadTable(engine),
      std::make_unique<SandboxPurchaseService>(engine, engine.SaveDatabase(), services.storeOffline));
  iap_ = ownIAP_.get();
  gameSystem_->Awake();
  // After the records, so that it starts with the player's music and sound switches.
  ownAudio_ = std::make_unique<AudioManager>(*this);
  audio_ = ownAudio_.get();
  // These load their own records when made, after the player state: the
  // event engine first, the waiting events count into it, and the scenes
  // answer both.
  ownEvents_ = std::make_unique<EventManager>(*this, EventManager::LoadTable(engine));
  ownEvents_->SetEffectRunner(CommandToTriggerEffect);
  ownWaiting_ = std::make_unique<WaitingManager>(*this);
  ownScenes_ = std::make_unique<SceneManager>(*this);
  // The tutorial hears of events starting and ending, so it comes after the event engine.
  tutorial_ = engine.Screen().Add<TutorialSystem>(*this);
  // Loading asks the scenes, the event engine and the pool, so it comes after them.
  ownApplication_ = std::make_unique<GameApplicationManager>(*this);
  application_ = ownApplication_.get();
  // The mini-games after the event engine (their play count is one of its conditions) and the pool.
  RegisterBuiltinMiniGames();
  ownMiniGames_ = std::make_unique<MiniGameManager>(*this, MiniGameManager::LoadTable(engine));
  // The nudges read the player's language, the waiting events and the event registry.
  ownNotifications_ = std::make_unique<NotificationManager>(*this);
  notifications_ = ownNotifications_.get();
  splash_ = engine.Screen().Add<SplashScreen>();
  splash_->SetActive(false);
  // The ads load their flag after the player state, as the other services do.
  adService_ = std::make_unique<LocalAdService>(engine.Screen(), services.adsOffline);
  ownAds_ = std::make_unique<AdManager>(*this, *adService_);
  ads_ = ownAds_.get();
  // The HUD over every scene, below the chat pop-ups and the loading cover.
  hud_ = engine.Screen().Add<PlayerStatusUI>(*this);
  // Last on the screen, above everything; hidden until F1 or the Driver asks for it.
  debugReadout_ = engine.Screen().Add<DebugReadout>(engine);
  ConnectServices();
}

void Game::Start() {
  splash_->SetActive(true);
  application_->StartSequence();
}

Game::~Game() {
  // Services go before the engine they use, the player state last of them.
  ads_ = nullptr;
  ownAds_.reset();
  adService_.reset();
  notifications_ = nullptr;
  ownNotifications_.reset();
  ownMiniGames_.reset();
  application_ = nullptr;
  ownApplication_.reset();
  splash_ = nullptr;
  iap_ = nullptr;
  ownIAP_.reset();
  tutorial_ = nullptr;
  DropEventServices();
  audio_ = nullptr;
  ownAudio_.reset();
  localization_ = nullptr;
  ownLocalization_.reset();
  objectPool_ = nullptr;
  ownObjectPool_.reset();
  bodyData_ = nullptr;
  ownBodyData_.reset();
  spriteAtlas_ = nullptr;
  ownSpriteAtlas_.reset();
  gameSystem_ = nullptr;
  ownSystem_.reset();
  dialogueSystem_ = nullptr;
  sceneMask_ = nullptr;
  hud_ = nullptr;
  debugReadout_ = nullptr;
  highlight_ = nullptr;
  analytics_ = nullptr;
  ownAnalytics_.reset();
  analyticsService_.reset();
}

void Game::DropEventServices() {
  ownScenes_.reset();
  ownWaiting_.reset();
  ownEvents_.reset();
}

void Game::AddDriverCommands(engine::Driver& driver) {
  RegisterStateCommands(driver);
  RegisterLocalizationCommands(driver);
  RegisterDialogueCommands(driver);
  RegisterEventCommands(driver);
  RegisterEffectCommands(driver);
  RegisterSceneCommands(driver);
  RegisterStartupCommands(driver);
  RegisterAudioCommands(driver);
  RegisterDebugCommands(driver);
  RegisterTutorialCommands(driver);
  RegisterAdCommands(driver);
  RegisterAnalyticsCommands(driver);
  RegisterStoreCommands(driver);
  RegisterMiniGameCommands(driver);
  RegisterHudCommands(driver);
  RegisterStatusCommands(driver);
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
