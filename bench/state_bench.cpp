/*
 * Times SaveAll and LoadAll on a GameSystem filled with a fixed amount of play data. Each
 * benchmark builds its own PlayedGame, whose constructor fills the state and saves it once, so the
 * load loop has records to read from its first pass. The GameSystem comes from a global accessor,
 * so references to it are used only while the PlayedGame lives.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/save/record_table.h"

// Whole-game saves and loads of a save that has been played for months, on
// the SQLite store in a temporary file.

namespace {

using tumo::GameSystem;

// A game on a fresh save file, filled like a long-played save: two
// characters with 120 diary lines each, 500 event and 300 dialogue counters.
class PlayedGame {
 public:
  PlayedGame() {
    path_ = (std::filesystem::temp_directory_path() / ("tumo-bench-" + std::to_string(::getpid()) + ".db")).string();
    // A process id can be reused, so files left by an earlier run are removed before the game
    // opens this path.
    RemoveFiles();
    engine::Log::SetEcho(false);
    engine::EngineOptions options = tumo::Game::TestOptions();
    options.savePath = path_;
    game_ = std::make_unique<tumo::Game>(options);
    GameSystem& system = *GameSystem::ins();
    system.AddNewCharacter(tumo::SceneId::Park, tumo::CharacterSkinId::TumoBun, 4, 2);
    for (tumo::CharacterPresistentData* c : system.GetAllCharacterData()) {
      // The size is both limit and index, so entries already present count towards the 120.
      while (c->DiaryDatas.size() < 120) {
        const std::string n = std::to_string(c->DiaryDatas.size());
        c->AddNewDiaryData(tumo::DiaryData::CreateDiaryData("diary_event_line_" + n, {n, "Park", "money"}));
      }
      c->CharacterStatus = {"sick", "homework_done", "met_teacher"};
    }
    for (int i = 0; i < 500; ++i) {
      const std::string id = "E_" + std::to_string(1000 + i);
      system.CountEvent(id);
      // The flag is true for i = 0, 3, ... 498, which is 167 of the 500 ids.
      system.ToggleEventLock(id, i % 3 == 0);
    }
    for (int i = 0; i < 300; ++i) system.CountDialogue("D_" + std::to_string(2000 + i));
    system.ChangeResource("money", 1234);
    system.ChangeResource("gold", 500);
    system.SaveAll();
  }
  ~PlayedGame() {
    // The game goes first, so the store is no longer in use when its files are deleted.
    game_.reset();
    RemoveFiles();
    engine::Log::SetEcho(true);
  }

  GameSystem& System() { return *GameSystem::ins(); }
  std::size_t Bytes() { return game_->Engine().Records().Load("PlayerData", "").size(); }

 private:
  void RemoveFiles() {
    // SQLite in WAL mode keeps these two side files; removing one that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }

  std::string path_;
  std::unique_ptr<tumo::Game> game_;
};

void BM_SaveAll(benchmark::State& state) {
  PlayedGame played;
  GameSystem& system = played.System();
  for (auto _ : state) system.SaveAll();
  state.counters["playerRecordBytes"] = static_cast<double>(played.Bytes());
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

void BM_LoadAll(benchmark::State& state) {
  PlayedGame played;
  GameSystem& system = played.System();
  for (auto _ : state) {
    system.LoadAll();
    benchmark::DoNotOptimize(system.playerData.Characters.size());
  }
  // Checked after the timing, so a load that drops data is reported as an error instead of a fast
  // result.
  if (system.playerData.Characters.size() != 2 || system.eventExtraData.eventCount.size() != 500 ||
      system.dialogueExtraData.dialogueCount.size() != 300)
    state.SkipWithError("the save did not load back whole");
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

}  // namespace
