#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_hooks.h"
#include "core/game_types.h"
#include "core/held_changes.h"
#include "core/player_records.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace engine {
class Engine;
}

namespace tumo {

class RecordStore;

// The player's progress while the game runs, and the real-clock day cycle:
// time queries, the phase state machine stepped every frame once started,
// resources and their maxima, characters, event and dialogue counters and
// locks, skins and the "new" flags, bookings, switches, loading and saving of
// every service's records, the change notifications and the input locks.
class GameSystem {
 public:
  // The store is the game's: it holds the player record and the counters.
  GameSystem(engine::Engine& engine, GameHooks& hooks, RecordStore& store);
  ~GameSystem();
  GameSystem(const GameSystem&) = delete;
  GameSystem& operator=(const GameSystem&) = delete;

  // The running game's instance, or null when no game runs.
  static GameSystem* ins();

  // Start of the run, once every service exists: LoadAll, then the store.
  void Awake();

  // --- Day cycle ---
  GameTime GetCurrentGameTime() const { return playerData.CurrentGameTime; }
  std::int32_t GetGameDay() const { return playerData.GameDay; }
  // Seconds since this save was made.
  std::int32_t GetTotalPlayedSeconds() const;
  GameTime GetCurrentStartTime() const;
  GameTime GetNextStartTime() const;
  // Seconds until the next range starts.
  std::int32_t DurationToNextTime() const;
  // Timestamp of the current range's start on the next calendar day.
  std::int64_t DurationToNextSameTime() const;
  // One step of the phase state machine.
  void ToNextGameTime(bool withoutLoad);
  // Enters a phase with all its side effects, and notes when it began.
  void ChangeGameTime(GameTime nextTime, bool withoutLoad = false);
  // Enters the next phase without any gate.
  void ForceNextGameTime();
  // The new-day step: day + 1, every character a day older with a diary line, the daily gold.
  void TryGoNextDay();
  // 100 gold for each friend bought.
  void DailyBuff();
  void ChangeBGMByGameTime();
  // Starts the cycle (called once by start-up).
  void initGame();
  bool Started() const { return started; }

  // --- Resources ---
  std::int32_t GetResource(std::string_view r) const;
  // Stores v without clamping.
  void SetResource(std::string_view r, std::int32_t v);
  // Adds v, clamped to 0 and the maximum.
  void ChangeResource(std::string_view r, std::int32_t v);
  // The effective maximum; the largest 32-bit value when r has none.
  std::int32_t GetMaxResource(std::string_view r) const;
  void SetMaxResource(std::string_view r, std::int32_t v);
  void ChangeMaxResource(std::string_view r, std::int32_t v);
  // The maximum after the bought friends' energy bonus.
  std::int32_t MaxResourceBuff(std::string_view r, std::int32_t v) const;

  // --- Characters ---
  // Makes a character in the scene and returns the new number of characters.
  int AddNewCharacter(SceneId sid, CharacterSkinId skid, int happy, int score);
  // Null when out of range or unknown. Characters stay where they are for the run.
  CharacterPresistentData* GetCharacterData(int index);
  CharacterPresistentData* GetCharacterData(const std::string& Id);
  std::vector<CharacterPresistentData*> GetAllCharacterData(SceneId sid);
  std::vector<CharacterPresistentData*> GetAllCharacterData();
  int GetCharacterCount() const { return static_cast<int>(playerData.Characters.size()); }
  // Expired temporary skins fall back to the default skin.
  void RefreshCharacterSkin();
  void RefreshCharacterEmotion();

  // --- Counters and locks ---
  void CountEvent(const std::string& e);
  std::int32_t GetEventTriggerCount(const std::string& e) const;
  std::int64_t GetTotalEventTriggerCount() const;
  std::int32_t GetEventLastTriggerGameDay(const std::string& e) const;
  std::int64_t GetEventLastTriggerTime(const std::string& e) const;
  // The stored lock; on first read the event table's default, which is stored.
  bool GetEventLock(const std::string& e);
  void ToggleEventLock(const std::string& e, bool b);
  void CountDialogue(const std::string& d);
  std::int32_t GetDialogueTriggerCount(const std::string& d) const;

  // --- Skins and "new" flags ---
  void UnlockSkin(CharacterSkinId skinId);
  bool IsSkinUnlocked(CharacterSkinId skinId) const;
  std::vector<CharacterSkinId>& GetUnlockedSkins() { return playerData.UnlockedSkins; }
  bool IsNewSkin() const { return playerData.NewSkin; }
  void ToggleNewSkin(bool b);
  bool IsNewDiary() const { return playerData.NewDiary; }
  // Raising the flag waits while the character status pop-up is open.
  void ToggleNewDiary(bool b);

  // --- Player, bookings, switches ---
  void SetPlayerName(const std::string& Name) { playerData.PlayerName = Name; }
  std::string GetPlayerName() const { return playerData.PlayerName; }
  // A battle two game days from now.
  void BookBattle() { playerData.BattleGameDay = playerData.GameDay + 2; }
  void EndBattle() { playerData.BattleGameDay = -1; }
  std::int32_t GetBattleGameDay() const { return playerData.BattleGameDay; }
  std::int32_t GetBattleRestDay() const { return playerData.BattleGameDay - playerData.GameDay; }
  void BookClass(int i) { playerData.ClassChoice = i; }
  std::int32_t GetBookedClass() const { return playerData.ClassChoice; }
  bool GetMusicToggle() const { return playerData.MusicOn; }
  bool GetSoundToggle() const { return playerData.SoundOn; }
  void ToggleMusic(bool on);
  void ToggleSound(bool on);
  // The text size and high contrast, handed to the engine's labels and
  // outlines as they change and once the player record is read.
  TextSize GetTextSize() const { return playerData.TextSize; }
  bool GetHighContrast() const { return playerData.HighContrast; }
  void SetTextSize(TextSize size);
  void SetHighContrast(bool on);
  void ApplyReadability() const;
  // Grants what a bought product gives.
  void OnPurchase(const std::string& iapId);

  // --- Persistence ---
  void LoadPlayerData();
  // The player record; while a run has changed something and is not finished,
  // the whole game with that run finished (SaveAll), so no save holds half a run.
  void SavePlayerData();
  void LoadExtraData();
  void SaveExtraData();
  void LoadAll();
  // Every service's records in one transaction, after the held changes are
  // made and the runs that changed something are finished (HeldChanges::Settle).
  void SaveAll();

  // --- Input locks ---
  // True when no object holds the lock, or obj holds it.
  static bool CanButtonActive(const engine::Node* obj);
  static engine::NodeRef<engine::Node> LockButtonObject;
  // Above 0: the scene ignores touches.
  static std::int32_t LockSceneControl;

  // --- Change notifications ---
  static engine::Signal<> OnEventDataChanged;
  static engine::Signal<> OnCharacterDataChanged;
  static engine::Signal<> OnIAPDataChanged;
  static engine::Signal<> OnAdChanged;
  static engine::Signal<> OnResourceChanged;
  static engine::Signal<> OnSoundChanged;
  static engine::Signal<> OnReadabilityChanged;
  static engine::Signal<> OnGameTimeChanged;

  // The application's pause, resume and quit: record the played time and save everything.
  void OnApplicationPause();
  void OnApplicationQuit();

  PlayerPresistentData playerData;
  EventExtraDatas eventExtraData;
  DialogueExtraDatas dialogueExtraData;
  std::map<std::string, CharacterPresistentData*> CharacterDict;
  bool started = false;
  // Changes shown in a message and made when it closes, and the runs they
  // belong to; SaveAll makes and finishes them first.
  HeldChanges heldChanges;

 private:
  // Whether the part of the day after the current phase's has begun since the phase began.
  bool NextRangeHasBegun() const;
  // When a phase entered now counts as begun: within the current part of the
  // day, when that part began; a part behind the clock, at its start; one
  // ahead of it, now.
  std::int64_t BeginningOfEnteredPhase(GameTime nextTime) const;
  void EnterGameTime(GameTime nextTime, std::int64_t beganAt, bool withoutLoad);
  void RecordPlayedTime();
  void RebuildCharacterDict();
  static void ResetStatics();

  engine::Engine& engine_;
  GameHooks& hooks_;
  RecordStore& store_;
  std::vector<engine::SignalConnection> connections_;
  bool savingAll_ = false;
};

}  // namespace tumo
