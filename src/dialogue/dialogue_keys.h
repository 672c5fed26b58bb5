#pragma once

#include <string>
#include <string_view>

namespace tumo {

// The ids of a dialogue's variant rows, and the localization keys a row's
// sentences and answers are read from.
// A dialogue has at most this many variants, a row at most this many sentences.
inline constexpr int kMaxVariants = 100;
inline constexpr int kMaxSentences = 100;

// base id + "_" + n: variant n of a dialogue, numbered from 0 without gaps.
inline std::string DialogueVariantId(std::string_view baseId, int n) {
  return std::string(baseId) + "_" + std::to_string(n);
}

// "dialogue_" + row id: the whole text of a one-sentence row.
inline std::string DialogueSentenceKey(std::string_view rowId) { return "dialogue_" + std::string(rowId); }
// "dialogue_" + row id + "_" + n: sentence n of a row of several sentences.
inline std::string DialogueSentenceKey(std::string_view rowId, int n) {
  return DialogueSentenceKey(rowId) + "_" + std::to_string(n);
}
// "dialogue_choice_" + the key part of an answer's "text" line.
inline std::string DialogueChoiceKey(std::string_view part) { return "dialogue_choice_" + std::string(part); }
// "sceneObject_name_" + object id: the name the chat pop-up shows over an
// object's icon ("DialogIcon/" + object id) when the object speaks.
inline std::string SpeakerNameKey(std::string_view objectId) { return "sceneObject_name_" + std::string(objectId); }

}  // namespace tumo
