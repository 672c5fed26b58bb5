/*
 * Builds the stored progress records and turns them into JSON and back. Writing works from the
 * outside in: the player's record writes its characters and those write their diary lines, through
 * the list and map templates of record_json.h. Reading takes the same path through ReadField, and
 * on a failure each level puts its own name or index in front of the fault's path. The keys of a
 * writer and its reader must match: a key that isn't found counts as missing and leaves the
 * default without a fault, so a misspelt one loses its value silently.
 */
#include "core/player_records.h"

#include "core/game_system.h"

namespace tumo {

DiaryData DiaryData::CreateDiaryData(std::string key, std::vector<std::string> parameters) {
  DiaryData data;
  data.Key = std::move(key);
  data.Parameters = std::move(parameters);
  return data;
}

std::string DiaryData::GetParameter(std::int32_t i) const {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. With two parameters, 0 and 1 give their text, while 2 and -1 give an empty string.
  if (i < 0 || static_cast<std::size_t>(i) >= Parameters.size()) return {};
  return Parameters[static_cast<std::size_t>(i)];
}

void CharacterPresistentData::AddNewDiaryData(DiaryData data) {
  // The line is stored first and stays stored when no GameSystem is running; only the flag is then
  // left as it was.
  DiaryDatas.push_back(std::move(data));
  if (GameSystem* system = GameSystem::ins()) system->ToggleNewDiary(true);
}

// Both times start equal and the rest keeps the struct's defaults, so a new save is on day 1 with
// no characters and a PhaseBeganAt of 0.
PlayerPresistentData PlayerPresistentData::NewRecord(std::int64_t now) {
  PlayerPresistentData data;
  data.LastTimeOpenGame = now;
  data.FirstTimeOpenGameTime = now;
  return data;
}

nlohmann::json ToJson(const DiaryData& data) {
  return {{"Key", data.Key}, {"Parameters", ToJson(data.Parameters)}};
}

nlohmann::json ToJson(const CharacterPresistentData& data) {
  // Enums are written as their numbers, so renumbering a scene, skin or emotion would change what
  // existing saves mean, while renaming one would not.
  return {
      {"Id", data.Id},
      {"Name", data.Name},
      {"Happiness", data.Happiness},
      {"Score", data.Score},
      {"CurrentSceneId", ToJson(data.CurrentSceneId)},
      {"sceneObjectId", data.sceneObjectId},
      {"DefaultSkinId", ToJson(data.DefaultSkinId)},
      {"CurrentSkinId", ToJson(data.CurrentSkinId)},
      {"Emotion", ToJson(data.Emotion)},
      {"Age", data.Age},
      {"Intelligent", data.Intelligent},
      {"LookValue", data.LookValue},
      {"BattlePoint", data.BattlePoint},
      {"DiaryDatas", ToJson(data.DiaryDatas)},
      {"CharacterStatus", ToJson(data.CharacterStatus)},
      {"DefaultSkinTime", data.DefaultSkinTime},
  };
}

nlohmann::json ToJson(const PlayerPresistentData& data) {
  return {
      {"CurrentGameTime", ToJson(data.CurrentGameTime)},
      {"PhaseBeganAt", data.PhaseBeganAt},
      {"Characters", ToJson(data.Characters)},
      {"LastTimeOpenGame", data.LastTimeOpenGame},
      {"GameDay", data.GameDay},
      {"TotalPlayedSeconds", data.TotalPlayedSeconds},
      {"Resources", ToJson(data.Resources)},
      {"MaxResources", ToJson(data.MaxResources)},
      {"UnlockedSkins", ToJson(data.UnlockedSkins)},
      {"PlayerName", data.PlayerName},
      {"BattleGameDay", data.BattleGameDay},
      {"ClassChoice", data.ClassChoice},
      {"NewSkin", data.NewSkin},
      {"NewDiary", data.NewDiary},
      {"FirstTimeOpenGameTime", data.FirstTimeOpenGameTime},
      {"Loaded", data.Loaded},
      {"MusicOn", data.MusicOn},
      {"SoundOn", data.SoundOn},
      {"TextSize", ToJson(data.TextSize)},
      {"HighContrast", data.HighContrast},
  };
}

nlohmann::json ToJson(const EventExtraDatas& data) {
  return {
      {"eventCount", ToJson(data.eventCount)},
      {"eventLastTriggerTime", ToJson(data.eventLastTriggerTime)},
      {"eventLastTriggerGameDay", ToJson(data.eventLastTriggerGameDay)},
      {"eventLock", ToJson(data.eventLock)},
  };
}

nlohmann::json ToJson(const DialogueExtraDatas& data) { return {{"dialogueCount", ToJson(data.dialogueCount)}}; }

// Each reader fills a copy that starts from out's values, and hands it over
// only when every field read well, so a fault leaves out untouched.

bool ReadJson(const nlohmann::json& j, DiaryData& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  DiaryData r = out;
  if (!ReadField(j, "Key", r.Key, fault) || !ReadField(j, "Parameters", r.Parameters, fault)) return false;
  out = std::move(r);
  return true;
}

bool ReadJson(const nlohmann::json& j, CharacterPresistentData& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  CharacterPresistentData r = out;
  // The chain stops at the first field that doesn't read, and fault then names that field. A
  // missing field passes: an element of a list starts default-built, so a character saved without
  // Age gets 0 and one without Id gets -1.
  const bool ok = ReadField(j, "Id", r.Id, fault) && ReadField(j, "Name", r.Name, fault) &&
                  ReadField(j, "Happiness", r.Happiness, fault) && ReadField(j, "Score", r.Score, fault) &&
                  ReadField(j, "CurrentSceneId", r.CurrentSceneId, fault) &&
                  ReadField(j, "sceneObjectId", r.sceneObjectId, fault) &&
                  ReadField(j, "DefaultSkinId", r.DefaultSkinId, fault) &&
                  ReadField(j, "CurrentSkinId", r.CurrentSkinId, fault) && ReadField(j, "Emotion", r.Emotion, fault) &&
                  ReadField(j, "Age", r.Age, fault) && ReadField(j, "Intelligent", r.Intelligent, fault) &&
                  ReadField(j, "LookValue", r.LookValue, fault) && ReadField(j, "BattlePoint", r.BattlePoint, fault) &&
                  ReadField(j, "DiaryDatas", r.DiaryDatas, fault) &&
                  ReadField(j, "CharacterStatus", r.CharacterStatus, fault) &&
                  ReadField(j, "DefaultSkinTime", r.DefaultSkinTime, fault);
  if (!ok) return false;
  out = std::move(r);
  return true;
}

bool ReadJson(const nlohmann::json& j, PlayerPresistentData& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  PlayerPresistentData r = out;
  // A fault deep in a character gathers its path on the way out: ReadField adds Age, the list
  // reader adds [0], and the ReadField call here adds Characters, which gives Characters[0].Age.
  const bool ok = ReadField(j, "CurrentGameTime", r.CurrentGameTime, fault) &&
                  ReadField(j, "PhaseBeganAt", r.PhaseBeganAt, fault) &&
                  ReadField(j, "Characters", r.Characters, fault) &&
                  ReadField(j, "LastTimeOpenGame", r.LastTimeOpenGame, fault) &&
                  ReadField(j, "GameDay", r.GameDay, fault) &&
                  ReadField(j, "TotalPlayedSeconds", r.TotalPlayedSeconds, fault) &&
                  ReadField(j, "Resources", r.Resources, fault) && ReadField(j, "MaxResources", r.MaxResources, fault) &&
                  ReadField(j, "UnlockedSkins", r.UnlockedSkins, fault) &&
                  ReadField(j, "PlayerName", r.PlayerName, fault) &&
                  ReadField(j, "BattleGameDay", r.BattleGameDay, fault) &&
                  ReadField(j, "ClassChoice", r.ClassChoice, fault) && ReadField(j, "NewSkin", r.NewSkin, fault) &&
                  ReadField(j, "NewDiary", r.NewDiary, fault) &&
                  ReadField(j, "FirstTimeOpenGameTime", r.FirstTimeOpenGameTime, fault) &&
                  ReadField(j, "Loaded", r.Loaded, fault) && ReadField(j, "MusicOn", r.MusicOn, fault) &&
                  ReadField(j, "SoundOn", r.SoundOn, fault) && ReadField(j, "TextSize", r.TextSize, fault) &&
                  ReadField(j, "HighContrast", r.HighContrast, fault);
  if (!ok) return false;
  // The day cycle can only leave a phase it knows: a set of phases, or the
  // mini-game bit, would hold the game in place for good.
  if (EnumName(r.CurrentGameTime).empty() || r.CurrentGameTime == GameTime::MiniGameEnd) {
    // The GameTime reader takes any mix of the eight bits, hence this narrower test, which also
    // covers a phase kept from out when the field is missing. ReadField has already returned by
    // now, so the field name is put in front by hand.
    fault.Fail("not a phase of the day cycle: " + std::to_string(EnumValue(r.CurrentGameTime)));
    fault.PrefixField("CurrentGameTime");
    return false;
  }
  out = std::move(r);
  return true;
}

bool ReadJson(const nlohmann::json& j, EventExtraDatas& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  EventExtraDatas r = out;
  // A map found in the JSON replaces the old one whole and isn't merged into it: if eventCount
  // holds a and the JSON lists only b, just b is left. A map missing from the JSON stays as it
  // was.
  const bool ok = ReadField(j, "eventCount", r.eventCount, fault) &&
                  ReadField(j, "eventLastTriggerTime", r.eventLastTriggerTime, fault) &&
                  ReadField(j, "eventLastTriggerGameDay", r.eventLastTriggerGameDay, fault) &&
                  ReadField(j, "eventLock", r.eventLock, fault);
  if (!ok) return false;
  out = std::move(r);
  return true;
}

bool ReadJson(const nlohmann::json& j, DialogueExtraDatas& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  DialogueExtraDatas r = out;
  if (!ReadField(j, "dialogueCount", r.dialogueCount, fault)) return false;
  out = std::move(r);
  return true;
}

}  // namespace tumo
