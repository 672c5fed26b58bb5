/*
 * Holds a constant table of effect words with their parameter counts and kinds, plus a lookup by
 * exact spelling and a strict integer parser. The lookup takes its table as an argument, so it
 * also serves other word tables.
 */
#include "events/effect_words.h"

#include <charconv>

namespace tumo {

namespace {

using K = ParamKind;

// Each row gives the word, its least and greatest parameter count, and the kinds in order. Kinds
// not written become Text, the enum's first value, so a reader must stop at maxParams. "wait"
// fills all five places; a longer word needs a larger array.
constexpr CommandWord kEffectWords[] = {
    {"0", 0, 0, {}},
    {"dialogueN", 1, 1, {K::DialogueId}},
    {"dialogueO", 1, 1, {K::DialogueId}},
    {"dialogueC", 1, 1, {K::DialogueId}},
    {"nextTutorial", 0, 0, {}},
    {"arrowDiscord", 0, 0, {}},
    {"removeArrow", 0, 0, {}},
    {"OpenIAPPanel", 0, 0, {}},
    {"OpenIAPPanelAtItem", 1, 1, {K::ProductId}},
    {"OpenMiniGamePanel", 0, 0, {}},
    {"PlayAudio", 1, 1, {K::Audio}},
    {"goScene", 1, 1, {K::Scene}},
    {"changeResource", 2, 2, {K::Text, K::Integer}},
    {"setResource", 2, 2, {K::Text, K::Integer}},
    {"fillEnergyPercent", 1, 1, {K::Integer}},
    {"characterChangeHappy", 1, 1, {K::Integer}},
    {"characterChangeScore", 1, 1, {K::Integer}},
    {"characterChangeIq", 1, 1, {K::Integer}},
    {"characterChangeLook", 1, 1, {K::Integer}},
    {"characterChangeBattlePoint", 1, 1, {K::Integer}},
    {"characterChangeSkin", 1, 1, {K::Skin}},
    {"changeEmotion", 1, 1, {K::Emotion}},
    {"AddCharacterDiary", 1, 1, {K::Text}},
    {"AddCharacterStatus", 1, 1, {K::Text}},
    {"RemoveCharacterStatus", 1, 1, {K::Text}},
    {"characterChangeSceneSlots", 1, 1, {K::Scene}},
    {"addNewCharacter", 4, 4, {K::Skin, K::Scene, K::Integer, K::Integer}},
    {"unlockScene", 1, 1, {K::Scene}},
    {"setSceneObjectActive", 3, 3, {K::Scene, K::Text, K::Boolean}},
    {"unlockMiniGame", 1, 1, {K::MiniGameId}},
    {"EnableProduct", 1, 1, {K::ProductId}},
    {"DisableProduct", 1, 1, {K::ProductId}},
    {"LockEvent", 1, 1, {K::EventId}},
    {"UnlockEvent", 1, 1, {K::EventId}},
    {"TriggerEvent", 3, 3, {K::EventId, K::Phases, K::Integer}},
    {"wait", 5, 5, {K::Text, K::Integer, K::Position, K::Text, K::Text}},
    {"bookBattle", 0, 0, {}},
    {"battleStart", 0, 0, {}},
    {"bookClass", 1, 1, {K::Integer}},
    {"takeClass", 0, 0, {}},
};

}  // namespace

std::span<const CommandWord> EffectWords() { return kEffectWords; }

// The pointer leads into the caller's table and is valid only as long as that table is.
const CommandWord* FindCommandWord(std::span<const CommandWord> words, std::string_view word) {
  for (const CommandWord& w : words)
    if (w.word == word) return &w;
  return nullptr;
}

std::optional<std::int32_t> TryParseInteger(std::string_view text) {
  const bool plus = !text.empty() && text.front() == '+';
  // from_chars takes a minus but no plus, so the plus is removed first. The next line then refuses
  // a lone "+" and a double sign such as "+-5".
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The whole text must be used up: "12a" stops early and gives nothing, and "2147483648" fails as
  // out of range instead of wrapping.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tumo
