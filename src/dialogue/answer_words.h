#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/command.h"
#include "dialogue/chat_records.h"
#include "events/command_vocabulary.h"

namespace tumo {

// What the lines of one answer cell build, one line after another.
struct AnswerBuild {
  // The button of a dialogue's answer (text marked up for the speaker, a
  // price), or the plain display text of the cell (CommandToRichText: no
  // speaker, no price, "iconpercent" not read, a blank before an amount).
  bool richText = false;
  const std::string& soid;
  ChatChoice& choice;
};

// An answer word: its name and parameters, and the function that adds a line
// of it to the answer being built.
struct AnswerWord {
  VocabularyWord word;
  void (*run)(const SubCommand& line, AnswerBuild& build);
};

// Every word that answer cells (Choice1 to Choice4) are built from; the
// content checker holds answer cells to this table.
std::span<const AnswerWord> AnswerWords();
// The row of a word compared in any case, as the chat pop-up reads answer
// words; null for any other word (such a line adds nothing).
const AnswerWord* FindAnswerWord(std::string_view word);

}  // namespace tumo
