#include "events/effect_keys.h"

#include <charconv>

#include "content/csv_reader.h"
#include "core/enum_names.h"
#include "core/game_constant.h"
#include "engine/core/log.h"

namespace tumo {

namespace {

// The sign of a decimal integer parameter: 1, -1, or 0 for zero and for text that is no integer.
int SignOf(const std::string& text) {
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, n);
  if (error != std::errc() || ptr != end) return 0;
  return n > 0 ? 1 : n < 0 ? -1 : 0;
}

void AddSigned(std::vector<std::string>& keys, const SignedKeys& signedKeys, int sign) {
  if (sign > 0) keys.push_back(signedKeys.increase);
  if (sign < 0) keys.push_back(signedKeys.decrease);
}

void AddKeysOfCell(std::vector<std::string>& keys, std::string_view cell) {
  ParseFaults ignored;  // the cell's own faults belong to the vocabulary check
  for (const SingleCommand& inner : CSVReader::ParseCommand(cell, -1, ignored).line)
    for (std::string& key : KeysOfEffectLine(inner)) keys.push_back(std::move(key));
}

}  // namespace

SignedKeys ResourceKeys(std::string_view resourceId) {
  const std::string base = "dialogue_resource_" + std::string(resourceId);
  return {base + "_increase", base + "_reduce"};
}

SignedKeys StatKeys(std::string_view word) {
  if (word == "characterChangeIq") return {"dialogue_general_childIqIncrease", "dialogue_general_childIqDecrease"};
  if (word == "characterChangeLook")
    return {"dialogue_general_childLookIncrease", "dialogue_general_childLookDecrease"};
  if (word == "characterChangeBattlePoint")
    return {"dialogue_general_childBattlePointIncrease", "dialogue_general_childBattlePointDecrease"};
  return {};
}

std::string ChangeSkinKey(std::string_view skinName) { return "dialogue_character_changeSkin_" + std::string(skinName); }
std::string DiaryKey(std::string_view keyPart) { return "character_dairy_" + std::string(keyPart); }
std::string WaitingIdOf(std::string_view name) { return "waiting_" + std::string(name); }
std::string WaitingMessageKey(std::string_view waitingId) { return "dialogue_" + std::string(waitingId); }

std::vector<std::string> KeysOfEffectLine(const SingleCommand& line) {
  const std::string& word = line.mainCommand.command;
  const std::vector<std::string>& p = line.mainCommand.parameters;
  std::vector<std::string> keys;
  if (word == "changeResource" && p.size() == 2 && !p[0].empty()) {
    AddSigned(keys, ResourceKeys(p[0]), SignOf(p[1]));
  } else if (word == "fillEnergyPercent" && p.size() == 1) {
    AddSigned(keys, ResourceKeys(GameConstant::RIdEnergy), SignOf(p[0]));
  } else if (!StatKeys(word).increase.empty() && p.size() == 1) {
    AddSigned(keys, StatKeys(word), SignOf(p[0]));
  } else if (word == "characterChangeSkin" && p.size() == 1) {
    // Only a skin's value name changes the skin and shows the pop-up.
    if (TryParseEnum<CharacterSkinId>(p[0])) keys.push_back(ChangeSkinKey(p[0]));
  } else if (word == "addNewCharacter") {
    keys.emplace_back(kNewCharacterKey);
  } else if (word == "unlockScene") {
    keys.emplace_back(kNewSceneUnlockKey);
  } else if (word == "AddCharacterDiary" && p.size() == 1) {
    keys.push_back(DiaryKey(p[0]));
  } else if (word == "takeClass") {
    for (std::string_view lesson : kClassLessons) AddKeysOfCell(keys, lesson);
  } else if (word == "wait" && p.size() == 5) {
    keys.push_back(WaitingMessageKey(WaitingIdOf(p[0])));
    keys.emplace_back(kWaitingFinishKey);
    if (p[4] == "1") keys.insert(keys.end(), kWaitingUntilKeys.begin(), kWaitingUntilKeys.end());
  }
  return keys;
}

}  // namespace tumo
