#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/chat_records.h"
#include "dialogue/choice_ui.h"
#include "engine/task/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "widgets/canvas_ui.h"

namespace tumo {

class ProfileImage;
struct CharacterPresistentData;

// The speech-bubble panel in which dialogues and one-line messages are shown:
// the speaker's portrait and name, the sentence revealed letter by letter, a
// "more" indicator and up to four answer buttons. PopUp shows a list of
// sentences, waits for the player between them, offers the answers, refuses
// those the player cannot pay for, and leaves the answer in choiceUI.
class ChatPopUp : public CanvasUI {
 public:
  // The three drawn layouts: over the scene, on a scene object, on the phone.
  enum class Layout { Scene, SceneObject, Mobile };

  explicit ChatPopUp(Layout layout);

  Layout GetLayout() const { return layout_; }

  engine::Task PopUp(std::vector<ChatContent> chatContent, std::optional<ChatChoice> C1 = std::nullopt,
                     std::optional<ChatChoice> C2 = std::nullopt, std::optional<ChatChoice> C3 = std::nullopt,
                     std::optional<ChatChoice> C4 = std::nullopt, std::string soid = "");
  // Reveals one sentence at `speed` characters a second (0 or less: at once).
  engine::Task PopContent(engine::Label* ui, ChatContent content, float speed, bool waitForClick);
  // Sets the sentence in the chat's text box, the bubble grown to hold it whole.
  void ShowSentence(const std::string& text);
  // Shows the button when the choice has text; true when the button is hidden.
  bool PopChoice(engine::Button* obj, engine::Label* ui, const ChatChoice* choice);
  void HideChoice();
  // Waits for a new tap anywhere.
  engine::Task WaitForClick();
  // Waits for an answer button.
  engine::Task WaitForChoice();

  // What the Driver reports: the whole current sentence, whether it shows
  // whole, and the texts of the shown answer buttons in order.
  const std::string& CurrentText() const { return currentText_; }
  bool Revealed() const { return revealed_; }
  // The talker name while its plate shows, else empty.
  std::string SpeakerName() const;
  std::vector<std::string> ShownChoices() const;

  void Update() override;

  ProfileImage* ChatImage = nullptr;
  engine::Label* TalkerName = nullptr;
  engine::Label* Content = nullptr;
  engine::Button* C1Obj = nullptr;
  engine::Button* C2Obj = nullptr;
  engine::Button* C3Obj = nullptr;
  engine::Button* C4Obj = nullptr;
  engine::Label* C1Text = nullptr;
  engine::Label* C2Text = nullptr;
  engine::Label* C3Text = nullptr;
  engine::Label* C4Text = nullptr;
  ChoiceUI* choiceUI = nullptr;
  engine::Image* NextImage = nullptr;
  // Set by a tap: the sentence being revealed appears whole.
  bool skip = false;

 protected:
  void OnOpen() override { HideChoice(); }

 private:
  // Builds the widget tree of the layout.
  void Build();
  void BuildScene();
  void BuildSceneObject();
  void BuildMobile();
  // The four answer buttons, stacked from `top` with `step` between them.
  void BuildAnswers(engine::UiNode* parent, engine::Rect first, float step, int fontSize);
  // Puts the shown answers in the lowest slots, in order, so they sit by the bubble.
  void ArrangeAnswers();
  // Notes the bubble's place and the nodes that keep to its top edge, as built;
  // a bubble over the scene grows upwards, one on the phone downwards.
  void KeepBubbleHome(engine::UiNode* bubble, std::vector<engine::UiNode*> riders, bool growsUp);
  // The speaker's name plate shows only when there is a name.
  void ShowTalkerName(const std::string& name);

  // The steps of PopUp.
  // Blanks the sentence and the answers before the pop-up shows.
  void ClearTexts();
  // The portrait and name of the character or object soid; the character, when soid is one.
  const CharacterPresistentData* ShowSpeaker(const std::string& soid);
  // Reveals the sentences in turn, the character's face following each sentence's emotion.
  engine::Task PopSentences(const std::vector<ChatContent>& chatContent, const CharacterPresistentData* character);
  // Offers the answers until one is taken that the player can pay for.
  engine::Task OfferChoices(std::array<const ChatChoice*, 4> choices, const ChatContent* last);
  static bool CannotPay(const ChatChoice* picked);
  // Says why the answer cannot be paid for, then shows the last sentence again.
  engine::Task RefuseChoice(const ChatChoice& picked, const ChatContent* last);

  std::array<engine::Button*, 4> Buttons() const { return {C1Obj, C2Obj, C3Obj, C4Obj}; }
  std::array<engine::Label*, 4> ButtonTexts() const { return {C1Text, C2Text, C3Text, C4Text}; }

  Layout layout_;
  engine::UiNode* namePlate_ = nullptr;
  engine::Vec2 nextImageHome_{};
  // The bubble as built, and how much taller it is now for the sentence it holds.
  engine::UiNode* bubble_ = nullptr;
  engine::Vec2 bubbleHome_{};
  engine::Vec2 bubbleSize_{};
  engine::Vec2 nextImageRest_{};
  float contentHeight_ = 0;
  bool growsUp_ = true;
  float growth_ = 0;
  std::vector<std::pair<engine::UiNode*, engine::Vec2>> riders_;
  engine::Vec2 firstAnswerSlot_{};
  float answerStep_ = 0;
  std::string currentText_;
  bool revealed_ = false;
};

}  // namespace tumo
