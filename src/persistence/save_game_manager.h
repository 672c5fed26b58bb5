#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_types.h"
#include "core/player_records.h"
#include "core/record_json.h"

namespace engine {
class RecordTable;
}

namespace tumo {

struct GameHooks;

// The game's only door to the save records: the key of every record, the value
// a key yields when it was never written, and the store-wide operations.
// Records are JSON with their field names. A record that cannot be read is
// logged as an error naming its key, kept aside under the key plus ".corrupt"
// and replaced by its default, so a bad save never stops the start and is
// never lost silently. The game owns one, over its engine's store, and hands
// it to every service that saves; saves made while one of its Batches is
// open reach the store together in one transaction.
class SaveGameManager {
 public:
  static constexpr std::string_view KeyPlayerData = "PlayerData";
  static constexpr std::string_view KeyEventExtraDatas = "EventExtraDatas";
  static constexpr std::string_view KeyDialogueExtraDatas = "DialogueExtraDatas";
  static constexpr std::string_view KeyAvaliableEventIds = "AvaliableEventIds";
  static constexpr std::string_view KeyWaitingEventDatas = "WaitingEventDatas";
  static constexpr std::string_view KeyFinishedWaitingEventDatas = "FinishedWaitingEventDatas";
  static constexpr std::string_view KeyTriggerEventDatas = "TriggerEventDatas";
  static constexpr std::string_view KeyMiniGameExtraDatas = "MiniGameExtraDatas";
  static constexpr std::string_view KeyIAPExtraDatas = "IAPExtraDatas";
  static constexpr std::string_view KeyAdsPlayed = "AdsPlayed";
  static constexpr std::string_view KeyTutorialPivot = "TutorialPivot";
  static constexpr std::string_view KeyCurrentLanguage = "CurrentLanguage";
  static constexpr std::string_view KeyNotificationToggle = "NotificationToggle";
  static constexpr std::string_view CorruptSuffix = ".corrupt";
  // "Home.SceneData" for Home.
  static std::string SceneDataKey(SceneId id);

  // The records of `store`. `now` (Unix seconds) stamps a new player record;
  // the language reaches the localization through `hooks`.
  SaveGameManager(engine::RecordTable& store, std::function<std::int64_t()> now, GameHooks& hooks);
  SaveGameManager(const SaveGameManager&) = delete;
  SaveGameManager& operator=(const SaveGameManager&) = delete;

  // Collects every save made through its manager while it lives and writes
  // them in one transaction when the manager's outermost batch closes: after
  // a crash the store holds all or none.
  class Batch {
   public:
    explicit Batch(SaveGameManager& saves);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveGameManager& saves_;
  };

  // The records GameSystem owns. A new player record is stamped with the clock's now.
  void SavePlayerData(const PlayerPresistentData& data);
  PlayerPresistentData LoadPlayerData();
  void SaveEventExtraDatas(const EventExtraDatas& data);
  EventExtraDatas LoadEventExtraDatas();
  void SaveDialogueExtraDatas(const DialogueExtraDatas& data);
  DialogueExtraDatas LoadDialogueExtraDatas();

  void SaveAdsPlayed(bool data);
  bool LoadAdsPlayed();
  // Switches the localization to the language (through the hook of whoever
  // owns it), stores it and logs "Language: " + its name.
  void SaveCurrentLanguage(Language lang);
  Language LoadCurrentLanguage();
  // The player's notification switch; `unset` until the player switches it.
  void SaveNotificationToggle(bool on);
  bool LoadNotificationToggle(bool unset = true);

  // The records of the other services: their owners give T the two JSON
  // functions of core/record_json.h; a missing key yields a value-initialised T.
  template <class T>
  void SaveAvaliableEventIds(const T& data) { SaveRecord(KeyAvaliableEventIds, data); }
  template <class T>
  T LoadAvaliableEventIds() { return LoadRecord<T>(KeyAvaliableEventIds); }
  template <class T>
  void SaveWaitingEventDatas(const T& data) { SaveRecord(KeyWaitingEventDatas, data); }
  template <class T>
  T LoadWaitingEventDatas() { return LoadRecord<T>(KeyWaitingEventDatas); }
  template <class T>
  void SaveFinishedWaitingEventDatas(const T& data) { SaveRecord(KeyFinishedWaitingEventDatas, data); }
  template <class T>
  T LoadFinishedWaitingEventDatas() { return LoadRecord<T>(KeyFinishedWaitingEventDatas); }
  template <class T>
  void SaveTriggerEventDatas(const T& data) { SaveRecord(KeyTriggerEventDatas, data); }
  template <class T>
  T LoadTriggerEventDatas() { return LoadRecord<T>(KeyTriggerEventDatas); }
  template <class T>
  void SaveMiniGameExtraDatas(const T& data) { SaveRecord(KeyMiniGameExtraDatas, data); }
  template <class T>
  T LoadMiniGameExtraDatas() { return LoadRecord<T>(KeyMiniGameExtraDatas); }
  template <class T>
  void SaveIAPExtraDatas(const T& data) { SaveRecord(KeyIAPExtraDatas, data); }
  template <class T>
  T LoadIAPExtraDatas() { return LoadRecord<T>(KeyIAPExtraDatas); }
  template <class T>
  void SaveTutorialPivot(const T& data) { SaveRecord(KeyTutorialPivot, data); }
  template <class T>
  T LoadTutorialPivot() { return LoadRecord<T>(KeyTutorialPivot); }
  template <class T>
  void SaveSceneData(SceneId id, const T& data) { SaveRecord(SceneDataKey(id), data); }
  template <class T>
  T LoadSceneData(SceneId id) { return LoadRecord<T>(SceneDataKey(id)); }

  // Removes every record: the next start is a first start.
  void OnCleanSave();

  // Any record under any key.
  template <class T>
  void SaveRecord(std::string_view key, const T& data) {
    SaveText(key, ToJson(data).dump());
  }
  // The stored record, or `fallback` when the key is missing or the record
  // cannot be read (then logged and kept aside).
  template <class T>
  T LoadRecord(std::string_view key, T fallback = T{}) {
    const std::optional<nlohmann::json> stored = LoadJson(key);
    if (!stored) return fallback;
    T record = fallback;
    JsonFault fault;
    if (!ReadJson(*stored, record, fault)) {
      PutAside(key, fault.Text());
      return fallback;
    }
    return record;
  }

  // The stored text of a key, parsed; nothing when missing or when it is not
  // JSON (then logged and kept aside).
  std::optional<nlohmann::json> LoadJson(std::string_view key);
  void SaveText(std::string_view key, std::string text);
  // Logs the record of the key as unreadable and moves it to key + ".corrupt".
  void PutAside(std::string_view key, const std::string& why);

 private:
  // Writes the saves the closed batches held, the last save of a key winning.
  void WritePending();

  engine::RecordTable& store_;
  std::function<std::int64_t()> now_;
  GameHooks& hooks_;
  // Saves held back by open batches, in the order they were made.
  int batchDepth_ = 0;
  std::vector<std::pair<std::string, std::string>> pending_;
};

}  // namespace tumo
