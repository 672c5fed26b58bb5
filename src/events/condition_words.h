#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/command.h"
#include "events/command_vocabulary.h"

namespace tumo {

class EventManager;
class GameSystem;
struct CharacterPresistentData;
struct GameHooks;

// How a condition word reads the game. It decides whether a line is asked of
// CommandToTriggerCondition or of CommandToCharacterCondition, and whether a
// cell gives the same value for every character.
enum class ConditionReads {
  World,      // game state only
  Nested,     // "Check": whatever the words of its cell read
  Logging,    // game state, and it logs each time it is asked
  Character,  // the character asked about; false without one
};

// One line of a condition cell as its word's function sees it.
struct ConditionAsk {
  const EventManager& manager;
  const GameSystem* system;  // set for every word that is not a character word
  const GameHooks& hooks;
  const SingleCommand& line;
  const std::string& EventId;
  const CharacterPresistentData* data;

  const std::string& param(int i = 0) const { return line.mainCommand.GetParameter(i); }
};

// A condition word: its name and parameters, how it reads the game, and the
// function that gives a line's value.
struct ConditionWord {
  VocabularyWord word;
  ConditionReads reads;
  bool (*run)(const ConditionAsk&);
};

// Every condition word the game knows; the content checker's condition
// vocabulary is this table.
std::span<const ConditionWord> ConditionWords();
// The row of a word, compared exactly; null for a word the game does not know.
const ConditionWord* FindConditionWord(std::string_view word);

// Whether a condition word reads the character it is asked about (the
// "Character…" words and "characterAtSceneSlot"): without a character such a
// line is false.
bool ReadsCharacter(std::string_view conditionWord);

}  // namespace tumo
