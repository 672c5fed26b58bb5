/*
 * Drives a chat panel as a chain of coroutines that advance frame by frame. PopUp blanks the
 * panel, sets the speaker, reveals the sentences one after another, then either waits for a
 * closing tap or offers answers until one can be paid for. Taps arrive through Update, which sets
 * skip for the reveal loop, and through polling in WaitForClick. Answers arrive through choiceUI,
 * which the buttons write and the caller reads afterwards. Bubble, riders, indicator and answers
 * are all placed from positions stored at build time plus the current growth_.
 */
#include "dialogue/chat_pop_up.h"

#include <algorithm>
#include <cmath>

#include "characters/profile_image.h"
#include "characters/sprite_atlas_manager.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "dialogue/dialogue_keys.h"
#include "dialogue/text_reveal.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "localization/localization_manager.h"

namespace tumo {

namespace {

// Characters per second handed to the reveal, so 40 plain characters take about two seconds unless
// a tap cuts it short.
constexpr float kRevealSpeed = 20;

// Null when no game is running; the sound helpers below then do nothing.
GameHooks* Hooks() {
  GameServices* game = GameServices::Current();
  return game ? &game->Hooks() : nullptr;
}

// A release that ends a drag (a pan of the scene, say) is not a tap on the chat.
bool ReleasedThisFrame() {
  engine::Engine* engine = engine::Engine::Current();
  return engine && engine->Pointer().upThisFrame && !engine->Pointer().dragged;
}

void PlaySound(AudioId clip) {
  if (GameHooks* hooks = Hooks()) Tell(hooks->audio.PlaySoundEffect, clip, 1.f);
}

void StopVoice() {
  if (GameHooks* hooks = Hooks()) Tell(hooks->audio.StopDialogue);
}

void PlayVoice(const std::string& key) {
  if (GameHooks* hooks = Hooks()) Tell(hooks->audio.PlayDialogue, key, true);
}

// The message that refuses an answer the player cannot pay for.
std::string NoResourceKey(const std::string& rid) {
  if (rid == "money") return "dialogue_general_noMoney";
  if (rid == "energy") return "dialogue_general_noEnergy";
  if (rid == "gold") return "dialogue_general_noGold";
  return "";
}

}  // namespace

ChatPopUp::ChatPopUp(Layout layout) : layout_(layout) {
  SetName(layout == Layout::Scene         ? "ChatPopUpScene"
          : layout == Layout::SceneObject ? "ChatPopUpSceneObject"
                                          : "ChatPopUpMobile");
  LockSceneControl = true;
  Build();
}

void ChatPopUp::Update() {
  // Set on every tap, even when nothing is being revealed; PopContent clears it before each
  // sentence so an old tap cannot skip new text.
  if (ReleasedThisFrame()) skip = true;
  // The "more" indicator bobs gently while shown.
  if (NextImage && NextImage->ActiveSelf()) {
    engine::Engine* engine = engine::Engine::Current();
    const float t = engine ? static_cast<float>(engine->Time()) : 0;
    // Swings 8 units either way, about once a second (2π / 6). The offset is added to the stored
    // home, not to the current position, so the image cannot drift.
    NextImage->SetLocalPosition(nextImageHome_ + engine::Vec2{0, 8 * std::sin(t * 6)});
  }
}

// The arguments are taken by value because they must outlive the caller's statement: the choices
// array and the last-sentence pointer below point into this coroutine's own copies.
engine::Task ChatPopUp::PopUp(std::vector<ChatContent> chatContent, std::optional<ChatChoice> C1,
                              std::optional<ChatChoice> C2, std::optional<ChatChoice> C3,
                              std::optional<ChatChoice> C4, std::string soid) {
  ClearTexts();
  co_await engine::NextFrame{};
  const CharacterPresistentData* character = ShowSpeaker(soid);
  NextImage->SetActive(true);
  co_await PopSentences(chatContent, character);

  const std::array<const ChatChoice*, 4> choices{C1 ? &*C1 : nullptr, C2 ? &*C2 : nullptr, C3 ? &*C3 : nullptr,
                                                 C4 ? &*C4 : nullptr};
  bool anyActive = false;
  for (const ChatChoice* c : choices) anyActive = anyActive || ChatChoice::IsActive(c);
  // With no answer to press, a tap is the one way to close the panel.
  if (!anyActive) {
    co_await WaitForClick();
    co_return;
  }
  co_await OfferChoices(choices, chatContent.empty() ? nullptr : &chatContent.back());
}

void ChatPopUp::ClearTexts() {
  Content->text = " ";
  for (engine::Label* label : ButtonTexts()) label->text = " ";
  currentText_.clear();
  revealed_ = false;
}

// Tries soid as a character first, then as an object with a dialog icon. Objects return null,
// which keeps PopSentences from changing their picture by emotion.
const CharacterPresistentData* ChatPopUp::ShowSpeaker(const std::string& soid) {
  GameSystem* system = GameSystem::ins();
  CharacterPresistentData* character = system && !soid.empty() ? system->GetCharacterData(soid) : nullptr;
  if (character) {
    ChatImage->SetActive(true);
    ChatImage->SetData(character->CurrentSkinId, character->Emotion);
    // Escaped so that markup characters in a character's name show as plain letters.
    ShowTalkerName(engine::EscapeRichText(character->Name));
  } else if (!soid.empty()) {
    SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
    if (engine::SpritePtr icon = atlas ? atlas->GetDialogIcon(soid) : nullptr) {
      ChatImage->SetActive(true);
      ChatImage->SetData(icon);
      ShowTalkerName(LocalizationManager::KeyText(SpeakerNameKey(soid)));
    }
  }
  return character;
}

engine::Task ChatPopUp::PopSentences(const std::vector<ChatContent>& chatContent,
                                     const CharacterPresistentData* character) {
  for (std::size_t i = 0; i < chatContent.size(); ++i) {
    const ChatContent& sentence = chatContent[i];
    // A sentence with None keeps the face the previous one set, instead of going back to the
    // character's own emotion.
    if (character && sentence.emotion != CharacterEmotionId::None)
      ChatImage->SetData(character->CurrentSkinId, sentence.emotion);
    // Each sentence but the last waits for a tap: of three, the first two do. After the last,
    // PopUp either waits itself or brings up the answers at once.
    co_await PopContent(Content, sentence, kRevealSpeed, i + 1 < chatContent.size());
  }
}

engine::Task ChatPopUp::OfferChoices(std::array<const ChatChoice*, 4> choices, const ChatContent* last) {
  for (;;) {
    // Filled again on each round, because RefuseChoice hides the buttons. ArrangeAnswers must
    // follow, as it counts the active ones.
    for (int i = 0; i < 4; ++i) PopChoice(Buttons()[i], ButtonTexts()[i], choices[i]);
    ArrangeAnswers();
    NextImage->SetActive(false);
    co_await WaitForChoice();
    // C1 is 1, so it maps to index 0. WaitForChoice does not return while the choice is None,
    // which keeps the index from becoming -1.
    const ChatChoice* picked = choices[EnumValue(choiceUI->choice) - 1];
    if (!CannotPay(picked)) co_return;
    co_await RefuseChoice(*picked, last);
  }
}

bool ChatPopUp::CannotPay(const ChatChoice* picked) {
  GameSystem* system = GameSystem::ins();
  // A price is negative: with cost -50, a balance of 30 is refused (30 < 50) and 50 is accepted.
  // Widening before the negation keeps the lowest int from overflowing.
  return picked && picked->cost != 0 && system &&
         system->GetResource(picked->rid) < -static_cast<std::int64_t>(picked->cost);
}

engine::Task ChatPopUp::RefuseChoice(const ChatChoice& picked, const ChatContent* last) {
  const std::string key = NoResourceKey(picked.rid);
  HideChoice();
  NextImage->SetActive(true);
  const ChatContent refusal{key, LocalizationManager::KeyText(key)};
  co_await PopContent(Content, refusal, kRevealSpeed, true);
  // Nothing to show again when the dialogue had no sentence.
  const ChatContent again = last ? *last : ChatContent{"", " "};
  // Speed -1 skips the reveal, and there is no wait because OfferChoices puts the answers straight
  // back.
  co_await PopContent(Content, again, -1, false);
}

engine::Task ChatPopUp::PopContent(engine::Label* ui, ChatContent content, float speed, bool waitForClick) {
  skip = false;
  currentText_ = content.content;
  revealed_ = false;
  // The full text is set before any letter shows, so the bubble takes its final size at once
  // rather than growing during the reveal.
  if (ui == Content) ShowSentence(content.content);
  else ui->text = content.content;
  ui->maxVisibleCharacters = 0;
  PlayVoice(content.key);
  if (speed > 0) {
    TextReveal reveal(content.content);
    for (;;) {
      const int shown = reveal.Step(skip);
      if (reveal.Done()) break;
      // The reveal steps through the marked-up text, while the label counts visible characters, so
      // the position has to be converted.
      ui->maxVisibleCharacters = engine::VisibleCharactersInPrefix(content.content, shown);
      co_await engine::NextFrame{};
      engine::Engine* engine = engine::Engine::Current();
      reveal.Advance(engine ? engine->DeltaTime() : 0, speed);
    }
  }
  // -1 lifts the limit, showing the whole sentence after a finished, skipped or omitted reveal.
  ui->maxVisibleCharacters = -1;
  revealed_ = true;
  if (waitForClick) co_await WaitForClick();
}

void ChatPopUp::ShowSentence(const std::string& text) {
  Content->text = text;
  if (!bubble_) return;
  // Grown by what the text needs beyond the box as built, so nothing is cut.
  growth_ = std::max(0.f, std::ceil(Content->PreferredSize().y) - contentHeight_);
  Content->size.y = contentHeight_ + growth_;
  bubble_->size.y = bubbleSize_.y + growth_;
  // Moving up by the growth keeps the bottom edge still: 1440 + 420 and 1367 + 493 both end at
  // 1860.
  const engine::Vec2 lift{0, growsUp_ ? -growth_ : 0};
  bubble_->SetLocalPosition(bubbleHome_ + lift);
  for (const auto& [rider, home] : riders_) rider->SetLocalPosition(home + lift);
  // The indicator is a child of the bubble, so it moves down inside it to stay near the bottom
  // edge. Update bobs around this new home.
  nextImageHome_ = nextImageRest_ + engine::Vec2{0, growth_};
  NextImage->SetLocalPosition(nextImageHome_);
  ArrangeAnswers();
}

// Call it after Content and the riders have their built places, since these become the base of all
// later moves. Riders must not be children of the bubble, or they would move twice.
void ChatPopUp::KeepBubbleHome(engine::UiNode* bubble, std::vector<engine::UiNode*> riders, bool growsUp) {
  bubble_ = bubble;
  bubbleHome_ = bubble->LocalPosition();
  bubbleSize_ = bubble->size;
  contentHeight_ = Content->size.y;
  growsUp_ = growsUp;
  for (engine::UiNode* rider : riders) riders_.emplace_back(rider, rider->LocalPosition());
}

bool ChatPopUp::PopChoice(engine::Button* obj, engine::Label* ui, const ChatChoice* choice) {
  if (!choice) {
    obj->SetActive(false);
    return true;
  }
  ui->text = choice->content;
  const bool shown = !choice->content.empty();
  obj->SetActive(shown);
  return !shown;
}

void ChatPopUp::HideChoice() {
  for (engine::Button* button : Buttons())
    if (button) button->SetActive(false);
}

engine::Task ChatPopUp::WaitForClick() {
  // Skipping a frame first keeps the tap that completed a reveal from also dismissing the
  // sentence.
  co_await engine::NextFrame{};
  while (!ReleasedThisFrame()) co_await engine::NextFrame{};
  PlaySound(AudioId::negative_click);
  StopVoice();
}

engine::Task ChatPopUp::WaitForChoice() {
  co_await engine::NextFrame{};
  // Clears the last answer. Without this, a refused choice would still be stored and OfferChoices
  // would refuse it again without a new press.
  choiceUI->choice = ChoiceUI::Choice::None;
  while (choiceUI->choice == ChoiceUI::Choice::None) co_await engine::NextFrame{};
  PlaySound(AudioId::positive_click_strong);
  StopVoice();
  engine::Log::Info("Choice: " + EnumNameString(choiceUI->choice));
}

std::vector<std::string> ChatPopUp::ShownChoices() const {
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i)
    if (Buttons()[i]->ActiveSelf()) texts.push_back(ButtonTexts()[i]->text);
  return texts;
}

void ChatPopUp::ArrangeAnswers() {
  int shown = 0;
  for (engine::Button* button : Buttons()) shown += button->ActiveSelf() ? 1 : 0;
  // Two shown answers take slots 2 and 3. In the scene layout that is 860 + 142 * 2 = 1144 and
  // 1286, both less growth_, so they clear the taller bubble.
  int slot = 4 - shown;
  for (engine::Button* button : Buttons())
    if (button->ActiveSelf())
      button->SetLocalPosition(firstAnswerSlot_ + engine::Vec2{0, answerStep_ * slot++ + (growsUp_ ? -growth_ : growth_)});
}

std::string ChatPopUp::SpeakerName() const {
  return namePlate_ && namePlate_->ActiveInHierarchy() ? TalkerName->text : std::string();
}

void ChatPopUp::ShowTalkerName(const std::string& name) {
  TalkerName->text = name;
  if (namePlate_) namePlate_->SetActive(!name.empty());
}

}  // namespace tumo
