#pragma once

#include <string>
#include <string_view>

namespace tumo {

// The localization keys a dialogue row's sentences and answers are read from.
// A row of several sentences has at most this many.
inline constexpr int kMaxSentences = 100;

// "dialogue_" + row id: the whole text of a one-sentence row.
inline std::string DialogueSentenceKey(std::string_view rowId) { return "dialogue_" + std::string(rowId); }
// "dialogue_" + row id + "_" + n: sentence n of a row of several sentences.
inline std::string DialogueSentenceKey(std::string_view rowId, int n) {
  return DialogueSentenceKey(rowId) + "_" + std::to_string(n);
}
// "dialogue_choice_" + the key part of an answer's "text" line.
inline std::string DialogueChoiceKey(std::string_view part) { return "dialogue_choice_" + std::string(part); }

}  // namespace tumo
