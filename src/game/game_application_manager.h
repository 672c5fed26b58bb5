#pragma once

#include <functional>
#include <string>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/task/task.h"

namespace tumo {

class Game;
class SceneStaticData;

// Runs the start of the application and every change of scene. Each load
// goes through one sequence: cover the screen, detach the old scene's events,
// empty the object pool, show the transition text, swap or keep the layout,
// refresh the characters, set the scene up and uncover. One load runs at a
// time; later ones wait their turn in the order they were asked for.
class GameApplicationManager {
 public:
  // What covers the screen around a load (the scene mask). An empty entry
  // covers nothing and ends at once.
  struct Cover {
    std::function<engine::Task(LoadingScreenType type)> MaskOn;
    std::function<engine::Task()> MaskOff;
  };

  explicit GameApplicationManager(Game& game);
  GameApplicationManager(const GameApplicationManager&) = delete;
  GameApplicationManager& operator=(const GameApplicationManager&) = delete;

  // The running game's instance, or null.
  static GameApplicationManager* ins();

  bool IsLoading() const { return isLoading; }
  SceneStaticData* CurrentScene() const;

  // Starts the loading sequence for sceneId; None is ignored.
  void LoadScene(SceneId sceneId, LoadingScreenType loadingScreenType = LoadingScreenType::Normal,
                 const std::string& ShowDialogue = "", bool RefreshCharacterEmotion = false,
                 bool RefreshCharacterSkin = true);
  // Loads currentSId again, or Home when no scene is shown.
  void ReLoadScene(LoadingScreenType loadingScreenType = LoadingScreenType::None, const std::string& ShowDialogue = "",
                   bool RefreshCharacterEmotion = false, bool RefreshCharacterSkin = true);
  // The loading sequence itself.
  engine::Task LoadSceneFade(SceneId sceneId, LoadingScreenType loadingScreenType, std::string ShowDialogue,
                             bool RefreshCharacterEmotion, bool RefreshCharacterSkin);
  // The start of the application: splash and headphone notice, Home built
  // behind them, then the day cycle. Runs once; a second call does nothing.
  engine::Task StartSequence();

  Cover cover;
  SceneId currentSId = SceneId::None;
  bool isLoading = false;

 private:
  // The slot group the child stands in when nothing has placed it yet.
  static constexpr const char* kChildSlot = "child";
  // A new save has the child in none of the scenes' slots, while the opening
  // and the tutorial talk to it at home: a child that stands nowhere is
  // brought home and takes the first free child slot there.
  void PlaceTheChild();

  Game& game_;
  bool started_ = false;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
