#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tumo {

// What a parameter of an effect or condition word must name, as the content
// checker reads it. The runner does its own parsing; this table tells authors
// what a word expects.
enum class ParamKind : std::uint8_t {
  Text,        // anything
  Integer,     // a decimal integer with optional sign
  Boolean,     // "0" or "1"
  Phases,      // a set of phases: "ms|ee"
  Scene,       // a SceneId value name
  Skin,        // a CharacterSkinId value name
  Emotion,     // a CharacterEmotionId value name
  Audio,       // an AudioId value name
  DialogueId,  // a dialogue group that the dialogue table holds (its row id + "_0")
  EventId,     // an event that the event table holds
  MiniGameId,  // a mini-game that the mini-game table holds
  ProductId,   // a product that the product table holds
  Position,    // "s[Scene]:so[object]"
};

// One word of a command vocabulary: its exact spelling, how many parameters it
// takes (minParams..maxParams) and what each one names.
struct CommandWord {
  std::string_view word;
  int minParams = 0;
  int maxParams = 0;
  std::array<ParamKind, 5> kinds{};
};

// The effect words, each with its parameters.
std::span<const CommandWord> EffectWords();
// The row of a word, or null when the vocabulary has no such word.
const CommandWord* FindCommandWord(std::span<const CommandWord> words, std::string_view word);

// A decimal integer with optional sign that fits 32 bits; nothing otherwise (no log).
std::optional<std::int32_t> TryParseInteger(std::string_view text);

}  // namespace tumo
