#include "events/effect_vocabulary.h"

namespace tumo {

namespace {
VocabularyWord W(std::string_view word, std::vector<ParamKind> parameters) {
  return {word, std::move(parameters), 0, false, {}, {}};
}
}  // namespace

const CommandVocabulary& EffectVocabulary() {
  using K = ParamKind;
  static const CommandVocabulary vocabulary(
      "effect", {
                    W("0", {}),
                    W("dialogueN", {K::DialogueId}),
                    W("dialogueO", {K::DialogueId}),
                    W("dialogueC", {K::DialogueId}),
                    W("nextTutorial", {}),
                    W("arrowDiscord", {}),
                    W("removeArrow", {}),
                    W("OpenIAPPanel", {}),
                    W("OpenIAPPanelAtItem", {K::ProductId}),
                    W("OpenMiniGamePanel", {}),
                    W("PlayAudio", {K::Audio}),
                    W("goScene", {K::Scene}),
                    W("changeResource", {K::Text, K::Integer}),
                    W("setResource", {K::Text, K::Integer}),
                    W("fillEnergyPercent", {K::Integer}),
                    W("characterChangeHappy", {K::Integer}),
                    W("characterChangeScore", {K::Integer}),
                    W("characterChangeIq", {K::Integer}),
                    W("characterChangeLook", {K::Integer}),
                    W("characterChangeBattlePoint", {K::Integer}),
                    W("characterChangeSkin", {K::Skin}),
                    W("changeEmotion", {K::Emotion}),
                    W("AddCharacterDiary", {K::Text}),
                    W("AddCharacterStatus", {K::Text}),
                    W("RemoveCharacterStatus", {K::Text}),
                    W("characterChangeSceneSlots", {K::Scene}),
                    W("addNewCharacter", {K::Skin, K::Scene, K::Integer, K::Integer}),
                    W("unlockScene", {K::Scene}),
                    W("setSceneObjectActive", {K::Scene, K::Text, K::Text}),
                    W("unlockMiniGame", {K::MiniGameId}),
                    W("EnableProduct", {K::ProductId}),
                    W("DisableProduct", {K::ProductId}),
                    W("LockEvent", {K::EventId}),
                    W("UnlockEvent", {K::EventId}),
                    W("TriggerEvent", {K::EventId, K::Phases, K::Integer}),
                    W("wait", {K::Text, K::Integer, K::WaitPosition, K::Text, K::Text}),
                    W("bookBattle", {}),
                    W("battleStart", {}),
                    W("bookClass", {K::Integer}),
                    W("takeClass", {}),
                });
  return vocabulary;
}

}  // namespace tumo
