/*
 * Checks which text keys an effect cell can show on screen, without running the effect. Each cell
 * is parsed into command lines and the keys of those lines are joined and compared in order. Words
 * that show nothing, or whose arguments do not hold up, have to give an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/csv_reader.h"
#include "engine/core/log.h"
#include "events/effect_keys.h"

namespace {

// Parses a cell and joins the keys of its lines in line order, keeping duplicates. The capture
// takes in whatever is logged for the cells that are malformed on purpose.
std::vector<std::string> KeysOf(const std::string& cell) {
  engine::LogCapture quiet;
  std::vector<std::string> keys;
  for (const tumo::SingleCommand& line : tumo::CSVReader::ParseCommand(cell, -1).line)
    for (std::string& key : tumo::KeysOfEffectLine(line)) keys.push_back(std::move(key));
  return keys;
}

struct Case {
  const char* cell;
  std::vector<std::string> keys;
};

TEST(EffectKeys, EachWordFormsTheKeysItShows) {
  // The sign of an amount picks the ending: 30 gives increase and -2 gives reduce, while the
  // character words use Increase and Decrease. An effect nested in a wait adds no keys of its own,
  // so fillEnergyPercent[50] is absent there.
  const Case cases[] = {
      {"changeResource[money][30]", {"dialogue_resource_money_increase"}},
      {"changeResource[gold][-2]", {"dialogue_resource_gold_reduce"}},
      // No pop-up for 0, for an amount that does not parse, or for an empty resource.
      {"changeResource[money][0]", {}},
      {"changeResource[money][x]", {}},
      {"changeResource[][5]", {}},
      {"fillEnergyPercent[-50]", {"dialogue_resource_energy_reduce"}},
      {"characterChangeIq[3]", {"dialogue_general_childIqIncrease"}},
      {"characterChangeLook[-1]", {"dialogue_general_childLookDecrease"}},
      {"characterChangeBattlePoint[+4]", {"dialogue_general_childBattlePointIncrease"}},
      {"characterChangeHappy[2]", {}},
      {"characterChangeSkin[TumoNerd]", {"dialogue_character_changeSkin_TumoNerd"}},
      // The effect knows skins by value name only: a number changes nothing and shows nothing.
      {"characterChangeSkin[2]", {}},
      {"unlockSkin[TumoBacon]", {"dialogue_character_unlockSkin_TumoBacon"}},
      {"unlockSkin[Batman]", {}},
      {"addNewCharacter[TumoBun][Home][3][3]", {"dialogue_new_character"}},
      {"unlockScene[Park]", {"dialogue_new_scene_unlock"}},
      {"AddCharacterDiary[first_day]", {"character_dairy_first_day"}},
      // Any booked class may be taken: every lesson's increase.
      {"takeClass",
       {"dialogue_general_childLookIncrease", "dialogue_general_childBattlePointIncrease",
        "dialogue_general_childIqIncrease"}},
      {"wait[nap][60][s[Home]:so[bed]][fillEnergyPercent[50]][0]", {"dialogue_waiting_nap", "waiting_finish"}},
      {"wait[nap][60][s[Home]:so[bed]][0][1]",
       {"dialogue_waiting_nap", "waiting_finish", "waiting_until_morning", "waiting_until_noon",
        "waiting_until_evening"}},
      {"wait[nap][60][s[Home]:so[bed]][0]", {}},
      {"goScene[Park]&PlayAudio[tumo_info]&dialogueN[hi]", {}},
  };
  // The cell is printed on failure, since the rows share this one check.
  for (const Case& c : cases) EXPECT_EQ(KeysOf(c.cell), c.keys) << c.cell;
}

}  // namespace
