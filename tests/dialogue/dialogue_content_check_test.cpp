/*
 * Runs the table builder with the dialogue answer check attached and expects non-fatal faults for
 * an unknown answer word and a wrong parameter count.
 */
#include "dialogue/dialogue_content_check.h"

#include <gtest/gtest.h>

#include "content/csv_table.h"

namespace {

TEST(DialogueChoiceCheck, FlagsAnswerWordsThatShowNothingAndWrongCounts) {
  std::vector<tumo::ContentFault> faults;
  tumo::TableBuilder builder("tables/dialogues.csv", &faults);
  builder.AddCellCheck(tumo::DialogueChoiceCheck());
  // The good row mixes "text" and "Text", so case is ignored, and its unknown word "smile" sits in
  // EffectC1, which is not an answer column.
  builder.BuildDialogues(tumo::CSVTable::FromText(
      "DialogueId,MustPickTriggerCount,Type,Condition,PreEffect,Effect,Choice1,Choice2,Choice3,Choice4,"
      "EffectC1,EffectC2,EffectC3,EffectC4\n"
      "good_0,0,N,,,,text[a]|icon[money][-5],Text[b]|iconpercent[energy][10],,,smile[x],,,\n"
      "bad_0,0,N,,,,dialogue_choice[a],icon[money],,,,,,\n"));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].line, 3);
  EXPECT_FALSE(faults[0].fatal);
  EXPECT_NE(faults[0].message.find("Choice1: \"dialogue_choice\" is no answer word"), std::string::npos);
  EXPECT_NE(faults[1].message.find("Choice2: icon command should have 2 parameters"), std::string::npos);
}

}  // namespace
