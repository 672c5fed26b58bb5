/*
 * Drives a running game through JSON commands and compares the answers with the game's own state
 * and its saved records. The fixture hands the game's commands to a Driver, and each test sends
 * them as text through Run. A refused command still gets an answer, with ok set to false, and must
 * leave the state unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_fixture.h"
#include "core/game_system.h"
#include "engine/app/driver.h"
#include "persistence/save_game_manager.h"

using namespace tumo;
using nlohmann::json;

namespace {

class StateCommands : public GameFixture {
 protected:
  // The base fixture is built first, so the game exists when the driver takes its engine; the
  // commands can be added only once the driver is there.
  StateCommands() : driver(game->Engine()) { game->AddDriverCommands(driver); }

  // Execute has to return true for refused commands as well, so a test must look at ok in the
  // answer to learn whether the command worked.
  json Run(const json& command) {
    json answer;
    EXPECT_TRUE(driver.Execute(command.dump(), answer));
    return answer;
  }

  engine::Driver driver;
};

TEST_F(StateCommands, StateShowsAFreshSave) {
  const json state = Run({{"cmd", "state"}});
  ASSERT_TRUE(state["ok"].get<bool>()) << state.dump();
  EXPECT_EQ(state["phase"], "None");
  EXPECT_EQ(state["gameDay"], 1);
  // The answer lists money and gold at 0 and with the largest int as their maximum, while the
  // player record below holds an entry for energy only.
  EXPECT_EQ(state["resources"], json({{"money", 0}, {"energy", 30}, {"gold", 0}}));
  EXPECT_EQ(state["maxResources"], json({{"money", 2147483647}, {"energy", 100}, {"gold", 2147483647}}));
  const json& player = state["player"];
  EXPECT_EQ(player["Resources"], json({{"energy", 30}}));
  EXPECT_EQ(player["MaxResources"], json({{"energy", 100}}));
  EXPECT_EQ(player["GameDay"], 1);
  EXPECT_EQ(player["BattleGameDay"], -1);
  EXPECT_EQ(player["ClassChoice"], -1);
  EXPECT_EQ(player["PlayerName"], "Parent");
  ASSERT_EQ(player["Characters"].size(), 1u);
  const json& child = player["Characters"][0];
  EXPECT_EQ(child["sceneObjectId"], "Character_0");
  EXPECT_EQ(child["CurrentSceneId"], static_cast<int>(SceneId::School));
  EXPECT_EQ(child["CurrentSkinId"], static_cast<int>(CharacterSkinId::TumoNormal));
  EXPECT_EQ(child["Happiness"], 3);
  EXPECT_EQ(child["Score"], 3);
  EXPECT_EQ(child["DiaryDatas"].size(), 2u);
  // Exactly the record as saved.
  EXPECT_EQ(player, json::parse(*Records().Load("PlayerData")));
}

TEST_F(StateCommands, PhaseSetsAndForceNextMoves) {
  // A moment other than 0 is put in first, so that the reset by the phase command can be seen.
  system->playerData.PhaseBeganAt = Now();
  json answer = Run({{"cmd", "phase"}, {"set", "EveningEnd"}});
  ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::EveningEnd);
  EXPECT_EQ(system->playerData.PhaseBeganAt, 0) << "a phase set by hand began long ago: only the clock holds it";
  EXPECT_EQ(system->GetGameDay(), 1) << "setting the phase has no side effect";
  // The new phase lives in memory only; the command does not write the save.
  EXPECT_NE(Saves().LoadPlayerData().CurrentGameTime, GameTime::EveningEnd);

  // Unlike setting a phase, moving on from EveningEnd runs the change of day, so day 1 becomes day
  // 2.
  answer = Run({{"cmd", "forceNext"}});
  EXPECT_EQ(answer["phase"], "MorningStart");
  EXPECT_EQ(Run({{"cmd", "state"}})["gameDay"], 2);

  struct Case {
    json command;
  } bad[] = {
      {{{"cmd", "phase"}}},
      {{{"cmd", "phase"}, {"set", "evening"}}},
      {{{"cmd", "phase"}, {"set", 16}}},
  };
  // No name, a name that is not an exact phase, and a number in place of a name are refused alike.
  for (const auto& c : bad) {
    answer = Run(c.command);
    EXPECT_FALSE(answer["ok"].get<bool>()) << c.command.dump();
    EXPECT_TRUE(answer.contains("error"));
  }
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::MorningStart);
}

TEST_F(StateCommands, PauseAndResumeSave) {
  Saves().OnCleanSave();
  ASSERT_TRUE(Run({{"cmd", "pause"}})["ok"].get<bool>());
  EXPECT_TRUE(game->Engine().Paused());
  EXPECT_TRUE(Records().Has("PlayerData"));
  EXPECT_TRUE(logs.Contains("Running OnApplicationPause"));
  // Called again between the two commands, so that the record checked at the end speaks for the
  // resume and not for the save made by the pause.
  Saves().OnCleanSave();
  ASSERT_TRUE(Run({{"cmd", "resume"}})["ok"].get<bool>());
  EXPECT_FALSE(game->Engine().Paused());
  EXPECT_TRUE(Records().Has("EventExtraDatas"));
}

// The index must be checked at its full width before it is narrowed. -4294967296 would also wrap
// to 0, and the largest unsigned 64-bit value to -1.
TEST_F(StateCommands, ACharacterIndexBeyondTheIntRangeOpensNoScreen) {
  // 2^32 and 2^32 + 1 would wrap round to children 0 and 1.
  for (const json& index : {json(4294967296LL), json(4294967297LL), json(-4294967296LL), json(18446744073709551615ULL)}) {
    const json answer = Run({{"cmd", "status"}, {"open", index}});
    EXPECT_EQ(answer["ok"], false) << index << ": " << answer.dump();
  }
  EXPECT_EQ(Run({{"cmd", "status"}})["open"], false);
}

}  // namespace
