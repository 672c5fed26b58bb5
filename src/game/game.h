#pragma once

#include <cstdint>
#include <memory>

#include "core/game_services.h"
#include "engine/app/engine.h"
#include "services/service_options.h"

namespace engine {
class Driver;
}

namespace tumo {

class RecordStore;
class SaveGameManager;
class AdService;
class AnalyticsService;
class MiniGameManager;
class NotificationManager;

// The one running game: the engine and every service of the game, created in
// the order their loading needs and dropped in reverse. Services reach each
// other through their single-instance accessors (GameSystem::ins() and the
// rest), which read the places of the running game (GameServices::Current()).
// A test makes a fresh Game (headless, settable clock, memory record table, seeded
// random source) and throws it away afterwards; a game made after it meets
// none of its services.
class Game : public GameServices {
 public:
  explicit Game(engine::EngineOptions options, ServiceOptions services = {});
  ~Game() override;

  // The running game, or null.
  static Game* Current();

  // Starts the application: the splash, Home behind it, then the day cycle.
  void Start();

  // Drops the event, waiting and scene managers, so that a test can make its
  // own over a table and fakes of its choosing.
  void DropEventServices();

  // Adds the game's own Driver commands.
  void AddDriverCommands(engine::Driver& driver);

  // Options for a test: headless, seeded, settable clock, in-memory record table.
  static engine::EngineOptions TestOptions(std::uint64_t seed = 1);

  // What each service fills and asks, in one place (game_connections.cpp).
  HookRegistration Connect(EventManager& events) override;
  HookRegistration Connect(WaitingManager& waiting) override;
  HookRegistration Connect(SceneManager& scenes) override;
  HookRegistration Connect(MiniGameManager& miniGames) override;
  HookRegistration Connect(TutorialSystem& tutorial) override;
  HookRegistration Connect(AdManager& ads) override;
  HookRegistration Connect(IAPManager& store) override;
  HookRegistration Connect(NotificationManager& notifications) override;
  HookRegistration Connect(AudioManager& audio) override;
  HookRegistration Connect(SceneMask& mask) override;
  HookRegistration Connect(PlayerStatusUI& hud) override;
  HookRegistration Connect(GameApplicationManager& application) override;
  HookRegistration Connect(DialogueSystem& dialogue) override;
  HookRegistration Connect(LocalizationManager& localization) override;

 private:
  std::unique_ptr<SaveGameManager> ownSaves_;
  std::unique_ptr<RecordStore> records_;
  std::unique_ptr<GameSystem> ownSystem_;
  std::unique_ptr<SpriteAtlasManager> ownSpriteAtlas_;
  std::unique_ptr<BodyDataManager> ownBodyData_;
  std::unique_ptr<ObjectPool> ownObjectPool_;
  std::unique_ptr<AudioManager> ownAudio_;
  std::unique_ptr<LocalizationManager> ownLocalization_;
  // Screen layers live in the engine's screen tree, which owns them.
  std::unique_ptr<EventManager> ownEvents_;
  std::unique_ptr<WaitingManager> ownWaiting_;
  std::unique_ptr<SceneManager> ownScenes_;
  std::unique_ptr<GameApplicationManager> ownApplication_;
  std::unique_ptr<AnalyticsService> analyticsService_;
  std::unique_ptr<AnalyticsManager> ownAnalytics_;
  std::unique_ptr<AdService> adService_;
  std::unique_ptr<AdManager> ownAds_;
  std::unique_ptr<IAPManager> ownIAP_;
  std::unique_ptr<MiniGameManager> ownMiniGames_;
  std::unique_ptr<NotificationManager> ownNotifications_;

  // Hands the dialogue flows the event engine's conditions and effects, and
  // a game without the HUD a store button.
  void ConnectServices();
  HookRegistration connections_;
};

}  // namespace tumo
