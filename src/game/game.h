#pragma once

#include <memory>

#include "core/game_hooks.h"
#include "engine/app/engine.h"

namespace engine {
class Driver;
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

// The one running game: the engine and every service of the game, created in
// the order their loading needs and dropped in reverse. Services reach each
// other through their single-instance accessors (GameSystem::ins() and the
// rest), which resolve through Game::Current(). A test makes a fresh Game
// (headless, settable clock, memory store, seeded random source) and throws
// it away afterwards.
class Game {
 public:
  explicit Game(engine::EngineOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static Game* Current();
  engine::Engine& Engine() { return *engine_; }
  // What the player state asks of the services above it; they fill it in.
  GameHooks& Hooks() { return hooks_; }
  GameSystem* GetGameSystem() { return gameSystem_.get(); }
  LocalizationManager* GetLocalizationManager() { return localization_.get(); }
  ObjectPool* GetObjectPool() { return objectPool_.get(); }
  SpriteAtlasManager* GetSpriteAtlasManager() { return spriteAtlas_.get(); }
  BodyDataManager* GetBodyDataManager() { return bodyData_.get(); }
  DialogueSystem* GetDialogueSystem() { return dialogueSystem_; }
  EventManager* GetEventManager() { return events_.get(); }
  WaitingManager* GetWaitingManager() { return waiting_.get(); }
  SceneManager* GetSceneManager() { return scenes_.get(); }
  GameApplicationManager* GetApplicationManager() { return application_.get(); }
  SplashScreen* GetSplashScreen() { return splash_; }

  // Starts the application: the splash, Home behind it, then the day cycle.
  void Start();
  SceneMask* GetSceneMask() { return sceneMask_; }
  HighlightLayer* GetHighlightLayer() { return highlight_; }

  // Drops the event, waiting and scene managers, so that a test can make its
  // own over a table and fakes of its choosing.
  void DropEventServices();

  // Adds the game's own Driver commands.
  void AddDriverCommands(engine::Driver& driver);

  // Options for a test: headless, seeded, settable clock, in-memory store.
  static engine::EngineOptions TestOptions(std::uint64_t seed = 1);

 private:
  std::unique_ptr<engine::Engine> engine_;
  GameHooks hooks_;
  std::unique_ptr<GameSystem> gameSystem_;
  std::unique_ptr<SpriteAtlasManager> spriteAtlas_;
  std::unique_ptr<BodyDataManager> bodyData_;
  std::unique_ptr<ObjectPool> objectPool_;
  std::unique_ptr<LocalizationManager> localization_;
  // Screen layers live in the engine's screen tree, which owns them.
  DialogueSystem* dialogueSystem_ = nullptr;
  SceneMask* sceneMask_ = nullptr;
  HighlightLayer* highlight_ = nullptr;
  std::unique_ptr<EventManager> events_;
  std::unique_ptr<WaitingManager> waiting_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<GameApplicationManager> application_;
  SplashScreen* splash_ = nullptr;

  // Hands the dialogue system the event engine's conditions and effects, and
  // the effects the dialogue flows and the localization.
  void ConnectServices();
};

}  // namespace tumo
