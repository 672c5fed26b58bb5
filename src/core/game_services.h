#pragma once

#include <memory>

#include "core/game_hooks.h"
#include "core/hook_registration.h"

namespace engine {
class Engine;
}

namespace tumo {

class GameSystem;
class LocalizationManager;
class ObjectPool;
class SpriteAtlasManager;
class BodyDataManager;
class DialogueSystem;
class EventManager;
class WaitingManager;
class SceneManager;
class GameApplicationManager;
class SplashScreen;
class SceneMask;
class HighlightLayer;
class AudioManager;
class TutorialSystem;
class AdManager;
class AnalyticsManager;
class IAPManager;
class NotificationManager;
class SaveGameManager;
class MiniGameManager;
class PlayerStatusUI;
class DebugReadout;

// Where the running game keeps its engine, its hooks and its services. Every
// single-instance accessor (GameSystem::ins() and the rest) reads the place of
// its service in Current(), so a service only ever meets the services of its
// own game. The composition root (game/game.h) derives from this, makes the
// services and puts each in its place; the event engine, the waiting events,
// the scenes and the mini-games may also be made apart from it (a test puts
// its own in), and then take and give up their place themselves. Whoever
// makes them, the game connects their hooks (Connect), all in one place.
class GameServices {
 public:
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // The running game, or null when none runs.
  static GameServices* Current();

  engine::Engine& Engine() { return *engine_; }
  // What the player state asks of the services above it; they fill it in.
  GameHooks& Hooks() { return hooks_; }
  // The game's records in its save records, for every service that saves.
  SaveGameManager& Saves() const { return *saves_; }

  GameSystem* GetGameSystem() const { return gameSystem_; }
  LocalizationManager* GetLocalizationManager() const { return localization_; }
  ObjectPool* GetObjectPool() const { return objectPool_; }
  SpriteAtlasManager* GetSpriteAtlasManager() const { return spriteAtlas_; }
  BodyDataManager* GetBodyDataManager() const { return bodyData_; }
  DialogueSystem* GetDialogueSystem() const { return dialogueSystem_; }
  SceneMask* GetSceneMask() const { return sceneMask_; }
  HighlightLayer* GetHighlightLayer() const { return highlight_; }
  AudioManager* GetAudioManager() const { return audio_; }
  EventManager* GetEventManager() const { return events_; }
  WaitingManager* GetWaitingManager() const { return waiting_; }
  SceneManager* GetSceneManager() const { return scenes_; }
  GameApplicationManager* GetApplicationManager() const { return application_; }
  SplashScreen* GetSplashScreen() const { return splash_; }
  TutorialSystem* GetTutorialSystem() const { return tutorial_; }
  AdManager* GetAdManager() const { return ads_; }
  AnalyticsManager* GetAnalyticsManager() const { return analytics_; }
  IAPManager* GetIAPManager() const { return iap_; }
  NotificationManager* GetNotificationManager() const { return notifications_; }
  MiniGameManager* GetMiniGameManager() const { return miniGames_; }
  PlayerStatusUI* GetHud() const { return hud_; }
  DebugReadout* GetDebugReadout() const { return debugReadout_; }

  // A service made apart takes its place when made and gives it up when it
  // goes. While the place is held, another of its kind stays inert: Join
  // answers false and its Leave does nothing.
  bool Join(EventManager* service) { return Take(events_, service); }
  bool Join(WaitingManager* service) { return Take(waiting_, service); }
  bool Join(SceneManager* service) { return Take(scenes_, service); }
  void Leave(EventManager* service) { Give(events_, service); }
  void Leave(WaitingManager* service) { Give(waiting_, service); }
  void Leave(SceneManager* service) { Give(scenes_, service); }
  // The mini-games made last run; when they go, none does.
  void Join(MiniGameManager* service) { miniGames_ = service; }
  void Leave(MiniGameManager* service) { Give(miniGames_, service); }

  // The hooks a service fills and the ones it asks of the others, connected
  // when it takes its place; the service keeps the answer, which empties
  // them when it goes.
  [[nodiscard]] virtual HookRegistration Connect(EventManager& events) = 0;
  [[nodiscard]] virtual HookRegistration Connect(WaitingManager& waiting) = 0;
  [[nodiscard]] virtual HookRegistration Connect(SceneManager& scenes) = 0;
  [[nodiscard]] virtual HookRegistration Connect(MiniGameManager& miniGames) = 0;
  [[nodiscard]] virtual HookRegistration Connect(TutorialSystem& tutorial) = 0;
  [[nodiscard]] virtual HookRegistration Connect(AdManager& ads) = 0;
  [[nodiscard]] virtual HookRegistration Connect(IAPManager& store) = 0;
  [[nodiscard]] virtual HookRegistration Connect(NotificationManager& notifications) = 0;
  [[nodiscard]] virtual HookRegistration Connect(AudioManager& audio) = 0;
  [[nodiscard]] virtual HookRegistration Connect(SceneMask& mask) = 0;
  [[nodiscard]] virtual HookRegistration Connect(PlayerStatusUI& hud) = 0;
  [[nodiscard]] virtual HookRegistration Connect(GameApplicationManager& application) = 0;
  [[nodiscard]] virtual HookRegistration Connect(DialogueSystem& dialogue) = 0;
  [[nodiscard]] virtual HookRegistration Connect(LocalizationManager& localization) = 0;

 protected:
  // Makes this the running game; the engine is this game's own.
  explicit GameServices(std::unique_ptr<engine::Engine> engine);
  // The engine goes last, after the derived game has dropped its services.
  virtual ~GameServices();

  SaveGameManager* saves_ = nullptr;  // set first, before any service is made
  GameSystem* gameSystem_ = nullptr;
  LocalizationManager* localization_ = nullptr;
  ObjectPool* objectPool_ = nullptr;
  SpriteAtlasManager* spriteAtlas_ = nullptr;
  BodyDataManager* bodyData_ = nullptr;
  DialogueSystem* dialogueSystem_ = nullptr;
  SceneMask* sceneMask_ = nullptr;
  HighlightLayer* highlight_ = nullptr;
  AudioManager* audio_ = nullptr;
  GameApplicationManager* application_ = nullptr;
  SplashScreen* splash_ = nullptr;
  TutorialSystem* tutorial_ = nullptr;
  AdManager* ads_ = nullptr;
  AnalyticsManager* analytics_ = nullptr;
  IAPManager* iap_ = nullptr;
  NotificationManager* notifications_ = nullptr;
  PlayerStatusUI* hud_ = nullptr;
  DebugReadout* debugReadout_ = nullptr;

 private:
  template <class S>
  static bool Take(S*& place, S* service) {
    if (place && place != service) return false;
    place = service;
    return true;
  }
  template <class S>
  static void Give(S*& place, S* service) {
    if (place == service) place = nullptr;
  }

  std::unique_ptr<engine::Engine> engine_;
  GameHooks hooks_;
  EventManager* events_ = nullptr;
  WaitingManager* waiting_ = nullptr;
  SceneManager* scenes_ = nullptr;
  MiniGameManager* miniGames_ = nullptr;
};

}  // namespace tumo
