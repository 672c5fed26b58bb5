#pragma once

#include <span>
#include <string_view>

namespace tumo {

class CommandVocabulary;
class ContentChecker;

// Which vocabulary the checker holds each command column to. The effect
// columns join with the effect words.
struct VocabularyColumn {
  std::string_view table;   // "events" or "dialogues"
  std::string_view column;  // the column heading
  const CommandVocabulary& (*vocabulary)();
};

// The rows: each column with its vocabulary.
std::span<const VocabularyColumn> VocabularyColumns();

// Adds the command-word checks of every column of VocabularyColumns() to the checker.
void AddVocabularyChecks(ContentChecker& checker);

}  // namespace tumo
