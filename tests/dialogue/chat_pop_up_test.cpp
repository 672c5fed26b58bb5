/*
 * Plays sentences and answers on a real pop-up, moved along by simulated frames and taps. PopUp
 * returns a task that runs on between frames: it shows the sentences one by one, brings out the
 * answers with the last, and ends when an answer is accepted or, with no answers, on a tap. The
 * tests look at the text, the visible buttons, the portrait and the choice kept in ChoiceUI, and
 * also at prices, at speakers that cannot be resolved and at the scene lock held while the pop-up
 * shows.
 */
#include "characters/profile_image.h"
#include "dialogue/dialogue_fixture.h"
#include "widgets/object_pool.h"

namespace {

using tumo::ChatChoice;
using tumo::ChatContent;
using tumo::ChatPopUp;
using tumo::ChoiceUI;

// A pop-up taken from the pool and driven directly.
class ChatPopUpTest : public DialogueFixture {
 protected:
  void SetUp() override {
    popUp = tumo::ObjectPool::ins()->GetInstanceAs<ChatPopUp>(tumo::ObjectType::ChatPopUpSceneObject, dialogue);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use popUp
    // without checking it.
    ASSERT_TRUE(popUp);
  }
  // A negative cost is something to pay and a positive one something to gain; the defaults give an
  // answer with no price.
  static ChatChoice Choice(std::string text, std::string rid = "", int cost = 0) {
    ChatChoice c;
    c.content = std::move(text);
    c.rid = std::move(rid);
    c.cost = cost;
    return c;
  }
  ChatPopUp* popUp = nullptr;
};

// Thirty frames are enough for each short sentence to be fully shown, so one tap is enough to move
// on. The answer comes with the third sentence, without another tap, and the task stays open until
// it is chosen.
TEST_F(ChatPopUpTest, ThreeSentencesWaitForATapBetweenThemThenShowTheAnswersAtOnce) {
  const std::vector<ChatContent> sentences{{"a", "One."}, {"b", "Two."}, {"c", "Three."}};
  engine::Task run = popUp->PopUp(sentences, Choice("Go"));
  Frames(30);  // "One." shows whole and waits
  EXPECT_EQ(popUp->CurrentText(), "One.");
  EXPECT_TRUE(popUp->Revealed());
  Tap();
  Frames(30);
  EXPECT_EQ(popUp->CurrentText(), "Two.");
  EXPECT_TRUE(popUp->ShownChoices().empty());
  Tap();
  Frames(30);
  EXPECT_EQ(popUp->CurrentText(), "Three.");
  EXPECT_EQ(popUp->ShownChoices(), (std::vector<std::string>{"Go"}));
  // A lone answer takes the lowest slot, next to the bubble.
  EXPECT_EQ(popUp->C1Obj->LocalPosition(), popUp->C4Obj->LocalPosition());
  EXPECT_FALSE(run.Done());
  TapNode(popUp->C1Obj);
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(popUp->choiceUI->choice, ChoiceUI::Choice::C1);
  EXPECT_TRUE(logs.Contains("Choice: C1"));
}

// With neither a sentence nor a usable answer the task must still wait for the player, and it then
// ends with the choice None.
TEST_F(ChatPopUpTest, AnEmptyListWithNoActiveAnswerOnlyWaitsForATap) {
  engine::Task run = popUp->PopUp({}, Choice(""));
  Frames(10);
  EXPECT_FALSE(run.Done());
  EXPECT_TRUE(popUp->ShownChoices().empty());
  Tap();
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(popUp->choiceUI->choice, ChoiceUI::Choice::None);
}

// PopChoice returns true when the button stays hidden, both for a missing choice and for one with
// empty text, and false when it is shown.
TEST_F(ChatPopUpTest, AButtonWithEmptyTextStaysHidden) {
  EXPECT_TRUE(popUp->PopChoice(popUp->C2Obj, popUp->C2Text, nullptr));
  const ChatChoice empty = Choice("");
  EXPECT_TRUE(popUp->PopChoice(popUp->C3Obj, popUp->C3Text, &empty));
  const ChatChoice yes = Choice("Yes");
  EXPECT_FALSE(popUp->PopChoice(popUp->C1Obj, popUp->C1Text, &yes));
  EXPECT_EQ(popUp->ShownChoices(), (std::vector<std::string>{"Yes"}));
}

TEST_F(ChatPopUpTest, APositivePriceIsNeverRefused) {
  // With no money at all, a price of -30 could not be met, but +30 is a gain, so the answer is
  // accepted at once.
  system->SetResource("money", 0);
  engine::Task run = popUp->PopUp({{"", "Take it?"}}, Choice("Earn", "money", 30));
  Tap();
  Frames(2);
  TapNode(popUp->C1Obj);
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(popUp->choiceUI->choice, ChoiceUI::Choice::C1);
}

// A resource the game does not know cannot be paid with, so the choice is refused and the task
// goes on. The refusal has no message of its own, hence the lookup of an empty key; a tap then
// leads back to the answers.
TEST_F(ChatPopUpTest, AnUnknownResourceIsRefusedWithAnEmptyMessage) {
  engine::Task run = popUp->PopUp({}, Choice("Pay", "beans", -1));
  Frames(2);
  TapNode(popUp->C1Obj);
  Frames(2);
  EXPECT_FALSE(run.Done());
  EXPECT_EQ(popUp->CurrentText(), "");
  EXPECT_TRUE(logs.Contains("Localization key[] has not been found."));
  Tap();
  Frames(2);
  // No sentence to show again: the answers come back.
  EXPECT_EQ(popUp->ShownChoices(), (std::vector<std::string>{"Pay"}));
}

TEST_F(ChatPopUpTest, ASpeakerThatIsNoCharacterNorIconLeavesNameAndPortraitAlone) {
  // A text put in beforehand shows whether the pop-up writes to the name: an unknown speaker must
  // neither replace nor clear it.
  popUp->TalkerName->text = "Earlier";
  engine::Task run = popUp->PopUp({{"", "Hi."}}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Nobody");
  Frames(2);
  EXPECT_EQ(popUp->TalkerName->text, "Earlier");
  EXPECT_FALSE(logs.Contains("(ProfileImage)"));
}

TEST_F(ChatPopUpTest, TheSpeakersPortraitTakesEachSentencesEmotionUntilAnotherIsGiven) {
  system->GetCharacterData(0)->Name = "<b>Bo</b>";
  const ChatContent sad = dialogue->GenerateChatContent({"", "@emotion[Sad]Oh."}, "Character_0");
  // This sentence has no emotion token, so the portrait should keep the sad mouth of the sentence
  // before.
  const ChatContent plain = dialogue->GenerateChatContent({"", "Well."}, "Character_0");
  engine::Task run =
      popUp->PopUp({sad, plain}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Character_0");
  Frames(2);
  // A typed name is shown as typed, never as markup.
  EXPECT_EQ(popUp->SpeakerName(), "&lt;b&gt;Bo&lt;/b&gt;");
  const engine::Image& skin = popUp->ChatImage->Part(tumo::BodyPart::Skin);
  const engine::Image& mouth = popUp->ChatImage->Part(tumo::BodyPart::Mouth);
  EXPECT_TRUE(popUp->ChatImage->ActiveSelf());
  ASSERT_TRUE(skin.sprite && mouth.sprite);
  EXPECT_EQ(skin.sprite->name, "TumoNormal");
  EXPECT_EQ(mouth.sprite->name, "SadMouth");
  // After just two frames one tap may go to finishing the sentence and the next to moving on, so
  // two are sent.
  Tap();
  Tap();
  Frames(2);
  EXPECT_EQ(popUp->CurrentText(), "Well.");
  EXPECT_EQ(mouth.sprite->name, "SadMouth");
}

TEST_F(ChatPopUpTest, ACharacterWithoutPortraitArtStillTalks) {
  system->GetCharacterData(0)->CurrentSkinId = tumo::CharacterSkinId::None;  // nothing is drawn for None
  engine::Task run = popUp->PopUp({{"", "Hi."}}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Character_0");
  Frames(2);
  EXPECT_FALSE(popUp->ChatImage->Part(tumo::BodyPart::Skin).ActiveSelf());
  Tap();
  Tap();
  EXPECT_TRUE(run.Done());
}

// Names must match in case too: c1 is not taken for C1 but sets the choice back to None with a
// warning, even though C4 was chosen before.
TEST_F(ChatPopUpTest, ChoiceUIParsesExactNamesAndResetsWhenShownOrHidden) {
  ChoiceUI* ui = popUp->choiceUI;
  ui->Choose("C4");
  EXPECT_EQ(ui->MyChoice(), ChoiceUI::Choice::C4);
  ui->Choose("c1");
  EXPECT_EQ(ui->MyChoice(), ChoiceUI::Choice::None);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Invalid Parse at Choice UI."), 1);
  ui->Choose("C2");
  // Going back to the pool hides the pop-up and must clear C2, or the next user of this instance
  // would start with an old choice.
  tumo::ObjectPool::ins()->SaveInPool(popUp);
  EXPECT_EQ(ui->MyChoice(), ChoiceUI::Choice::None);
}

TEST_F(ChatPopUpTest, ShowingThePopUpLocksTheSceneAndHidingItUnlocks) {
  // The lock of 1 comes from SetUp, which took the pop-up from the pool; putting it back must
  // release exactly that one.
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 1);
  tumo::ObjectPool::ins()->SaveInPool(popUp);
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, 0);
}

}  // namespace
