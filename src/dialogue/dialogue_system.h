#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/dialogue_data.h"
#include "core/hook_registration.h"
#include "dialogue/chat_records.h"
#include "dialogue/choice_ui.h"
#include "engine/task/task.h"
#include "engine/ui/canvas.h"

namespace tumo {

class ChatPopUp;
struct GameHooks;
class GameServices;
struct DialogueHooks;

// Turns a dialogue request into a variant row of the dialogue table, builds
// its sentences and answers, shows them in a chat pop-up and carries out what
// follows: the pre-effect, the answer's price and effect, the row's effect,
// the analytics report and the counts. Also shows one-line game messages.
// Only one chat pop-up is open at a time; every flow waits for the open one.
// It is the screen layer under which the pop-ups are placed.
class DialogueSystem : public engine::Canvas {
 public:
  explicit DialogueSystem(GameServices& game);
  ~DialogueSystem() override;

  // The running game's instance, or null.
  static DialogueSystem* ins();

  // --- Selection and content ---
  // The first row whose id is exactly DialogueId, or null.
  const SingleDialogue* FindDialogue(const std::string& DialogueId) const;
  // Chooses the variant of base id B that Popup would show, or nothing (after its warning).
  std::optional<std::string> SelectVariant(const std::string& B, const std::string& soid);
  std::vector<SentenceContent> GetContentByDialogueId(const std::string& dialogueId);
  ChatContent GenerateChatContent(const SentenceContent& origin, const std::string& soid);
  std::vector<ChatContent> GenerateChatContents(const std::vector<SentenceContent>& Contents, const std::string& soid);
  ChatChoice GenerateChatChoice(const MultipleCommand& command, const MultipleCommand& effect, const std::string& soid);
  // The display text of a choice cell, without price or effect.
  std::string CommandToRichText(const MultipleCommand& command);
  // Expands the markup of each text in place, logging each first.
  void ReplaceSpecialCharacter(std::vector<std::string>& Contents, const std::string& soid);

  // --- Flows (sequences) ---
  engine::Task Popup(std::string DialogueId, std::string soid = "");
  engine::Task ScenePopup(SingleDialogue dialogue, std::string soid);
  engine::Task SceneObjectPopup(SingleDialogue dialogue, std::string soid);
  engine::Task MobilePopup(SingleDialogue dialogue, std::string soid);
  engine::Task NonScenePopup(SingleDialogue dialogue, std::string soid);
  // Shows finished text as a one-sentence message and waits for a tap.
  engine::Task ScenePopup(std::string Content, std::string soid = "");
  // Starts ScenePopup(Content, soid) without waiting: a developer aid.
  void TestPopup(const std::string& Content, const std::string& soid = "");
  engine::Task ChoiceEffect(ChatChoice choice, std::string soid);
  // Tells how many days remain until the battle day.
  engine::Task NoticeBattleDay();

  bool IsInDialogue() const { return popUpInst_ != nullptr; }
  ChoiceUI::Choice LastChoice() const { return lastChoice; }
  // The open pop-up and the layout it was taken as (the Driver's "popup").
  ChatPopUp* OpenPopUp() const { return popUpInst_; }
  ObjectType OpenLayout() const { return openLayout_; }

  // The dialogue table (loaded from the assets by the game; tests set their own).
  DialogueData dialogues;
  ChoiceUI::Choice lastChoice = ChoiceUI::Choice::None;
  // The test mode: on the first frame, Popup(testDialogueId) with no speaker.
  bool testDialogue = false;
  std::string testDialogueId;

 protected:
  void Start() override;

 private:
  // The row flow shared by N, O and C rows.
  engine::Task RowPopup(SingleDialogue dialogue, std::string soid, ObjectType layout, std::string speaker);
  engine::Task WaitForNoPopUp();
  ChatPopUp* TakePopUp(ObjectType layout);
  void ReturnPopUp();
  engine::Task RunEffect(const MultipleCommand& commands, const std::string& soid);
  bool ConditionMet(const MultipleCommand& condition, const std::string& soid);

  GameHooks& hooks_;
  ChatPopUp* popUpInst_ = nullptr;
  ObjectType openLayout_ = ObjectType::None;
  // The hooks the game connected for it; last, so they are emptied before the rest of the system goes.
  HookRegistration registration_;
};

}  // namespace tumo
