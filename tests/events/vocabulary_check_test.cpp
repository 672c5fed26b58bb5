/*
 * Writes small event and dialogue tables as CSV into a scratch folder, runs the content checker
 * with the command-word checks over them and compares the fault texts with what the rows should
 * give. One helper does the writing, the run and the shortening of paths, so a test states only
 * its rows and faults. The last test goes around the files: it builds a small vocabulary and a set
 * of known ids by hand and checks one parsed cell directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content_checker.h"
#include "content/csv_reader.h"
#include "engine/core/log.h"
#include "engine/scratch_folder.h"
#include "events/command_vocabulary.h"
#include "events/vocabulary_check.h"

namespace {

// Runs the checker with the command-word checks over authored events and dialogues.
std::vector<std::string> CheckTables(const std::string& events, const std::string& dialogues) {
  engine::LogCapture quiet;
  ScratchFolder assets;
  assets.Write("tables/events.csv",
               "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,"
               "TriggerChance,Priority,Repeatable,IsAuto,LockByDefault\n" +
                   events);
  assets.Write("tables/dialogues.csv",
               "DialogueId,MustPickTriggerCount,Type,Condition,PreEffect,Effect,Choice1,Choice2,Choice3,Choice4,"
               "EffectC1,EffectC2,EffectC3,EffectC4\n" +
                   dialogues);
  // Products and mini-games get a heading and no rows, so no id of either kind is known in these
  // runs.
  assets.Write("tables/products.csv", "ProductId,ProductType,OrderPriorityInPanel,AvailableByDefault,OneTimeOnly\n");
  assets.Write("tables/minigames.csv", "MiniGameId,EnergyCost,RewardRange,UnlockedByDefault\n");
  tumo::ContentChecker checker;
  tumo::AddVocabularyChecks(checker);
  checker.Run(assets.Path());
  std::vector<std::string> faults;
  // Cutting off the scratch folder's path, slash included, leaves "tables/events.csv:3: ...",
  // which does not depend on where the folder lies. A text that starts otherwise is kept whole.
  const std::string root = assets.Path().string() + "/";
  for (const tumo::ContentFault& fault : checker.Faults()) {
    std::string text = fault.Text();
    if (text.starts_with(root)) text.erase(0, root.size());
    faults.push_back(text);
  }
  return faults;
}

TEST(VocabularyCheck, EveryConditionAndSourceFaultIsAnErrorWithFileAndLine) {
  const std::vector<std::string> faults = CheckTables(
      "ok,ms,s[Home]:so[tv],bookBattle,\"CharacterAtScene[School]|Check[IsWeekday&GameDayMoreThan[1]]\",0,IsWeekend,100,0,0,0,0\n"
      "a,ms,none,bookBattle,Dance,0,,100,0,0,0,0\n"
      "b,ms,none,bookBattle,GameDayMoreThan[1][2],0,,100,0,0,0,0\n"
      "c,ms,none,bookBattle,CharacterAtScene[Moon],0,,100,0,0,0,0\n"
      "d,ms,none,bookBattle,SceneObjectActive[Home],0,,100,0,0,0,0\n"
      "e,ms,fly,bookBattle,0,0,,100,0,0,0,0\n"
      "f,ms,none,bookBattle,0,0,Check[Jump],100,0,0,0,0\n"
      "g,ms,s[Mars],bookBattle,0,0,,100,0,0,0,0\n"
      "h,ms,none,bookBattle,GameDayMoreThan[x],0,,100,0,0,0,0\n"
      "i,ms,none,bookBattle,ResourceGreaterThan[coins][1],0,,100,0,0,0,0\n"
      "j,ms,s[Home]:at[tv],bookBattle,characterAtSceneSlot[Home]:slot[a][b],0,,100,0,0,0,0\n",
      "hi_0,0,N,IsWeekend|Jump,,,,,,,,,,\n");
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "tables/events.csv:3: error: TriggerCondition: unknown condition word 'Dance'",
                        "tables/events.csv:4: error: TriggerCondition: condition word 'GameDayMoreThan' takes 1 "
                        "parameters, not 2",
                        "tables/events.csv:5: error: TriggerCondition: 'Moon' in 'CharacterAtScene' is not a SceneId "
                        "value name",
                        "tables/events.csv:6: error: TriggerCondition: condition word 'SceneObjectActive' needs a sub "
                        "command",
                        "tables/events.csv:7: error: TriggerSource: unknown source word 'fly'",
                        "tables/events.csv:8: error: IsSpecial: unknown condition word 'Jump'",
                        "tables/events.csv:9: error: TriggerSource: 'Mars' in 's' is not a SceneId value name",
                        "tables/events.csv:10: error: TriggerCondition: parameter 'x' of 'GameDayMoreThan' is no "
                        "integer",
                        "tables/events.csv:11: error: TriggerCondition: resource 'coins' in 'ResourceGreaterThan' does "
                        "not exist",
                        "tables/events.csv:12: error: TriggerSource: unknown sub command 'at' of 's'",
                        "tables/events.csv:12: error: TriggerCondition: sub command of 'characterAtSceneSlot' takes 1 "
                        "parameters, not 2",
                        "tables/dialogues.csv:2: error: Condition: unknown condition word 'Jump'",
                    }));
}

TEST(VocabularyCheck, EmptyCellsAndNumbersForScenesPass) {
  EXPECT_TRUE(CheckTables("ok,ms,s[1],bookBattle,,0,,100,0,0,0,0\n"
                          "ok2,ms,oneCharacter,bookBattle,anyCharacterAtScene[3]&0,0,,100,0,0,0,0\n",
                          "hi_0,0,N,,,,,,,,,,,\n")
                  .empty());
  // Scenes 1 and 3 pass as numbers above, but 42 is a fault.
  EXPECT_EQ(CheckTables("bad,ms,s[42],bookBattle,,0,,100,0,0,0,0\n", "").size(), 1u);
}

TEST(VocabularyCheck, IdParametersMustNameARowOfTheirTable) {
  const tumo::CommandVocabulary words("effect", {{"dialogueN", {tumo::ParamKind::DialogueId}},
                                                  {"registerEvent", {tumo::ParamKind::EventId}},
                                                  {"openGame", {tumo::ParamKind::MiniGameId}},
                                                  {"openShop", {tumo::ParamKind::ProductId}, 1}});
  tumo::KnownIds ids;
  ids.dialogues = {"hi", "hi_0"};
  ids.events = {"walk"};
  ids.miniGames = {"Copy"};
  ids.products = {"kq_money_100"};
  std::vector<std::string> faults;
  engine::LogCapture quiet;
  tumo::MultipleCommand cell = tumo::CSVReader::ParseCommand(
      "dialogueN[hi]&dialogueN[bye]&registerEvent[walk]&registerEvent[run]&openGame[Fish]&openShop&openShop[x]", -1);
  // The callback runs once per fault, from left to right through the cell. Of the seven commands,
  // hi and walk are known ids and the bare openShop may leave its id out, so bye, run, Fish and x
  // remain as four faults.
  words.Check(cell, ids, [&](std::string message) { faults.push_back(std::move(message)); });
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "dialogue id 'bye' in 'dialogueN' is in no table",
                        "event id 'run' in 'registerEvent' is in no table",
                        "mini-game id 'Fish' in 'openGame' is in no table",
                        "product id 'x' in 'openShop' is in no table",
                    }));
}

}  // namespace
