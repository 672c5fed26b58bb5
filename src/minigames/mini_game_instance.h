#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/json_fields.h"
#include "core/game_types.h"
#include "engine/app/input.h"
#include "engine/assets/sprite.h"
#include "engine/scene/animator.h"
#include "engine/task/task.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_node.h"
#include "minigames/mini_game_extra_datas.h"
#include "minigames/mini_game_template.h"

namespace engine {
class Random;
class TweenManager;
}  // namespace engine

namespace tumo {

// One line of the results breakdown.
struct MiniGameScoreData {
  std::string title;
  std::int32_t score = 0;

  bool operator==(const MiniGameScoreData&) const = default;
};

// The base of every mini-game: a full-screen node that the manager places
// under the layout's ContentLayout. The manager builds the template's nodes
// under GameLayout, lets the game read its settings and bind its nodes
// (Build), sets the callbacks, and then runs initGame, GameReady, GameStart,
// GameLoop every playing frame and GameEnd. The base draws the ready panel
// (mask, goal and target lines, the "In"-driven caption) on top of the play
// area.
class MiniGameInstance : public engine::UiNode {
 public:
  MiniGameInstance();
  ~MiniGameInstance() override;

  // Set by the manager before the game starts.
  std::function<void()> StartGame;  // the manager continues (time runs)
  std::function<void()> PauseGame;  // the manager pauses (time stands still)
  std::function<void()> PassAction;
  std::function<void()> FailAction;
  std::function<void(std::int32_t)> ChangeScore;

  // The player quit; the run ends without result.
  bool Interrupted = false;
  // Switched off while the manager holds the game (the pause panel, the
  // results): the game's own waits stand still meanwhile.
  bool SwitchedOn = true;
  // Seconds of play; set by the game in initGame.
  float MaxTime = 60;
  MiniGameExtraData currentData;

  // Presentation, made by the base (GameLayout holds the template's nodes).
  engine::UiNode* ReadyLayout = nullptr;
  engine::UiNode* GameLayout = nullptr;
  engine::UiNode* ReadyLayoutRaycaster = nullptr;  // blocks input while the ready panel shows
  engine::Image* ReadyMask = nullptr;
  engine::Animator* ReadyText = nullptr;  // bool "In": the caption slides in / out
  engine::UiNode* GoalObj = nullptr;
  engine::Label* GoalText = nullptr;
  engine::UiNode* TargetObj = nullptr;
  engine::Label* TargetText = nullptr;

  // Builds the template's nodes under GameLayout, then ReadSettings and Bind.
  // Faults (bad settings, missing nodes) are added to `faults`.
  void Build(const MiniGameTemplate& tmpl, std::vector<FieldFault>& faults);

  // Reads the game's own settings from the template; base: nothing. Every
  // setting not asked for is reported as unknown afterwards.
  virtual void ReadSettings(JsonFields& settings);
  // Finds the game's nodes by name once the template is built; base: nothing.
  virtual void Bind(std::vector<FieldFault>& faults);

  // The game's operations, in the order the manager uses them. `time` is the
  // game's progress: 0 at the start, 1 when the time is up.
  virtual void initGame(MiniGameExtraData data);
  virtual std::string GetGameTitle();
  virtual std::string GetGameGoal();
  virtual std::vector<MiniGameScoreData> GetScoreDatas();
  virtual float GetMinigameCompletion();
  virtual engine::Task GameReady(float time);
  virtual void GameStart(float time);
  virtual void GameLoop(float time);
  virtual engine::Task GameEnd(float time);

  // The game's part of the Driver's `minigame` answer: sets answer["copy"]
  // or answer["fish"]; base: nothing.
  virtual void ReportDriver(nlohmann::json& answer) const;
  // The combo the game shows (the Driver's `combo`); base: 0.
  virtual std::int32_t CurrentCombo() const;

  // On: the mask at half opacity at once, the panel blocks input; off: the
  // mask fades out over 0.5 s and input reaches the play area again.
  void ToggleReady(bool toggle);

  // The frame's pointer as the play area sees it: empty (no press, no release)
  // while the ready panel blocks input or a layer above the game is hit.
  engine::PointerState Pointer() const;
  // The front-most touchable node of the play area at a screen point, or null
  // (the raycaster of the games).
  engine::UiNode* Raycast(engine::Vec2 screenPoint) const;

  // Services for the games.
  static engine::SpritePtr Sprite(std::string_view name);  // mini-game sprite set; null when missing
  static std::string Text(const std::string& key);         // localized text
  static void PlaySound(AudioId clip);
  static engine::Random& Rng();
  static engine::TweenManager& Tweens();
  static float DeltaTime();

 protected:
  // Ends after `seconds` of time in which the game is switched on, or as soon
  // as the player quits: a wait of the ready stage, which a pause holds.
  engine::Task WaitWhileOn(float seconds);
  // The node of the template with that Id under GameLayout, or null with a
  // fault naming it.
  template <class T = engine::UiNode>
  T* Need(std::string_view id, std::vector<FieldFault>& faults) {
    auto* node = dynamic_cast<T*>(GameLayout ? GameLayout->Find(id) : nullptr);
    if (!node) faults.push_back({std::string(id), "", "node \"" + std::string(id) + "\" is missing or of another kind"});
    return node;
  }
  // The template's node of that Id (as Need finds it), or a stand-in of the
  // same kind that draws and takes nothing, so a broken template still gives
  // a game that runs.
  template <class T = engine::UiNode>
  T* NeedOrStandIn(std::string_view id, std::vector<FieldFault>& faults) {
    if (T* found = Need<T>(id, faults)) return found;
    auto* node = GameLayout->Add<T>(std::string(id));
    node->raycastTarget = false;
    node->size = {0, 0};
    return node;
  }

 private:
  void MakeReadyPanel();
};

// The game classes a template may name as its kind.
class MiniGameKinds {
 public:
  using Maker = std::function<std::unique_ptr<MiniGameInstance>()>;
  // Adds or replaces a kind.
  static void Register(std::string kind, Maker make);
  // A new game of the kind, or null for an unknown one.
  static std::unique_ptr<MiniGameInstance> Make(std::string_view kind);
  static bool Has(std::string_view kind);
};

// Registers the game's own kinds (MiniGameCopy, MiniGameFish); defined with
// the games, called by the game and the content checker before templates load.
void RegisterBuiltinMiniGames();

}  // namespace tumo
