#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/run_tumo.h"

// A player of the copy game and the fish game through the game binary, by
// taps and drags, seeing only what the Driver's `minigame` reports: where the
// paper and the objects are and what they show.

// How a player decides each paper of the copy game.
enum class CopyStrategy { careful, throwAll, copyAll, random };
// How a player grabs in the fish game: a fish, anything, nothing at all.
enum class FishStrategy { careful, careless, idle };

// The pages of the copy game's template that a run copies for its whole reward.
constexpr int kCopyFullPayPages = 25;

// What one game left behind.
struct MiniGamePlayed {
  int right = 0;    // decisions the player knows were right (copy)
  int dealt = 0;    // papers dealt (copy) or waves seen (fish)
  int samples = 0;  // sample papers decided (copy)
  int copied = 0;   // sample papers the player copied
  int spoiled = 0;  // odd papers the player copied
  int caught = 0;   // the results' first line
  std::vector<std::pair<std::string, int>> lines;  // the results' lines
  int score = 0;
  int money = 0;    // money change when the results were closed
  int energy = 0;   // energy change
  std::vector<std::string> said;  // the sentences of the pop-ups after the results, in order
  bool reachedResults = false;
  float Completion(bool copy) const {
    if (copy)
      return static_cast<float>(std::max(0, copied - spoiled)) / static_cast<float>(std::max(samples, kCopyFullPayPages));
    return dealt > 0 ? static_cast<float>(caught) / static_cast<float>(dealt) : 0.f;
  }
};

// Opens a game from the HUD's menu and plays it to its results, carefully or carelessly.
class MiniGamePlayer {
 public:
  MiniGamePlayer(TumoSession& game, unsigned seed) : game_(game), rng_(seed) {}

  nlohmann::json Mini() { return game_({{"cmd", "minigame"}}); }
  void Frames(int n) { game_({{"cmd", "frames"}, {"n", n}}); }
  nlohmann::json Resources() { return game_({{"cmd", "state"}})["resources"]; }

  // Opens the menu by the HUD's button and taps the game's entry.
  bool Start(const std::string& id) {
    if (game_({{"cmd", "tapNode"}, {"name", "MiniGameButtonObj"}})["ok"] != true) return false;
    Frames(30);
    game_({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_" + id}});
    Frames(2);
    return Mini()["running"] == id;
  }

  // Plays the fish game to its results: a careful player grabs a fish as
  // soon as one can be grabbed; a careless one grabs any object at random.
  MiniGamePlayed PlayFish(bool careful) { return PlayFish(careful ? FishStrategy::careful : FishStrategy::careless); }

  // Plays the fish game to its results, grabbing by the strategy (idle: never).
  MiniGamePlayed PlayFish(FishStrategy strategy) {
    const bool careful = strategy == FishStrategy::careful, idle = strategy == FishStrategy::idle;
    MiniGamePlayed played;
    std::string lastState;
    for (int step = 0; step < 20000; ++step) {
      const nlohmann::json m = Mini();
      const std::string stage = m["stage"].is_string() ? m["stage"].get<std::string>() : "";
      if (stage == "results") break;
      if (stage != "playing") {
        Frames(5);
        continue;
      }
      const std::string state = m["fish"]["state"];
      if (state == "WaveAppear" && lastState != "WaveAppear") ++played.dealt;
      lastState = state;
      std::vector<nlohmann::json> choices;
      for (const nlohmann::json& o : m["fish"]["objects"])
        if (o["touchable"] == true && (!careful || o["isFish"] == true)) choices.push_back(o);
      if (state == "WaveAppear" && !choices.empty() && !idle) {
        const nlohmann::json& o = careful ? choices.front() : choices[rng_() % choices.size()];
        game_({{"cmd", "tap"}, {"x", o["x"]}, {"y", o["y"]}});
      } else {
        Frames(2);
      }
    }
    Finish(played);
    played.caught = lines_.empty() ? -1 : lines_[0][1].get<int>();
    return played;
  }

  // Plays the copy game to its results: a careful player copies the sample
  // and throws the rest away; a careless one decides by a coin.
  MiniGamePlayed PlayCopy(bool careful) { return PlayCopy(careful ? CopyStrategy::careful : CopyStrategy::random); }

  // Plays the copy game to its results, deciding every paper by the strategy.
  MiniGamePlayed PlayCopy(CopyStrategy strategy) {
    MiniGamePlayed played;
    played.dealt = 1;  // the paper of the start
    for (int step = 0; step < 20000; ++step) {
      const nlohmann::json m = Mini();
      const std::string stage = m["stage"].is_string() ? m["stage"].get<std::string>() : "";
      if (stage == "results") break;
      const nlohmann::json paper = m["copy"]["paper"];
      if (stage != "playing" || !paper.is_object() || paper["controllable"] != true) {
        Frames(stage == "playing" ? 2 : 5);
        continue;
      }
      const bool sample = paper["type"] == "P1";
      const bool copy = strategy == CopyStrategy::careful  ? sample
                        : strategy == CopyStrategy::random ? rng_() % 2 == 0
                                                           : strategy == CopyStrategy::copyAll;
      if (copy) {
        game_({{"cmd", "tapNode"}, {"name", "CopyButton"}});
      } else {
        const float x = paper["x"], y = paper["y"];
        const float to = x + (rng_() % 2 == 0 ? 450.f : -450.f);
        game_({{"cmd", "drag"}, {"x", x}, {"y", y}, {"toX", to}, {"toY", y}, {"n", 3}});
      }
      // A decision deals a new paper, which drops in.
      const nlohmann::json after = Mini()["copy"]["paper"];
      if (after.is_object() && after["controllable"] == false) {
        ++played.dealt;
        if (copy == sample) ++played.right;
        if (sample) ++played.samples;
        if (copy && sample) ++played.copied;
        if (copy && !sample) ++played.spoiled;
      }
    }
    Finish(played);
    played.caught = lines_.empty() ? -1 : lines_[0][1].get<int>();
    return played;
  }

 private:
  void Finish(MiniGamePlayed& played) {
    const nlohmann::json m = Mini();
    played.reachedResults = m["stage"] == "results";
    if (!played.reachedResults) return;
    played.score = m["score"];
    lines_ = m["results"]["lines"];
    for (const nlohmann::json& line : lines_) played.lines.emplace_back(line[0].get<std::string>(), line[1].get<int>());
    const nlohmann::json before = Resources();
    game_({{"cmd", "tapNode"}, {"name", "ResultCloseButton"}});
    Frames(30);
    for (const nlohmann::json& sentence : PlayToEnd(game_).sentences)  // the pay's messages, the game's end
      played.said.push_back(sentence["text"]);
    Frames(60);
    const nlohmann::json after = Resources();
    played.money = after["money"].get<int>() - before["money"].get<int>();
    played.energy = after["energy"].get<int>() - before["energy"].get<int>();
  }

  TumoSession& game_;
  std::mt19937 rng_;
  nlohmann::json lines_;
};

