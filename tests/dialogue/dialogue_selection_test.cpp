/*
 * Covers the steps from a dialogue's base id to what a pop-up shows: picking a variant row,
 * collecting its sentences, reading their emotion and turning choice cells into text and price.
 * Picking depends on two separate counts, one for the base id, which decides whose turn it is, and
 * one for each variant, which tells seen from unseen. SelectVariant does not raise either, so the
 * tests call CountDialogue themselves. Rows and terms come from the fixture, and conditions are
 * answered by hooks the tests replace.
 */
#include <set>

#include "dialogue/dialogue_fixture.h"

namespace {

using tumo::ChatChoice;
using tumo::CharacterEmotionId;

// Selection is random, so a single draw proves little; the tests compare the whole set of variants
// that turn up.
class DialogueSelection : public DialogueFixture {
 protected:
  // The variants chosen over many draws.
  std::set<std::string> Draws(const std::string& base, int n = 60) {
    // A draw that finds nothing adds nothing. With three equally likely variants the chance that
    // 60 draws miss one is about 1 in 10 billion, so the exact comparison is stable.
    std::set<std::string> seen;
    for (int i = 0; i < n; ++i)
      if (auto v = dialogue->SelectVariant(base, "")) seen.insert(*v);
    return seen;
  }
};

// The search counts up from b_0 and ends at the first gap: b_2 is absent, so b_3 is never offered.
TEST_F(DialogueSelection, VariantsMustBeContiguousFromZero) {
  Table("b_0,0,N\nb_1,0,N\nb_3,0,N\n");
  EXPECT_EQ(Draws("b"), (std::set<std::string>{"b_0", "b_1"}));
}

// While b_1 is the only unseen variant it is the only one drawn; once all three have been seen,
// all are open again.
TEST_F(DialogueSelection, UnseenVariantsArePreferredThenAnyIsTaken) {
  Table("b_0,0,N\nb_1,0,N\nb_2,0,N\n");
  system->CountDialogue("b_0");
  system->CountDialogue("b_2");
  EXPECT_EQ(Draws("b"), (std::set<std::string>{"b_1"}));
  system->CountDialogue("b_1");
  EXPECT_EQ(Draws("b"), (std::set<std::string>{"b_0", "b_1", "b_2"}));
}

// The second column names the showing a row is reserved for, and 0 marks an ordinary row. With two
// showings counted the next is the third, so b_1 with its 3 wins alone. One showing later it is
// left out, although it was never counted as seen.
TEST_F(DialogueSelection, AMustPickRowWinsOnItsTurnOverUnseenVariants) {
  Table("b_0,0,N\nb_1,3,N\nb_2,0,N\n");
  system->CountDialogue("b");
  system->CountDialogue("b");  // T = 2: the third showing
  EXPECT_EQ(Draws("b", 10), (std::set<std::string>{"b_1"}));
  EXPECT_TRUE(logs.Contains("Must: 3"));
  system->CountDialogue("b");  // T = 3: never again
  EXPECT_EQ(Draws("b"), (std::set<std::string>{"b_0", "b_2"}));
}

// On the first showing b_0 is due. Its condition fails, and the result is empty even though b_1
// could have been shown: a reserved turn does not fall back to ordinary rows.
TEST_F(DialogueSelection, AMustPickRowWhoseConditionFailsIsNotReplaced) {
  Table("b_0,1,N,NeverTrue\nb_1,0,N\n");
  Hooks().events.CommandToTriggerCondition = [](const tumo::MultipleCommand& c, const std::string&, bool,
                                         tumo::CharacterPresistentData*) {
    // A row without a condition arrives as an empty command and has to pass, or ordinary rows
    // would be filtered out too.
    return c.line.empty() || c.line[0].mainCommand.command != "NeverTrue";
  };
  EXPECT_EQ(dialogue->SelectVariant("b", ""), std::nullopt);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Dialogue System: Does not match any dialogue after condition filter."), 1);
}

// Conditions are weighed before the pick falls back to seen variants. At first b_3 is unseen and
// allowed, so it comes alone; once it is seen, the unseen b_1 and b_2 are still barred and must
// not block b_0 and b_3.
TEST_F(DialogueSelection, WhenNoUnseenVariantsConditionHoldsASeenOneIsShown) {
  Table("b_0,0,N\nb_1,0,N,NeverTrue\nb_2,0,N,NeverTrue\nb_3,0,N\n");
  Hooks().events.CommandToTriggerCondition = [](const tumo::MultipleCommand& c, const std::string&, bool,
                                         tumo::CharacterPresistentData*) {
    return c.line.empty() || c.line[0].mainCommand.command != "NeverTrue";
  };
  system->CountDialogue("b_0");
  EXPECT_EQ(Draws("b"), (std::set<std::string>{"b_3"})) << "an unseen variant that may show still comes first";
  system->CountDialogue("b_3");
  EXPECT_EQ(Draws("b"), (std::set<std::string>{"b_0", "b_3"}));
  EXPECT_FALSE(logs.Contains("Dialogue System: Does not match any dialogue after condition filter."));
}

// With a count of 0 the first showing is due, while the rows wait for the second and the fifth.
// This ends before any condition is asked, with a log line of its own.
TEST_F(DialogueSelection, RowsThatAreAllMustPickForOtherTurnsMatchNothing) {
  Table("b_0,2,N\nb_1,5,N\n");
  EXPECT_EQ(dialogue->SelectVariant("b", ""), std::nullopt);
  EXPECT_TRUE(logs.Contains("Dialogue System: Equation does not match any dialogue with TriggerCount(0), DialogueId: [b]"));
}

TEST_F(DialogueSelection, TheConditionSeesTheCharacterOnTheSpeakersObject) {
  Table("b_0,0,N,HasChild\n");
  tumo::CharacterPresistentData* seen = nullptr;
  Hooks().events.CommandToTriggerCondition = [&](const tumo::MultipleCommand&, const std::string& eventId, bool fallback,
                                          tumo::CharacterPresistentData* data) {
    seen = data;
    // Passes only with an empty event id and the fallback flag set, so a pick of b_0 also proves
    // that these arguments reached the hook.
    return eventId.empty() && fallback;
  };
  EXPECT_EQ(dialogue->SelectVariant("b", "Character_0"), "b_0");
  // Compares addresses: the condition gets the game's own record of the child, not a copy.
  EXPECT_EQ(seen, system->GetCharacterData(0));
}

// ------------------------------------------------------------ sentences

TEST_F(DialogueSelection, AOneSentenceRowUsesItsBareKey) {
  // The key is dialogue_ followed by the row id. A lone sentence has no number after it, while
  // longer rows add _0, _1 and so on.
  Term("dialogue_one_0", "Only this.");
  const auto sentences = dialogue->GetContentByDialogueId("one_0");
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(sentences[0].key, "dialogue_one_0");
  EXPECT_EQ(sentences[0].content, "Only this.");
}

// As with variants, a gap ends the list: without a term for _2 the sentence at _3 is not read.
TEST_F(DialogueSelection, NumberedSentencesStopAtTheFirstMissingKey) {
  Term("dialogue_many_0_0", "First.");
  Term("dialogue_many_0_1", "Second.");
  Term("dialogue_many_0_3", "Never reached.");
  const auto sentences = dialogue->GetContentByDialogueId("many_0");
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[1].key, "dialogue_many_0_1");
  EXPECT_EQ(sentences[1].content, "Second.");
}

TEST_F(DialogueSelection, ARowWithNoTextHasNoSentences) {
  EXPECT_TRUE(dialogue->GetContentByDialogueId("silent_0").empty());
}

struct EmotionCase {
  const char* text;
  CharacterEmotionId emotion;
  const char* shown;
};

class DialogueEmotion : public DialogueFixture, public ::testing::WithParamInterface<EmotionCase> {};

// Tokens are removed wherever they stand, whether or not they name a known emotion. In the second
// case Sad comes first and wins over the later Joy, and both tokens vanish from the text.
TEST_P(DialogueEmotion, TheFirstTokenSetsTheEmotionAndEveryTokenGoes) {
  const tumo::ChatContent c = dialogue->GenerateChatContent({"k", GetParam().text}, "");
  EXPECT_EQ(c.key, "k");
  EXPECT_EQ(c.emotion, GetParam().emotion);
  EXPECT_EQ(c.content, GetParam().shown);
}

// Emotion names are matched exactly: sad in lower case gives None, just like the unknown Grumpy.
INSTANTIATE_TEST_SUITE_P(Tokens, DialogueEmotion,
                         ::testing::Values(EmotionCase{"Hello.", CharacterEmotionId::None, "Hello."},
                                           EmotionCase{"@emotion[Sad]Oh no@emotion[Joy]!", CharacterEmotionId::Sad, "Oh no!"},
                                           EmotionCase{"@emotion[Grumpy]Hm.", CharacterEmotionId::None, "Hm."},
                                           EmotionCase{"@emotion[sad]lower case", CharacterEmotionId::None, "lower case"}));

// ------------------------------------------------------------ choices

struct ChoiceCase {
  const char* cell;
  // The energy held when the choice is built, from which iconpercent works out its share.
  int energy;
  const char* content;
  const char* rid;
  // Signed, with a minus for what the player pays. The lowest int is written as -2147483647 - 1 in
  // the cases because 2147483648 does not fit an int before the minus is applied.
  int cost;
};

class DialogueChoice : public DialogueFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DialogueChoice, BuildsTextIconAndPrice) {
  Term("dialogue_choice_buy", "Buy it");
  system->SetResource("energy", GetParam().energy);
  const ChatChoice c =
      dialogue->GenerateChatChoice(tumo::CSVReader::ParseCommand(GetParam().cell), tumo::CSVReader::ParseCommand("eat"), "");
  EXPECT_EQ(c.content, GetParam().content) << GetParam().cell;
  EXPECT_EQ(c.rid, GetParam().rid);
  EXPECT_EQ(c.cost, GetParam().cost);
  // The effect comes from its own cell and is kept even when the choice cell is malformed.
  ASSERT_EQ(c.Effect.line.size(), 1u);
  EXPECT_EQ(c.Effect.line[0].mainCommand.command, "eat");
}

// Command names ignore case, as TEXT shows. An amount of 0 keeps the resource but prints no
// number, while an amount that is no number also loses the resource and leaves just the icon.
// Parts with the wrong number of parameters and unknown commands add nothing to the text.
INSTANTIATE_TEST_SUITE_P(
    Cells, DialogueChoice,
    ::testing::Values(ChoiceCase{"text[buy]", 0, "Buy it", "", 0},
                      ChoiceCase{"TEXT[buy]|icon[money][-10]", 0, "Buy it<sprite name=money>-10", "money", -10},
                      ChoiceCase{"icon[gold][5]", 0, "<sprite name=gold>5", "gold", 5},
                      ChoiceCase{"icon[money][0]", 0, "<sprite name=money>", "money", 0},
                      ChoiceCase{"icon[money][lots]", 0, "<sprite name=money>", "", 0},
                      // -15.5 and -14.5 round to the even neighbour.
                      ChoiceCase{"iconpercent[energy][-10]", 155, "<sprite name=energy>-16", "energy", -16},
                      ChoiceCase{"iconpercent[energy][-10]", 145, "<sprite name=energy>-14", "energy", -14},
                      ChoiceCase{"iconpercent[energy][-10]", 0, "<sprite name=energy>", "energy", 0},
                      // A share beyond the whole amounts costs the nearest one, with its sign.
                      ChoiceCase{"iconpercent[energy][1000]", 2000000000, "<sprite name=energy>2147483647", "energy",
                                 2147483647},
                      ChoiceCase{"iconpercent[energy][-1000]", 2000000000, "<sprite name=energy>-2147483648",
                                 "energy", -2147483647 - 1},
                      ChoiceCase{"text[buy][twice]|icon[money]|smile[x]", 0, "", "", 0}));

// One bad part does not stop the line, so each of the three gives its own warning.
TEST_F(DialogueSelection, MalformedChoiceLinesWarn) {
  dialogue->GenerateChatChoice(tumo::CSVReader::ParseCommand("text[a][b]|icon[money]|iconpercent[x]"), {}, "");
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "text command should have 1 parameters"), 1);
  // Two are expected because iconpercent[x] warns with the same wording as icon[money].
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "icon command should have 2 parameters"), 2);
}

// The same cell reads differently here than through GenerateChatChoice, which prints the amount
// right after the icon and does handle iconpercent. Code that compares or reuses these texts must
// not mix the two.
TEST_F(DialogueSelection, RichTextOfACellPutsABlankBeforeTheAmountAndKnowsNoPercent) {
  Term("dialogue_choice_buy", "Buy it");
  EXPECT_EQ(dialogue->CommandToRichText(tumo::CSVReader::ParseCommand("text[buy]|icon[money][-10]|iconpercent[energy][5]")),
            "Buy it<sprite name=money> -10");
}

}  // namespace
