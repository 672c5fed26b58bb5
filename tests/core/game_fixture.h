#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/device_clock.h"
#include "engine/core/log.h"
#include "engine/save/record_table.h"
#include "persistence/save_game_manager.h"

// A fresh headless game with a settable clock and an in-memory record table, its log
// captured and kept off the terminal.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    engine::Log::SetEcho(false);
    game = std::make_unique<tumo::Game>(tumo::Game::TestOptions());
    system = tumo::GameSystem::ins();
    // What the start logged (the language, the first energy, the store and
    // the ads) is kept in startLines; logs holds the lines of the test's own steps.
    startLines = logs.Take();
  }
  ~GameFixture() override {
    game.reset();
    engine::Log::SetEcho(true);
  }

  // Sets the local wall time, "YYYY-MM-DDTHH:MM:SS".
  void SetClock(const std::string& text) { ASSERT_TRUE(game->Engine().TestClock()->SetFromText(text)) << text; }
  std::int64_t Now() { return game->Engine().Clock().UnixSeconds(); }
  tumo::GameHooks& Hooks() { return game->Hooks(); }
  engine::RecordTable& Records() { return game->Engine().Records(); }
  tumo::SaveGameManager& Saves() { return game->Saves(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Engine().Step(1.f / 60);
  }

  // Whether the start logged a line with the fragment.
  bool StartLogged(std::string_view fragment) const {
    for (const engine::LogLine& line : startLines)
      if (line.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  engine::LogCapture logs;
  std::vector<engine::LogLine> startLines;
  std::unique_ptr<tumo::Game> game;
  tumo::GameSystem* system = nullptr;
};
