/*
 * Works out which localization keys an effect line may show, without running the effect.
 * KeysOfEffectLine finds the word's row and calls its keys function, one of those in effect_keys,
 * with the main command. These build keys with the small naming functions and choose between
 * increase and decrease by the sign of a parameter. A line whose parameters do not have the
 * expected shape mostly gives no keys instead of an error. TakeClass goes back through
 * KeysOfEffectLine for each lesson.
 */
#include "events/effect_keys.h"

#include <cstdint>
#include <optional>

#include "content/csv_reader.h"
#include "core/enum_names.h"
#include "core/game_constant.h"
#include "engine/core/log.h"
#include "events/trigger_effect.h"

namespace tumo {

namespace {

// The sign of an integer parameter: 1, -1, or 0 for zero and for text that is no integer.
int SignOf(const std::string& text) {
  const std::optional<std::int32_t> n = CSVReader::TryParseInt(text);
  if (!n) return 0;
  return *n > 0 ? 1 : *n < 0 ? -1 : 0;
}

// A sign of 0 adds nothing, so a zero amount and an unreadable one both end without a key.
void AddSigned(std::vector<std::string>& keys, const SignedKeys& signedKeys, int sign) {
  if (sign > 0) keys.push_back(signedKeys.increase);
  if (sign < 0) keys.push_back(signedKeys.decrease);
}

// Calls KeysOfEffectLine, which can call back here through a word's keys function. A cell whose
// words lead back to itself would recurse without end.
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
  // Both keys are empty strings here, and AddSigned would still add one for a nonzero sign.
  // ChangeStat therefore belongs only on rows of the three words above.
  return {};
}

std::string ChangeSkinKey(std::string_view skinName) { return "dialogue_character_changeSkin_" + std::string(skinName); }
std::string UnlockSkinKey(std::string_view skinName) { return "dialogue_character_unlockSkin_" + std::string(skinName); }
std::string DiaryKey(std::string_view keyPart) { return "character_dairy_" + std::string(keyPart); }
std::string WaitingIdOf(std::string_view name) { return "waiting_" + std::string(name); }
std::string WaitingMessageKey(std::string_view waitingId) { return "dialogue_" + std::string(waitingId); }

std::vector<std::string> KeysOfEffectLine(const SingleCommand& line) {
  const EffectWord* word = FindEffectWord(line.mainCommand.command);
  // An unknown word and a word that shows no pop-up look the same to the caller: an empty list.
  if (!word || !word->keys) return {};
  return word->keys(line.mainCommand);
}

namespace effect_keys {

std::vector<std::string> ChangeResource(const SubCommand& line) {
  const std::vector<std::string>& p = line.parameters;
  std::vector<std::string> keys;
  // "gold" with "-5" gives "dialogue_resource_gold_reduce". The id is not compared with the known
  // resources here; any text that is not empty makes a key.
  if (p.size() == 2 && !p[0].empty()) AddSigned(keys, ResourceKeys(p[0]), SignOf(p[1]));
  return keys;
}

std::vector<std::string> FillEnergyPercent(const SubCommand& line) {
  std::vector<std::string> keys;
  // The word names no resource, so the energy id is filled in; only the percentage's sign matters.
  if (line.parameters.size() == 1) AddSigned(keys, ResourceKeys(GameConstant::RIdEnergy), SignOf(line.parameters[0]));
  return keys;
}

std::vector<std::string> ChangeStat(const SubCommand& line) {
  std::vector<std::string> keys;
  // The line's own word selects the key pair, which lets one function serve all three stat words.
  if (line.parameters.size() == 1) AddSigned(keys, StatKeys(line.command), SignOf(line.parameters[0]));
  return keys;
}

std::vector<std::string> ChangeSkin(const SubCommand& line) {
  // Only a skin's value name changes the skin and shows the pop-up.
  if (line.parameters.size() != 1 || !TryParseEnum<CharacterSkinId>(line.parameters[0])) return {};
  return {ChangeSkinKey(line.parameters[0])};
}

std::vector<std::string> UnlockSkin(const SubCommand& line) {
  // Shown only while the skin is not earned yet; the checker cannot know that, so it is listed.
  if (line.parameters.size() != 1 || !TryParseEnum<CharacterSkinId>(line.parameters[0])) return {};
  return {UnlockSkinKey(line.parameters[0])};
}

// The key is the same for every line, so the parameters are not looked at, not even their count.
std::vector<std::string> NewCharacter(const SubCommand&) { return {std::string(kNewCharacterKey)}; }
std::vector<std::string> UnlockScene(const SubCommand&) { return {std::string(kNewSceneUnlockKey)}; }

std::vector<std::string> AddCharacterDiary(const SubCommand& line) {
  if (line.parameters.size() != 1) return {};
  return {DiaryKey(line.parameters[0])};
}

std::vector<std::string> TakeClass(const SubCommand&) {
  std::vector<std::string> keys;
  // Which class is booked is game state, so all lessons are listed. The amounts in kClassLessons
  // are positive, so ChangeStat gives the increase key for each.
  for (std::string_view lesson : kClassLessons) AddKeysOfCell(keys, lesson);
  return keys;
}

std::vector<std::string> Wait(const SubCommand& line) {
  const std::vector<std::string>& p = line.parameters;
  if (p.size() != 5) return {};
  // The name "meal" becomes the waiting id "waiting_meal" and then the message key
  // "dialogue_waiting_meal".
  std::vector<std::string> keys{WaitingMessageKey(WaitingIdOf(p[0])), std::string(kWaitingFinishKey)};
  // The flag is compared as text, so "01" or "+1" does not count. With "1" the list has five keys,
  // since any of the three phases may be the one that ends the wait.
  if (p[4] == "1") keys.insert(keys.end(), kWaitingUntilKeys.begin(), kWaitingUntilKeys.end());
  return keys;
}

}  // namespace effect_keys

}  // namespace tumo
