#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "game/game.h"
#include "minigames/mini_game_instance.h"
#include "minigames/mini_game_manager.h"

namespace minigame_test {

// The smallest game: ten seconds of play, a completion the test chooses, one
// results line, and a record of what it was asked to do.
class TinyGame : public tumo::MiniGameInstance {
 public:
  static inline float completion = 1;
  static inline int loops = 0;
  static inline int pressesSeen = 0;
  static inline int releasesSeen = 0;

  void initGame(tumo::MiniGameExtraData data) override {
    MiniGameInstance::initGame(data);
    MaxTime = 10;
  }
  std::string GetGameTitle() override { return "Tiny"; }
  std::vector<tumo::MiniGameScoreData> GetScoreDatas() override { return {{"Taps", pressesSeen}}; }
  float GetMinigameCompletion() override { return completion; }
  void GameLoop(float) override {
    ++loops;
    if (Pointer().downThisFrame) ++pressesSeen;
    if (Pointer().upThisFrame) ++releasesSeen;
  }
  void ReportDriver(nlohmann::json& answer) const override { answer["tiny"] = {{"loops", loops}}; }
};

// A game with the tiny game behind both table rows, and the payout, the
// event refresh and the scene reload recorded instead of run.
class MiniGameTest : public ::testing::Test {
 protected:
  MiniGameTest() {
    engine::Log::SetEcho(false);
    TinyGame::completion = 1;
    TinyGame::loops = 0;
    TinyGame::pressesSeen = 0;
    TinyGame::releasesSeen = 0;
    tumo::MiniGameKinds::Register("TinyGame", [] { return std::make_unique<TinyGame>(); });
    game = std::make_unique<tumo::Game>(tumo::Game::TestOptions());
    manager = tumo::MiniGameManager::ins();
    for (const char* id : {"fish", "copy"}) {
      tumo::MiniGameTemplate tmpl;
      tmpl.Id = id;
      tmpl.kind = "TinyGame";
      manager->AddTemplate(tmpl);
    }
    tumo::GameHooks& hooks = game->Hooks();
    hooks.events.SetupLineEffectAsync = [this](const std::string& line, const std::string&) {
      effects.push_back(line);
      return engine::Task();
    };
    // The pay and the cost are recorded as the effect lines they stand for.
    hooks.events.ChangeResource = [this](const std::string& resourceId, std::int32_t amount) {
      effects.push_back("changeResource[" + resourceId + "][" + std::to_string(amount) + "]");
      return engine::Task();
    };
    hooks.events.RefreshEventAtTime = [this](tumo::GameTime time, bool append) {
      refreshes.push_back({time, append});
    };
    hooks.loading.ReLoadScene = [this](tumo::LoadingScreenType, const std::string&, bool, bool) { ++reloads; };
  }
  ~MiniGameTest() override {
    game.reset();
    engine::Log::SetEcho(true);
  }

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) game->Engine().Step(dt);
  }
  void Seconds(float s, float dt = 0.1f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

  engine::UiNode* Node(const std::string& name) {
    return dynamic_cast<engine::UiNode*>(game->Engine().Screen().Find(name));
  }
  // A press and a release at a point, a frame each, as a finger taps.
  void TapAt(engine::Vec2 p) {
    game->Engine().GetInput().Press(p);
    Frames(1, 1 / 60.f);
    game->Engine().GetInput().Release(p);
    Frames(1, 1 / 60.f);
  }
  void Tap(const std::string& name) {
    engine::UiNode* node = Node(name);
    ASSERT_NE(node, nullptr) << name;
    TapAt(node->ScreenRect().Center());
  }
  TinyGame* Tiny() { return dynamic_cast<TinyGame*>(manager->gameInst.Get()); }

  // Starts the game and waits through the six seconds of the ready panel.
  void StartAndPlay(const std::string& id = "fish") {
    manager->initMiniGame(id);
    Seconds(6.2f);
    ASSERT_EQ(manager->stage(), tumo::MiniGameManager::Stage::Playing);
  }
  // Plays a whole run to the shown results with the given score.
  void PlayToResults(std::int32_t score, const std::string& id = "fish") {
    StartAndPlay(id);
    manager->ChangeScore(score);
    Seconds(11.5f);  // the ten seconds run out, then the one second of the end
    ASSERT_EQ(manager->stage(), tumo::MiniGameManager::Stage::Results);
  }
  // Closes the results and lets the payout run.
  void CloseResults() {
    Tap("ResultCloseButton");
    Frames(2);
  }

  engine::LogCapture logs;
  std::unique_ptr<tumo::Game> game;
  tumo::MiniGameManager* manager = nullptr;
  std::vector<std::string> effects;
  std::vector<std::pair<tumo::GameTime, bool>> refreshes;
  int reloads = 0;
};

}  // namespace minigame_test
