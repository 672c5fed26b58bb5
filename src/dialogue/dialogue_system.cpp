/*
 * Picks a variant of a dialogue, runs its effects around a pop-up and records that it was shown.
 * Popup chooses the row and sends it by type to a flow; each flow waits until no pop-up is open,
 * runs the pre-effect, borrows a pop-up from the pool, shows the text, returns the pop-up and then
 * runs the remaining effects. popUpInst_ is the gate shared by the flows, so just one pop-up is
 * open at a time. The trigger counts written after a run steer the next selection.
 */
#include "dialogue/dialogue_system.h"

#include <algorithm>
#include <regex>

#include "content/content_checker.h"
#include "content/equation_manager.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "dialogue/answer_words.h"
#include "dialogue/chat_pop_up.h"
#include "dialogue/dialogue_keys.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "localization/localization_manager.h"
#include "widgets/object_pool.h"

namespace tumo {

namespace {

using engine::Log;

std::string Markup(const std::string& text, const std::string& soid) {
  return LocalizationManager::ReplaceSpecialCharacter(text, soid);
}

// Adds every answer line of the cell; other words add nothing.
void BuildAnswer(const MultipleCommand& command, AnswerBuild& build) {
  for (const SingleCommand& line : command.line)
    if (const AnswerWord* word = FindAnswerWord(line.mainCommand.command)) word->run(line.mainCommand, build);
}

}  // namespace

DialogueSystem::DialogueSystem(GameServices& game) : Canvas("DialogueSystem"), hooks_(game.Hooks()) {
  // Above the scene's own layers and the HUD.
  sortOrder = 100;
  registration_ = game.Connect(*this);
  if (ObjectPool* pool = ObjectPool::ins()) {
    // The pool is given a factory for each layout; TakePopUp later asks for an instance by the
    // same ObjectType.
    pool->SetTemplate(ObjectType::ChatPopUpScene, [] { return std::make_unique<ChatPopUp>(ChatPopUp::Layout::Scene); });
    pool->SetTemplate(ObjectType::ChatPopUpSceneObject,
                      [] { return std::make_unique<ChatPopUp>(ChatPopUp::Layout::SceneObject); });
    pool->SetTemplate(ObjectType::ChatPopUpMobile, [] { return std::make_unique<ChatPopUp>(ChatPopUp::Layout::Mobile); });
  }
  // If the engine or the file is not there, the table stays as it was constructed, and the system
  // still starts.
  if (engine::Engine* engine = engine::Engine::Current())
    if (const std::optional<std::string> file = engine->Assets().Resolve(ContentChecker::kDialoguesAsset))
      dialogues = DialogueData::Load(*file);
}

DialogueSystem::~DialogueSystem() = default;

DialogueSystem* DialogueSystem::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetDialogueSystem() : nullptr;
}

void DialogueSystem::Start() {
  if (testDialogue) Popup(testDialogueId, "");
}

// ------------------------------------------------------------ selection and content

const SingleDialogue* DialogueSystem::FindDialogue(const std::string& DialogueId) const {
  for (const SingleDialogue& row : dialogues.datas)
    if (row.DialogueId == DialogueId) return &row;
  return nullptr;
}

bool DialogueSystem::ConditionMet(const MultipleCommand& condition, const std::string& soid) {
  // An empty cell (no lines, or the one empty line it parses to) counts as met.
  const bool empty = std::all_of(condition.line.begin(), condition.line.end(), [](const SingleCommand& line) {
    return line.mainCommand.command.empty() && line.mainCommand.parameters.empty() && line.subCommands.empty();
  });
  // Without a connected condition handler every condition counts as met.
  if (empty || !hooks_.events.CommandToTriggerCondition.Ready()) return true;
  GameSystem* system = GameSystem::ins();
  CharacterPresistentData* speaker = system && !soid.empty() ? system->GetCharacterData(soid) : nullptr;
  return hooks_.events.CommandToTriggerCondition(condition, "", true, speaker);
}

// Narrows the variants in three steps: a must-pick row for this very trigger, else the seen or
// unseen rows that are preferred, else all ordinary rows. Conditions are tested after that, and
// one of the remaining rows is drawn at random. Returns nothing when no row is left.
std::optional<std::string> DialogueSystem::SelectVariant(const std::string& B, const std::string& soid) {
  GameSystem* system = GameSystem::ins();
  const auto count = [system](const std::string& id) { return system ? system->GetDialogueTriggerCount(id) : 0; };
  // T counts triggers of the base id, while seen below counts each variant on its own; Popup
  // raises both.
  const std::int32_t T = count(B);
  const bool preferNew = EquationManager::ShowNewDialogue(T);

  const SingleDialogue* mustPick = nullptr;
  std::vector<const SingleDialogue*> all, preferred;
  for (int n = 0; n < kMaxVariants; ++n) {
    const SingleDialogue* row = FindDialogue(DialogueVariantId(B, n));
    // Numbering must have no gaps: with rows 0, 1 and 3, row 3 is never reached.
    if (!row) break;
    if (row->MustPickTriggerCount >= 1) {
      // The value names the trigger on which the row appears: 3 matches when T is 2, the third
      // time. On other triggers the row is left out altogether, and if two rows match, the lower
      // number wins.
      if (row->MustPickTriggerCount == T + 1) {
        Log::Info("Must: " + std::to_string(T + 1));
        mustPick = row;
        break;
      }
      continue;
    }
    all.push_back(row);
    const std::int32_t seen = count(row->DialogueId);
    // Prefers unseen variants or already seen ones, depending on preferNew. If none fits, the list
    // stays empty and all ordinary rows become candidates.
    if ((preferNew && seen == 0) || (!preferNew && seen >= 1)) preferred.push_back(row);
  }
  std::vector<const SingleDialogue*> candidates = mustPick ? std::vector{mustPick} : !preferred.empty() ? preferred : all;
  if (candidates.empty()) {
    Log::Warning("Dialogue System: Equation does not match any dialogue with TriggerCount(" + std::to_string(T) +
                 "), DialogueId: [" + B + "]");
    return std::nullopt;
  }
  const auto unmet = [&](const SingleDialogue* row) { return !ConditionMet(row->Condition, soid); };
  // A must-pick row whose condition fails is dropped here without a substitute, so that trigger
  // shows nothing.
  std::erase_if(candidates, unmet);
  // When no preferred variant's condition holds now, every variant whose
  // condition holds may show: otherwise a dialogue whose unseen variants are all
  // conditional would show nothing (and give nothing) once the others were seen.
  if (candidates.empty() && !mustPick && !preferred.empty()) {
    // For example, variant 0 is seen and variant 1 is unseen but its condition fails: the
    // preferred list {1} empties, and this second pass leaves {0}.
    candidates = all;
    std::erase_if(candidates, unmet);
  }
  if (candidates.empty()) {
    Log::Warning("Dialogue System: Does not match any dialogue after condition filter.");
    return std::nullopt;
  }
  engine::Engine* engine = engine::Engine::Current();
  // Without an engine there is no random source, so the first candidate is taken.
  const int pick = engine ? engine->Rng().Range(0, static_cast<int>(candidates.size())) : 0;
  return candidates[pick]->DialogueId;
}

// Tries the row's single key first, such as dialogue_shop_0 for row shop_0, then
// dialogue_shop_0_0, dialogue_shop_0_1 and so on. An empty text counts as a missing key and ends
// the list, so a blank sentence in the middle hides those after it.
std::vector<SentenceContent> DialogueSystem::GetContentByDialogueId(const std::string& dialogueId) {
  const std::string single = DialogueSentenceKey(dialogueId);
  if (std::string text = LocalizationManager::KeyText(single); !text.empty()) return {{single, std::move(text)}};
  std::vector<SentenceContent> sentences;
  for (int n = 0; n < kMaxSentences; ++n) {
    std::string key = DialogueSentenceKey(dialogueId, n);
    std::string text = LocalizationManager::KeyText(key);
    if (text.empty()) break;
    sentences.push_back({std::move(key), std::move(text)});
  }
  return sentences;
}

ChatContent DialogueSystem::GenerateChatContent(const SentenceContent& origin, const std::string& soid) {
  static const std::regex kEmotion(R"(@emotion\[(\w+)\])");
  ChatContent shown;
  shown.key = origin.key;
  shown.content = Markup(origin.content, soid);
  std::smatch match;
  // Searched after the markup step, so tags that come out of a replacement count too. The first
  // tag sets the emotion, and an unknown name gives None.
  if (std::regex_search(shown.content, match, kEmotion)) {
    shown.emotion = TryParseEnum<CharacterEmotionId>(match[1].str()).value_or(CharacterEmotionId::None);
    // Removes every tag, not just the first. The emotion has to be read before this, because match
    // points into the string that is replaced here.
    shown.content = std::regex_replace(shown.content, kEmotion, "");
  }
  return shown;
}

std::vector<ChatContent> DialogueSystem::GenerateChatContents(const std::vector<SentenceContent>& Contents,
                                                              const std::string& soid) {
  std::vector<ChatContent> shown;
  shown.reserve(Contents.size());
  for (const SentenceContent& s : Contents) shown.push_back(GenerateChatContent(s, soid));
  return shown;
}

// An empty command leaves the content empty, and the pop-up hides the button of such a choice.
ChatChoice DialogueSystem::GenerateChatChoice(const MultipleCommand& command, const MultipleCommand& effect,
                                              const std::string& soid) {
  ChatChoice choice;
  AnswerBuild build{false, soid, choice};
  BuildAnswer(command, build);
  choice.Effect = effect;
  return choice;
}

// Uses the same answer words as the buttons but keeps just the text, dropping any price.
std::string DialogueSystem::CommandToRichText(const MultipleCommand& command) {
  ChatChoice shown;
  const std::string noSpeaker;
  AnswerBuild build{true, noSpeaker, shown};
  BuildAnswer(command, build);
  return shown.content;
}

void DialogueSystem::ReplaceSpecialCharacter(std::vector<std::string>& Contents, const std::string& soid) {
  for (std::string& text : Contents) {
    Log::Info(text);
    text = Markup(text, soid);
  }
}

// ------------------------------------------------------------ flows

engine::Task DialogueSystem::RunEffect(const MultipleCommand& commands, const std::string& soid) {
  // With no handler connected, an empty Task is the fallback, so callers can await the result
  // either way.
  return Ask(hooks_.events.CommandToTriggerEffect, engine::Task{}, commands, soid);
}

// A caller should take its pop-up right after this returns, without another suspension, or a
// second flow that was also waiting could take one first.
engine::Task DialogueSystem::WaitForNoPopUp() {
  while (popUpInst_) co_await engine::NextFrame{};
}

ChatPopUp* DialogueSystem::TakePopUp(ObjectType layout) {
  ObjectPool* pool = ObjectPool::ins();
  engine::Node* node = pool ? pool->GetInstance(layout, this) : nullptr;
  auto* popUp = dynamic_cast<ChatPopUp*>(node);
  if (!popUp) {
    Log::Error("Dialogue System: no chat pop-up of layout " + EnumNameString(layout));
    // A node of the wrong type goes back to the pool, and popUpInst_ stays null so that waiting
    // flows are not blocked.
    if (node) pool->SaveInPool(node);
    return nullptr;
  }
  popUpInst_ = popUp;
  openLayout_ = layout;
  return popUp;
}

void DialogueSystem::ReturnPopUp() {
  ChatPopUp* popUp = popUpInst_;
  // Clearing the pointer is what lets flows in WaitForNoPopUp go on.
  popUpInst_ = nullptr;
  openLayout_ = ObjectType::None;
  if (ObjectPool* pool = ObjectPool::ins(); pool && popUp) pool->SaveInPool(popUp);
}

engine::Task DialogueSystem::Popup(std::string DialogueId, std::string soid) {
  const std::optional<std::string> variant = SelectVariant(DialogueId, soid);
  if (!variant) co_return;
  const SingleDialogue* row = FindDialogue(*variant);
  if (!row) {
    Log::Warning("Dialogue System: Dialogue with DialogueId(" + *variant + ") has not found.");
    co_return;
  }
  // Copied because the flows below suspend for many frames and should not depend on a pointer into
  // the table.
  const SingleDialogue dialogue = *row;
  Log::Info("<color=green>Dialogue System: Running Dialogue(" + *variant + ")</color>");
  // Once its effects have changed something, a save (a pause, a quit) counts the dialogue with them.
  auto count = [DialogueId, shown = *variant] {
    if (GameSystem* system = GameSystem::ins()) {
      system->CountDialogue(DialogueId);
      system->CountDialogue(shown);
    }
  };
  GameSystem* system = GameSystem::ins();
  const HeldChanges::Ticket run = system ? system->heldChanges.Open(count) : 0;
  switch (dialogue.type) {
    case SingleDialogue::Type::N: co_await ScenePopup(dialogue, soid); break;
    case SingleDialogue::Type::O: co_await SceneObjectPopup(dialogue, soid); break;
    case SingleDialogue::Type::C: {
      // Type C speaks as character 0, and that character's object id replaces the given soid for
      // the effects and text replacements as well.
      const CharacterPresistentData* child = system ? system->GetCharacterData(0) : nullptr;
      const std::string childObject = child ? child->sceneObjectId : std::string();
      co_await SceneObjectPopup(dialogue, childObject);
      break;
    }
    case SingleDialogue::Type::M: co_await MobilePopup(dialogue, soid); break;
    case SingleDialogue::Type::G: co_await NonScenePopup(dialogue, soid); break;
  }
  Log::Info("<color=green>Dialogue System: Finished Dialogue(" + *variant + ")</color>");
  // Fetched again because the game may have ended while the dialogue was suspended, which would
  // leave the earlier pointer stale.
  if (!(system = GameSystem::ins())) co_return;
  const HeldChanges::Closed closed = system->heldChanges.Close(run);
  // Skipped when the count has already been made during the run, so that one showing is not
  // counted twice.
  if (!closed.finished) count();
  // Outside an event, what the dialogue made and its count reach the store together.
  if (closed.changed && system->heldChanges.OpenRuns() == 0) system->SaveAll();
}

engine::Task DialogueSystem::ScenePopup(SingleDialogue dialogue, std::string soid) {
  // The row's soid still reaches the effects and the text; just the portrait and name are left
  // out.
  const std::string noSpeaker;
  co_await RowPopup(std::move(dialogue), soid, ObjectType::ChatPopUpScene, noSpeaker);
}

engine::Task DialogueSystem::SceneObjectPopup(SingleDialogue dialogue, std::string soid) {
  co_await RowPopup(std::move(dialogue), soid, ObjectType::ChatPopUpSceneObject, soid);
}

// The order matters: the pre-effect runs before the text is built, so the sentences and answers
// are made from the state it leaves behind.
engine::Task DialogueSystem::RowPopup(SingleDialogue dialogue, std::string soid, ObjectType layout,
                                      std::string speaker) {
  co_await WaitForNoPopUp();
  co_await RunEffect(dialogue.PreEffect, soid);
  co_await WaitForNoPopUp();  // a message of the pre-effect may still be closing
  ChatPopUp* popUp = TakePopUp(layout);
  if (!popUp) co_return;
  const std::vector<ChatContent> sentences = GenerateChatContents(GetContentByDialogueId(dialogue.DialogueId), soid);
  std::array<ChatChoice, 4> choices;
  for (int i = 1; i <= 4; ++i)
    choices[i - 1] = GenerateChatChoice(*dialogue.GetChoice(i), *dialogue.GetChoiceEffect(i), soid);
  // All four are passed with a value, even the empty ones; the pop-up hides buttons without text.
  const std::optional<ChatChoice> C1 = choices[0], C2 = choices[1], C3 = choices[2], C4 = choices[3];
  co_await popUp->PopUp(sentences, C1, C2, C3, C4, speaker);
  // Read before the pop-up goes back, because ChoiceUI resets its choice when it is disabled.
  const ChoiceUI::Choice answer = popUp->choiceUI->choice;
  // Returned before the effects run. An effect that awaits a pop-up of its own would otherwise
  // wait forever for this one to close.
  ReturnPopUp();

  GameSystem* system = GameSystem::ins();
  const int seen = system ? system->GetDialogueTriggerCount(dialogue.DialogueId) : 0;
  Tell(hooks_.analytics.LogChooseDialogue, dialogue.DialogueId, EnumValue(answer), seen);
  // Answer C2 has value 2 and so takes choices[1]. The answer's price and effect come before the
  // row's own effect.
  if (answer != ChoiceUI::Choice::None) co_await ChoiceEffect(choices[EnumValue(answer) - 1], soid);
  co_await RunEffect(dialogue.Effect, soid);
  // Written last, since a dialogue awaited inside one of the effects sets lastChoice too and would
  // otherwise leave its own answer here.
  lastChoice = answer;
}

// Phone messages (M) and dialogues outside any scene (G) show their sentences
// on the phone and close on a tap; they offer no answers.
engine::Task DialogueSystem::MobilePopup(SingleDialogue dialogue, std::string soid) {
  co_await WaitForNoPopUp();
  co_await RunEffect(dialogue.PreEffect, soid);
  co_await WaitForNoPopUp();
  ChatPopUp* popUp = TakePopUp(ObjectType::ChatPopUpMobile);
  if (!popUp) co_return;
  const std::vector<ChatContent> sentences = GenerateChatContents(GetContentByDialogueId(dialogue.DialogueId), soid);
  // Here soid is also the speaker, unlike in a scene row.
  co_await popUp->PopUp(sentences, std::nullopt, std::nullopt, std::nullopt, std::nullopt, soid);
  ReturnPopUp();
  co_await RunEffect(dialogue.Effect, soid);
  lastChoice = ChoiceUI::Choice::None;
}

engine::Task DialogueSystem::NonScenePopup(SingleDialogue dialogue, std::string soid) {
  co_await MobilePopup(std::move(dialogue), std::move(soid));
}

// Shows a one-off message that has no table row: no voice key, no effects, no trigger count, and
// lastChoice is left alone.
engine::Task DialogueSystem::ScenePopup(std::string Content, std::string soid) {
  co_await WaitForNoPopUp();
  ChatPopUp* popUp = TakePopUp(ObjectType::ChatPopUpScene);
  if (!popUp) co_return;
  const std::vector<SentenceContent> message{SentenceContent{"", Content}};
  const std::vector<ChatContent> sentence = GenerateChatContents(message, soid);
  const std::string noSpeaker;
  co_await popUp->PopUp(sentence, std::nullopt, std::nullopt, std::nullopt, std::nullopt, noSpeaker);
  ReturnPopUp();
}

// Starts the message and returns without waiting for it to close.
void DialogueSystem::TestPopup(const std::string& Content, const std::string& soid) { ScenePopup(Content, soid); }

engine::Task DialogueSystem::ChoiceEffect(ChatChoice choice, std::string soid) {
  // The cost is signed, so -50 takes 50 and 20 gives 20. The balance was checked earlier by the
  // pop-up, not here.
  Tell(hooks_.events.ChangeResource, choice.rid, choice.cost);
  co_await RunEffect(choice.Effect, soid);
}

engine::Task DialogueSystem::NoticeBattleDay() {
  GameSystem* system = GameSystem::ins();
  // Days left until the battle: battle day 12 on day 9 gives 3. Without a game system it is 0.
  const int days = system ? system->GetBattleGameDay() - system->GetGameDay() : 0;
  const std::string text =
      LocalizationManager::UseParameter(LocalizationManager::KeyText("dialogue_battle_rest_day"), {std::to_string(days)});
  const std::string noSpeaker;
  co_await ScenePopup(text, noSpeaker);
}

}  // namespace tumo
