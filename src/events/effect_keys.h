#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/command.h"

namespace tumo {

// The localization keys that effect words show their pop-ups with, shared by
// the effect runner and the content checker.
struct SignedKeys {
  std::string increase;  // shown with n for n above 0
  std::string decrease;  // shown with -n for n below 0
};

// "dialogue_resource_" + id + "_increase" and "..._reduce".
SignedKeys ResourceKeys(std::string_view resourceId);
// The keys of "characterChangeIq", "characterChangeLook" and "characterChangeBattlePoint"; empty for other words.
SignedKeys StatKeys(std::string_view word);
// "dialogue_character_changeSkin_" + the skin's value name.
std::string ChangeSkinKey(std::string_view skinName);
// "dialogue_character_unlockSkin_" + the skin's value name.
std::string UnlockSkinKey(std::string_view skinName);
// "character_dairy_" + the key part given to "AddCharacterDiary".
std::string DiaryKey(std::string_view keyPart);
// "waiting_" + the name given to "wait".
std::string WaitingIdOf(std::string_view name);
// The message line of a waiting event's log: "dialogue_" + its waiting id.
std::string WaitingMessageKey(std::string_view waitingId);

inline constexpr std::string_view kNewCharacterKey = "dialogue_new_character";
inline constexpr std::string_view kNewSceneUnlockKey = "dialogue_new_scene_unlock";
inline constexpr std::string_view kWaitingFinishKey = "waiting_finish";
// The end-phase lines of a waiting log whose wait ends with the next phase.
inline constexpr std::array<std::string_view, 3> kWaitingUntilKeys{"waiting_until_morning", "waiting_until_noon",
                                                                   "waiting_until_evening"};
// The effect that "takeClass" runs for booked class 1, 2 and 3.
inline constexpr std::array<std::string_view, 3> kClassLessons{"characterChangeLook[12]",
                                                               "characterChangeBattlePoint[14]",
                                                               "characterChangeIq[11]"};

// Every key that one line of an effect cell may show, whatever the game's state
// (both signs where the state decides): the keys function of its word's row,
// none for a word without one. "takeClass" gives those of every lesson. A
// "wait" line gives its log's keys, not those of its stored effect.
std::vector<std::string> KeysOfEffectLine(const SingleCommand& line);

// The keys of one word's line, for the `keys` of its row in EffectWords().
namespace effect_keys {
std::vector<std::string> ChangeResource(const SubCommand& line);
std::vector<std::string> FillEnergyPercent(const SubCommand& line);
// "characterChangeIq", "characterChangeLook" and "characterChangeBattlePoint" (StatKeys).
std::vector<std::string> ChangeStat(const SubCommand& line);
std::vector<std::string> ChangeSkin(const SubCommand& line);
std::vector<std::string> UnlockSkin(const SubCommand& line);
std::vector<std::string> NewCharacter(const SubCommand& line);
std::vector<std::string> UnlockScene(const SubCommand& line);
std::vector<std::string> AddCharacterDiary(const SubCommand& line);
std::vector<std::string> TakeClass(const SubCommand& line);
std::vector<std::string> Wait(const SubCommand& line);
}  // namespace effect_keys

}  // namespace tumo
