/*
 * Builds a game over a temporary asset folder, so that tests load known sprites and body positions
 * instead of the real assets. The constructor writes the files first and creates the game last,
 * because the game is pointed at the folder through its options. Teardown runs the other way, with
 * the game going before the log echo returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "engine/core/log.h"
#include "engine/scratch_folder.h"

// A game over a small asset folder: a character sprite set with the skin
// TumoFat (no Extra4) and the face Sad (no eyebrows), and a body layout table
// of two skins where TumoFat's DialogueRange sits at (0, 1.5) with scale 2.
class CharacterFixture : public ::testing::Test {
 protected:
  static std::string Svg(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"#f9b9c6\"/></svg>";
  }

  CharacterFixture() {
    engine::Log::SetEcho(false);
    for (const char* name : {"TumoFat", "TumoFatLHand", "TumoFatRHand", "TumoFatLLeg", "TumoFatRLeg", "TumoFatExtra1",
                             "TumoFatExtra2", "TumoFatExtra3", "SadLeftEye", "SadRightEye", "SadMouth", "SadNose"})
      assets.Write(std::string("sprites/Character/") + name + ".svg", Svg(40, 20));
    // Replaces the 40 by 20 picture the loop wrote for this name, so the skin has a size of its
    // own, 200 by 240.
    assets.Write("sprites/Character/TumoFat.svg", Svg(200, 240));
    assets.Write("sprites/Character/sprites.json", R"({"TumoFat": {"pivot": [0.5, 0.0]}})");
    assets.Write("sprites/DialogIcon/money.svg", Svg(64, 64));
    assets.Write("characters/body_datas.json", R"({"datas": [
      {"name": "None"},
      {"name": "TumoNormal", "Skin": {"localPosition": [0, 0, 0]}},
      {"name": "TumoFat",
        "Skin": {"localPosition": [0, 0, 0]},
        "LeftHand": {"localPosition": [-1.2, 0.8, -0.02]},
        "Mouth": {"localPosition": [0, 0.8, -0.01]},
        "LeftLeg": {"localPosition": [-0.5, 0.3, 0.03], "localScale": [1.5, 1, 1]},
        "DialogueRange": {"localPosition": [0, 1.5, 0], "localScale": [2, 2, 1]}}
    ]})");
    engine::EngineOptions options = tumo::Game::TestOptions();
    options.assetsDir = assets.Path().string();
    game = std::make_unique<tumo::Game>(options);
  }
  ~CharacterFixture() override {
    // The game ends while the echo is still off and while the folder and the log capture, both
    // declared before it, still exist.
    game.reset();
    engine::Log::SetEcho(true);
  }

  ScratchFolder assets;
  engine::LogCapture logs;
  std::unique_ptr<tumo::Game> game;
};
