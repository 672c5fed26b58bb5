#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/mini_game_data.h"
#include "content/single_mini_game_data.h"
#include "core/hook_registration.h"
#include "engine/core/signal.h"
#include "engine/task/task.h"
#include "minigames/mini_game_extra_datas.h"
#include "minigames/mini_game_instance.h"
#include "minigames/mini_game_layout.h"
#include "minigames/mini_game_template.h"

namespace engine {
class Engine;
}

namespace tumo {

class GameServices;

class MiniGameMenuUI;

// The mini-games' service: the table of games with their templates and saved
// statistics, and the one run at a time (ready, play, end, results, payout).
// At most one game runs: exactly while layoutInst exists.
class MiniGameManager {
 public:
  // Where a run stands, as the Driver reports it.
  enum class Stage { None, Ready, Playing, Ending, Results };

  // Loads the templates of every row (a missing one is warned about and its
  // game cannot start) and the statistics; fills the minigames hooks.
  MiniGameManager(GameServices& game, MiniGameData table);
  ~MiniGameManager();
  MiniGameManager(const MiniGameManager&) = delete;
  MiniGameManager& operator=(const MiniGameManager&) = delete;

  // The running game's manager, or null.
  static MiniGameManager* ins();
  // The mini-game table of the asset folder.
  static MiniGameData LoadTable(engine::Engine& engine);

  std::vector<SingleMiniGameData> miniDatas;
  std::map<std::string, SingleMiniGameData, std::less<>> miniDict;
  MiniGameExtraDatas extraData;
  MiniGameExtraData* currentData = nullptr;
  engine::NodeRef<MiniGameLayout> layoutInst;
  engine::NodeRef<MiniGameInstance> gameInst;
  std::int32_t CurrentScore = 0;
  std::optional<SingleMiniGameData> CurrentMiniData;
  bool Paused = false;

  const SingleMiniGameData* GetMiniGameData(const std::string& Id) const;
  const std::vector<SingleMiniGameData>& GetMiniGameDatas() const { return miniDatas; }
  const MiniGameTemplate* GetMiniGameTemplate(const std::string& Id) const;
  // Puts a template in place of the one of its Id (tests and tools).
  void AddTemplate(MiniGameTemplate tmpl);
  MiniGameExtraData* GetMiniGameExtraData(const std::string& Id);
  bool IsMiniGameLock(const std::string& Id);
  std::int32_t MiniGamePlayCount(const std::string& Id);
  std::int32_t MiniGameTotalPlayCount();
  // Unlocks a game of the table and saves; false when it has no row.
  bool UnlockMiniGame(const std::string& Id);

  void initMiniGame(const std::string& Id);
  // Adds to the score, kept within 0 .. 2147483647.
  void ChangeScore(std::int32_t s);
  void PauseMiniGame();
  void ContinueMiniGame();
  // A game is held only in its ready and playing stages, and not twice.
  bool CanPause() const;
  void ExitMiniGame();
  void CloseGame();

  void Load();
  void Save();

  Stage stage() const { return stage_; }
  float Remaining() const { return remaining_; }
  // The results as shown: hint, score text and lines; set at the results step.
  struct Results {
    std::string hint;
    std::int32_t score = 0;
    std::vector<MiniGameScoreData> lines;
  };
  const std::optional<Results>& ShownResults() const { return results_; }
  // The id of the running game, or empty.
  const std::string& RunningId() const { return runningId_; }

  // Opens the mini-game menu from the pool (the HUD's button, until the HUD
  // opens it itself); nothing while it is open.
  void OpenMenu();
  // The mini-game menu shown now (the HUD's pop-up or the one OpenMenu made), or null.
  MiniGameMenuUI* ShownMenu() const;

 private:
  // The end of a run from its count on: the run that the events of the
  // game's end finish, and the pay and cost held for their messages.
  struct Payout {
    std::uint64_t run = 0;
    std::uint64_t pay = 0;
    std::uint64_t cost = 0;
  };
  Payout HoldPayout(std::int32_t money, std::int32_t energy);
  void RefreshGameEndEvents();
  engine::Task RunSequence();
  // No run any more: no stage, no running id, no results.
  void ForgetRun();
  void OnApplicationPause();
  const SingleMiniGameData* Row(const std::string& Id) const;

  GameServices& game_;
  std::map<std::string, MiniGameTemplate, std::less<>> templates_;
  Stage stage_ = Stage::None;
  float remaining_ = 0;
  bool finalFive_ = false;
  std::string runningId_;
  std::optional<Results> results_;
  engine::Task run_;
  engine::SignalConnection pauseConnection_ = 0;
  engine::NodeRef<MiniGameMenuUI> menu_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
