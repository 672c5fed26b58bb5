#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_types.h"
#include "core/record_json.h"

// The player's stored progress. Field names are the names the saved JSON
// carries, so they stay as they are, spelling included.

namespace tumo {

// One line of a character's diary: a localization key and its parameters.
struct DiaryData {
  std::string Key;
  std::vector<std::string> Parameters;

  static DiaryData CreateDiaryData(std::string key, std::vector<std::string> parameters = {});
  // The i-th parameter, or "" when there is none.
  std::string GetParameter(std::int32_t i) const;

  bool operator==(const DiaryData&) const = default;
};

// One child character; its Id is its index in the player's Characters.
struct CharacterPresistentData {
  std::int32_t Id = -1;
  std::string Name;
  std::int32_t Happiness = 0;
  std::int32_t Score = 0;
  SceneId CurrentSceneId = SceneId::None;
  std::string sceneObjectId;
  CharacterSkinId DefaultSkinId = CharacterSkinId::TumoNormal;
  CharacterSkinId CurrentSkinId = CharacterSkinId::TumoNormal;
  CharacterEmotionId Emotion = CharacterEmotionId::Happy;
  std::int32_t Age = 0;
  std::int32_t Intelligent = 0;
  std::int32_t LookValue = 0;
  std::int32_t BattlePoint = 0;
  std::vector<DiaryData> DiaryDatas;
  std::vector<std::string> CharacterStatus;
  std::int64_t DefaultSkinTime = 0;

  // Appends the line and raises the player's new-diary flag.
  void AddNewDiaryData(DiaryData data);

  bool operator==(const CharacterPresistentData&) const = default;
};

// The player's progress: phase and day, characters, resources, skins, name,
// bookings and switches. A deque, so a character stays where it is while
// others are added.
struct PlayerPresistentData {
  GameTime CurrentGameTime = GameTime::None;
  // Unix second at which the current phase's part of the day began for it; an
  // End phase moves on only once the next part has started since. 0 (saves
  // made before it was kept): long ago.
  std::int64_t PhaseBeganAt = 0;
  std::deque<CharacterPresistentData> Characters;
  std::int64_t LastTimeOpenGame = 0;
  std::int32_t GameDay = 1;
  std::int32_t TotalPlayedSeconds = 0;
  std::map<std::string, std::int32_t> Resources;
  std::map<std::string, std::int32_t> MaxResources;
  std::vector<CharacterSkinId> UnlockedSkins;
  std::string PlayerName = "Parent";
  std::int32_t BattleGameDay = -1;
  std::int32_t ClassChoice = -1;
  bool NewSkin = false;
  bool NewDiary = false;
  std::int64_t FirstTimeOpenGameTime = 0;
  bool Loaded = false;
  bool MusicOn = true;
  bool SoundOn = true;
  tumo::TextSize TextSize = tumo::TextSize::Normal;
  bool HighContrast = false;

  // A new save made at Unix second `now`.
  static PlayerPresistentData NewRecord(std::int64_t now);

  bool operator==(const PlayerPresistentData&) const = default;
};

// How often each event was counted, when last, and whether it is locked; by
// event id. Hashed: a phase refresh reads a lock for every row of the table.
struct EventExtraDatas {
  std::unordered_map<std::string, std::int32_t> eventCount;
  std::unordered_map<std::string, std::int64_t> eventLastTriggerTime;
  std::unordered_map<std::string, std::int32_t> eventLastTriggerGameDay;
  std::unordered_map<std::string, bool> eventLock;

  bool operator==(const EventExtraDatas&) const = default;
};

// How often each dialogue was shown, by dialogue id.
struct DialogueExtraDatas {
  std::map<std::string, std::int32_t> dialogueCount;

  bool operator==(const DialogueExtraDatas&) const = default;
};

nlohmann::json ToJson(const DiaryData& data);
nlohmann::json ToJson(const CharacterPresistentData& data);
nlohmann::json ToJson(const PlayerPresistentData& data);
nlohmann::json ToJson(const EventExtraDatas& data);
nlohmann::json ToJson(const DialogueExtraDatas& data);

bool ReadJson(const nlohmann::json& j, DiaryData& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, CharacterPresistentData& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, PlayerPresistentData& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, EventExtraDatas& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, DialogueExtraDatas& out, JsonFault& fault);

}  // namespace tumo
