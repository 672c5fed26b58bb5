#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/command.h"

namespace tumo {

// What a command parameter must be for the content checker.
enum class ParamKind {
  Text,           // anything
  Integer,        // decimal, optional sign
  Number,         // decimal with optional fraction
  Scene,          // a SceneId value name or number
  Skin,           // a CharacterSkinId value name or number
  Emotion,        // a CharacterEmotionId value name or number
  Audio,          // an AudioId value name or number
  Phases,         // a set of phases as the TriggerTime column writes it
  LoadingScreen,  // a LoadingScreenType value name or number
  Resource,       // "money", "energy" or "gold"
  ConditionCell,  // a nested condition cell ("Check")
  WaitPosition,   // where a waiting event shows: "s[SceneId]:so[object id]", the sub command required
  EventId,        // an id of the event table
  DialogueId,     // a dialogue row id or group id (the row id without "_<n>")
  MiniGameId,     // an id of the mini-game table
  ProductId,      // an id of the product table
};

// The ids the tables hold, for the id parameters.
struct KnownIds {
  std::set<std::string, std::less<>> events;
  std::set<std::string, std::less<>> dialogues;  // row ids and group ids
  std::set<std::string, std::less<>> miniGames;
  std::set<std::string, std::less<>> products;
};

// One word of a vocabulary and the shape its lines must have: the row that the
// game's word tables (conditions, effects, answers) hold beside the function
// that runs the word, and that the content checker reads.
struct VocabularyWord {
  VocabularyWord(std::string_view word, std::vector<ParamKind> parameters = {}, std::int32_t optionalParameters = 0,
                 bool needsSubCommand = false, std::vector<ParamKind> subParameters = {},
                 std::vector<std::string_view> subWords = {})
      : word(word),
        parameters(std::move(parameters)),
        optionalParameters(optionalParameters),
        needsSubCommand(needsSubCommand),
        subParameters(std::move(subParameters)),
        subWords(std::move(subWords)) {}

  // Whether a line may give the word n main parameters.
  bool TakesCount(std::size_t n) const;
  // The count the word takes as a message reads it: "2", or "1 to 2" with optional parameters.
  std::string CountText() const;

  std::string_view word;
  std::vector<ParamKind> parameters;
  // How many of the last parameters may be left out.
  std::int32_t optionalParameters = 0;
  // Whether the word needs a first ":" sub command, and that sub command's parameters.
  bool needsSubCommand = false;
  std::vector<ParamKind> subParameters;
  // Words the first sub command may carry; empty: any word.
  std::vector<std::string_view> subWords;
};

// A table of words (the condition words, the effect words, the source words)
// that the content checker holds command cells to: an unknown word, a wrong
// parameter count, a value that names no enum value or no table id, a
// missing sub command.
class CommandVocabulary {
 public:
  using Report = std::function<void(std::string message)>;

  // kind names the vocabulary in messages: "condition", "effect", "source".
  CommandVocabulary(std::string_view kind, std::vector<VocabularyWord> words);
  // The words of a table the game runs: each row's `word` is read in place,
  // so the checker knows exactly the words the game knows.
  template <class Row>
  CommandVocabulary(std::string_view kind, std::span<const Row> rows) : kind_(kind) {
    for (const Row& row : rows) words_.push_back(&row.word);
  }
  CommandVocabulary(const CommandVocabulary&) = delete;
  CommandVocabulary& operator=(const CommandVocabulary&) = delete;

  const VocabularyWord* Find(std::string_view word) const;
  std::span<const VocabularyWord* const> Words() const { return words_; }
  std::string_view Kind() const { return kind_; }
  // Reports every fault of the cell's lines.
  void Check(const MultipleCommand& cell, const KnownIds& ids, const Report& report) const;

 private:
  // The steps of Check for one line.
  bool CheckMainCount(const SubCommand& main, const VocabularyWord& word, const Report& report) const;
  void CheckSubCommand(const SingleCommand& line, const VocabularyWord& word, const KnownIds& ids,
                       const Report& report) const;

  std::string_view kind_;
  std::vector<VocabularyWord> owned_;
  std::vector<const VocabularyWord*> words_;
};

// Reports what is wrong with one parameter of a word. Every word's parameters
// are judged here, so a value gets the same verdict and the same message in
// every word that takes its kind.
void CheckParameter(std::string_view word, ParamKind kind, const std::string& value, const KnownIds& ids,
                    const CommandVocabulary::Report& report);

// The condition words that CommandToTriggerCondition knows.
const CommandVocabulary& ConditionVocabulary();
// The main words of a TriggerSource cell.
const CommandVocabulary& SourceVocabulary();

}  // namespace tumo
