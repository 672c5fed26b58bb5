#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"
#include "game/game.h"
#include "engine/core/log.h"
#include "minigames/mini_game_template.h"

// One game of a template file on a headless engine, played without the
// manager: the fixture runs the game's loop every frame while `playing`, and
// presses and releases the pointer where a finger would.
template <class Game>
class GameBoard : public ::testing::Test {
 protected:
  explicit GameBoard(const char* templateId) {
    engine::Log::SetEcho(false);
    // A whole game, for the sprite and text lookups the pieces use.
    app_ = std::make_unique<tumo::Game>(tumo::Game::TestOptions(7));
    engine_ = &app_->Engine();
    std::ifstream in(engine_->Options().assetsDir + "/minigames/" + templateId + ".json");
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    std::vector<tumo::FieldFault> faults;
    auto tmpl = tumo::MiniGameTemplate::Read(file, faults);
    EXPECT_TRUE(tmpl.has_value());
    game = engine_->Screen().Add<Game>();
    if (tmpl) game->Build(*tmpl, faults);
    for (const tumo::FieldFault& f : faults) ADD_FAILURE() << templateId << ": " << f.message;
    engine_->AddFrameStep([this] {
      if (playing) game->GameLoop(progress);
    });
  }
  ~GameBoard() override {
    app_.reset();
    engine::Log::SetEcho(true);
  }

  // Starts play as the manager would after the ready stage.
  void Start(tumo::MiniGameExtraData data = {}) {
    game->ChangeScore = [this](std::int32_t s) { score += s; };
    game->PassAction = [this] { ++passes; };
    game->FailAction = [this] { ++fails; };
    game->initGame(data);
    game->GameStart(0);
    playing = true;
  }

  void Step(float seconds = 1.f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60) engine_->Step(1.f / 60);
  }
  void Press(engine::Vec2 at) {
    engine_->GetInput().Press(at);
    Step();
  }
  void MoveTo(engine::Vec2 at) {
    engine_->GetInput().Move(at);
    Step();
  }
  void Release(engine::Vec2 at) {
    engine_->GetInput().Release(at);
    Step();
  }
  void Tap(engine::Vec2 at) {
    Press(at);
    Release(at);
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    Press(from);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    Release(to);
  }
  nlohmann::json Report() const {
    nlohmann::json answer;
    game->ReportDriver(answer);
    return answer;
  }

  engine::LogCapture logs;
  std::unique_ptr<tumo::Game> app_;
  engine::Engine* engine_ = nullptr;
  Game* game = nullptr;
  bool playing = false;
  float progress = 0;
  std::int32_t score = 0;
  int passes = 0;
  int fails = 0;
};
