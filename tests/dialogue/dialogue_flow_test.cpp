/*
 * Plays whole dialogues from table row to final effect. Popup picks a row by dialogue name, its
 * sentences and answers are looked up as localization terms, and taps carry the pop-up to a
 * choice. The fixture's hooks record analytics and effects in calls instead of running them, which
 * lets the tests check their order. Other tests cover messages shown without a row, the layouts
 * for different row types, and the dialogue system's own test mode.
 */
#include "dialogue/dialogue_fixture.h"

namespace {

using tumo::ChoiceUI;

class DialogueFlow : public DialogueFixture {
 protected:
  void SetUp() override {
    // Sentence terms are named after the row and numbered from 0; answer terms use the word inside
    // text[...].
    Term("dialogue_talk_0_0", "Hello, @bold[Tumo] here.");
    Term("dialogue_talk_0_1", "Shall we go?");
    Term("dialogue_choice_yes", "Yes");
    Term("dialogue_choice_no", "No");
    // By column, "pre" is the PreEffect and "after" the Effect of the row, while "paid" and "free"
    // belong to the first and second answers. Only the first answer has a price.
    Table("talk_0,0,N,,pre,after,text[yes]|icon[money][-50],text[no],,,paid,free,,\n");
  }
};

TEST_F(DialogueFlow, ARowShowsItsSentencesThenItsAnswersAndRunsThemInOrder) {
  // 80 covers the price of 50, so the first answer can be taken.
  system->SetResource("money", 80);
  // The name is given without a row number; the row talk_0 is found from it.
  dialogue->Popup("talk");
  ASSERT_TRUE(PopUp());
  EXPECT_TRUE(dialogue->IsInDialogue());
  EXPECT_EQ(dialogue->OpenLayout(), tumo::ObjectType::ChatPopUpScene);
  Frames(2);
  EXPECT_EQ(PopUp()->CurrentText(), "Hello, <b>Tumo</b> here.");
  TapUntilChoices();
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(PopUp()->CurrentText(), "Shall we go?");
  EXPECT_EQ(PopUp()->ShownChoices(), (std::vector<std::string>{"Yes<sprite name=money>-50", "No"}));
  TapNode(PopUp()->C1Obj);
  Frames(1);
  EXPECT_FALSE(dialogue->IsInDialogue());
  // The row's first effect runs before anything is chosen. After the choice come the analytics
  // call, the price as a resource change, the answer's own effect, and last the row's closing
  // effect. The final 0 in the analytics entry is the number of earlier showings.
  EXPECT_EQ(calls, (std::vector<std::string>{"effect pre ", "analytics talk_0 1 0", "line changeResource[money][-50]",
                                             "effect paid ", "effect after "}));
  EXPECT_EQ(dialogue->LastChoice(), ChoiceUI::Choice::C1);
  // A showing is counted under both the dialogue's name and the row's.
  EXPECT_EQ(system->GetDialogueTriggerCount("talk"), 1);
  EXPECT_EQ(system->GetDialogueTriggerCount("talk_0"), 1);
}

TEST_F(DialogueFlow, TheThirdShowingReportsTwoAndCountsThree) {
  for (int run = 0; run < 3; ++run) {
    dialogue->Popup("talk");
    TapUntilChoices();
    ASSERT_TRUE(PopUp());
    // The second answer has no price, so the loop does not depend on the player's money.
    TapNode(PopUp()->C2Obj);
    Frames(1);
  }
  // Three more calls follow the analytics one in each run, which puts it fourth from the end. It
  // carries the count from before this showing: 2 on the third run, stored as 3 afterwards.
  EXPECT_EQ(calls[calls.size() - 4], "analytics talk_0 2 2");
  EXPECT_EQ(system->GetDialogueTriggerCount("talk_0"), 3);
}

TEST_F(DialogueFlow, AnUnaffordableAnswerIsRefusedUntilAnotherIsTaken) {
  Term("dialogue_general_noMoney", "Not enough money.");
  // 40 is short of the price of 50.
  system->SetResource("money", 40);
  dialogue->Popup("talk");
  TapUntilChoices();
  TapNode(PopUp()->C1Obj);
  Frames(2);
  // The refusal takes the place of the sentence and hides the answers, but the dialogue stays
  // open.
  EXPECT_EQ(PopUp()->CurrentText(), "Not enough money.");
  EXPECT_TRUE(PopUp()->ShownChoices().empty());
  TapUntilChoices();
  EXPECT_EQ(PopUp()->CurrentText(), "Shall we go?");
  // After the refusal the last sentence returns whole, without being revealed again bit by bit.
  EXPECT_TRUE(PopUp()->Revealed());
  EXPECT_EQ(PopUp()->ShownChoices().size(), 2u);
  // Having exactly the price is enough, since 50 - 50 leaves 0.
  system->SetResource("money", 50);  // now exactly enough
  TapNode(PopUp()->C1Obj);
  Frames(1);
  EXPECT_FALSE(dialogue->IsInDialogue());
  EXPECT_EQ(dialogue->LastChoice(), ChoiceUI::Choice::C1);
}

TEST_F(DialogueFlow, ATapCompletesTheSentenceAndANewTapMovesOn) {
  dialogue->Popup("talk");
  Frames(2);
  // The first frame shows the words before the bold name and the name whole.
  EXPECT_EQ(PopUp()->Content->ShownText(), "Hello, Tumo");
  EXPECT_FALSE(PopUp()->Revealed());
  Tap();
  EXPECT_TRUE(PopUp()->Revealed());
  EXPECT_EQ(PopUp()->CurrentText(), "Hello, <b>Tumo</b> here.");
  // Once complete, the sentence waits for a tap; passing frames alone do not move on.
  Frames(5);
  EXPECT_EQ(PopUp()->CurrentText(), "Hello, <b>Tumo</b> here.");
  Tap();
  Frames(1);
  EXPECT_EQ(PopUp()->CurrentText(), "Shall we go?");
  EXPECT_FALSE(PopUp()->Revealed());
}

TEST_F(DialogueFlow, TwoMessagesAreShownOneAfterTheOther) {
  dialogue->ScenePopup(std::string("First"), "");
  // The second message is requested while the first is open, so it has to wait for it to close.
  dialogue->ScenePopup(std::string("Second"), "");
  Frames(2);
  EXPECT_EQ(PopUp()->CurrentText(), "First");
  // The first tap completes "First" and the next one closes it, which lets the second message
  // open.
  Tap();
  Frames(1);
  EXPECT_TRUE(PopUp()->Revealed());
  Tap();
  Frames(2);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(PopUp()->CurrentText(), "Second");
}

TEST_F(DialogueFlow, MessagesLeaveTheLastChoiceAlone) {
  // Cells missing at the end of a row read as empty, so this row has no effects and no answers.
  Table("quiet_0,0,N\n");
  Term("dialogue_quiet_0", "Nothing to answer.");
  // A leftover choice is planted to show that a row without answers resets it to None.
  dialogue->lastChoice = ChoiceUI::Choice::C3;
  dialogue->Popup("quiet");
  // No answers will appear here, so the helper stops once the pop-up has closed.
  TapUntilChoices();
  Tap();
  Frames(1);
  EXPECT_FALSE(dialogue->IsInDialogue());
  EXPECT_EQ(dialogue->LastChoice(), ChoiceUI::Choice::None);
  // Analytics reports 0 for a dialogue that ended without a choice.
  EXPECT_EQ(calls, (std::vector<std::string>{"analytics quiet_0 0 0"}));
  dialogue->ScenePopup(std::string("A message"), "");
  Tap();
  Tap();
  Frames(1);
  EXPECT_FALSE(dialogue->IsInDialogue());
  EXPECT_EQ(dialogue->LastChoice(), ChoiceUI::Choice::None);
}

TEST_F(DialogueFlow, ARowWithNoSentencesOnlyShowsItsAnswers) {
  // No term exists for mute_0, so there are no sentences and the answers appear without a tap.
  Table("mute_0,0,N,,,,text[yes],,,,,,,\n");
  dialogue->Popup("mute");
  Frames(3);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(PopUp()->ShownChoices(), (std::vector<std::string>{"Yes"}));
  TapNode(PopUp()->C1Obj);
  Frames(1);
  EXPECT_EQ(dialogue->LastChoice(), ChoiceUI::Choice::C1);
}

TEST_F(DialogueFlow, TheDialogueGateHoldsWhileThePopUpIsOpenAndNotWhileEffectsRun) {
  bool effectDone = false;
  Hooks().events.CommandToTriggerEffect = [&](const tumo::MultipleCommand& c, const std::string&) -> engine::Task {
    if (c.line.empty() || c.line[0].mainCommand.command != "after") return {};
    // The flag is passed as a parameter and not captured: a coroutine keeps its parameters, but
    // captures would be lost with the temporary lambda. The flag itself outlives the task because
    // it belongs to the test.
    return [](bool& done) -> engine::Task {
      co_await engine::Seconds{1};
      done = true;
    }(effectDone);
  };
  dialogue->Popup("talk");
  EXPECT_TRUE(Hooks().dialogue.IsInDialogue());
  TapUntilChoices();
  TapNode(PopUp()->C2Obj);
  Frames(1);
  // The gate opens as soon as the pop-up closes, although the closing effect still has its second
  // to wait.
  EXPECT_FALSE(Hooks().dialogue.IsInDialogue());
  EXPECT_FALSE(effectDone);
  // 70 frames reach past the one-second wait.
  Frames(70);
  EXPECT_TRUE(effectDone);
}

TEST_F(DialogueFlow, ACharacterRowShowsTheChildAsSpeaker) {
  system->GetCharacterData(0)->Name = "Momo";
  Table("kid_0,0,C\n");
  Term("dialogue_kid_0", "I am @source.");
  // The second argument names a different source, yet a row of type C shows the child as speaker,
  // and @source becomes the child's name in bold.
  dialogue->Popup("kid", "SomeLamp");
  Frames(2);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(dialogue->OpenLayout(), tumo::ObjectType::ChatPopUpSceneObject);
  EXPECT_EQ(PopUp()->SpeakerName(), "Momo");
  EXPECT_EQ(PopUp()->CurrentText(), "I am <b>Momo</b>.");
}

TEST_F(DialogueFlow, PhoneRowsShowOnThePhoneAndCloseOnATap) {
  Table("call_0,0,M,,,ring\n");
  Term("dialogue_call_0", "Call me back!");
  dialogue->Popup("call");
  Frames(2);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(dialogue->OpenLayout(), tumo::ObjectType::ChatPopUpMobile);
  Tap();
  Tap();
  Frames(1);
  EXPECT_FALSE(dialogue->IsInDialogue());
  // A phone row runs its effect but makes no analytics call, unlike the other rows here; its
  // showing is still counted.
  EXPECT_EQ(calls, (std::vector<std::string>{"effect ring "}));
  EXPECT_EQ(system->GetDialogueTriggerCount("call_0"), 1);
}

TEST_F(DialogueFlow, TheBattleNoticeTellsTheDaysLeft) {
  Term("dialogue_battle_rest_day", "@param1 days to the battle.");
  // A battle just booked lies 2 days ahead, and that number replaces @param1.
  system->BookBattle();
  dialogue->NoticeBattleDay();
  Frames(2);
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(PopUp()->CurrentText(), "2 days to the battle.");
}

}  // namespace

namespace {

// Kept apart from DialogueFlow so that its terms and table are not set up here.
class DialogueTestMode : public DialogueFixture {};

TEST_F(DialogueTestMode, TheTestDialogueStartsOnTheFirstFrame) {
  Table("probe_0,0,N\n");
  Term("dialogue_probe_0", "Testing.");
  // Setting the flag starts nothing by itself; the dialogue opens on the next frame, so the table
  // and term must be in place by then.
  dialogue->testDialogue = true;
  dialogue->testDialogueId = "probe";
  EXPECT_FALSE(dialogue->IsInDialogue());
  Frames(1);
  ASSERT_TRUE(PopUp());
  EXPECT_TRUE(logs.Contains("<color=green>Dialogue System: Running Dialogue(probe_0)</color>"));
}

TEST_F(DialogueTestMode, ListsOfTextsAreExpandedInPlaceAndLoggedFirst) {
  std::vector<std::string> texts{"@bold[A]", "plain"};
  dialogue->ReplaceSpecialCharacter(texts, "");
  EXPECT_EQ(texts, (std::vector<std::string>{"<b>A</b>", "plain"}));
  // The list now holds the expanded text, so finding the raw command in the log shows that it was
  // logged before the replacement.
  EXPECT_TRUE(logs.Contains("@bold[A]"));
}

}  // namespace
