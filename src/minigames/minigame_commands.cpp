/*
 * Registers a driver command that answers with a JSON picture of the mini-game manager. The
 * handler looks the manager up at each call and builds one object: shared fields first, then
 * whatever the running game adds, then the statistics by game id. Whether layoutInst is set
 * decides if a game counts as running.
 */
#include "minigames/minigame_commands.h"

#include <cmath>

#include "engine/app/driver.h"
#include "minigames/mini_game_manager.h"

namespace tumo {

namespace {

// A pause replaces only the ready and playing names; ending and results are reported as they are.
// None gives null, which the caller turns into a JSON null, since a JSON string cannot be built
// from a null pointer.
const char* StageName(MiniGameManager::Stage stage, bool paused) {
  switch (stage) {
    case MiniGameManager::Stage::Ready: return paused ? "paused" : "ready";
    case MiniGameManager::Stage::Playing: return paused ? "paused" : "playing";
    case MiniGameManager::Stage::Ending: return "ending";
    case MiniGameManager::Stage::Results: return "results";
    case MiniGameManager::Stage::None: break;
  }
  return nullptr;
}

}  // namespace

void RegisterMiniGameCommands(engine::Driver& driver) {
  driver.AddCommand("minigame", [](const nlohmann::json&) {
    MiniGameManager* manager = MiniGameManager::ins();
    if (!manager) return engine::DriverReply::Fail("no mini-game manager");
    nlohmann::json answer = nlohmann::json::object();
    const bool open = static_cast<bool>(manager->layoutInst);
    answer["running"] = open ? nlohmann::json(manager->RunningId()) : nlohmann::json(nullptr);
    const char* stage = open ? StageName(manager->stage(), manager->Paused) : nullptr;
    answer["stage"] = stage ? nlohmann::json(stage) : nlohmann::json(nullptr);
    answer["score"] = manager->CurrentScore;
    answer["remaining"] = manager->Remaining();
    MiniGameInstance* game = manager->gameInst.Get();
    answer["combo"] = game ? game->CurrentCombo() : 0;
    // Results are given only while the layout is open, even if the manager still holds some.
    if (const auto& results = manager->ShownResults(); results && open) {
      nlohmann::json lines = nlohmann::json::array();
      // lines is already an array, so each pair is added as a two-element array such as ["Bonus",
      // 50], not as a key and value.
      for (const MiniGameScoreData& line : results->lines) lines.push_back({line.title, line.score});
      answer["results"] = {{"hint", results->hint}, {"score", TenDigits(results->score)}, {"lines", lines}};
    } else {
      answer["results"] = nullptr;
    }
    // The game writes into the same object, after the shared fields, so it could replace one of
    // them; stats is set afterwards.
    if (game) game->ReportDriver(answer);
    nlohmann::json stats = nlohmann::json::object();
    for (const SingleMiniGameData& row : manager->GetMiniGameDatas()) {
      const MiniGameExtraData* data = manager->GetMiniGameExtraData(row.MiniGameId);
      // A row without statistics is left out of stats.
      if (!data) continue;
      stats[row.MiniGameId] = {{"locked", data->locked},
                               {"playedCount", data->playedCount},
                               {"highestScore", data->highestScore},
                               {"averageScore", data->averageScore}};
    }
    answer["stats"] = stats;
    return engine::DriverReply::Ok(answer);
  });
}

}  // namespace tumo
