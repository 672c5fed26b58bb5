/*
 * Builds the check that judges each line of an answer cell against the same word table the buttons
 * are built from. A line passes three stages: a known word, the right number of parameters, then
 * each parameter by its kind. A line that fails one of the first two is reported once and left
 * there.
 */
#include "dialogue/dialogue_content_check.h"

#include <cctype>
#include <string>

#include "dialogue/answer_words.h"

namespace tumo {

namespace {

// "text, icon, iconpercent": the words of the answer table.
std::string AnswerWordList() {
  std::string list;
  for (const AnswerWord& row : AnswerWords()) list += (list.empty() ? "" : ", ") + std::string(row.word.word);
  return list;
}

std::string Lower(std::string word) {
  // The cast matters because tolower is undefined for negative char values, such as the bytes of
  // non-ASCII text.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

CellCheck DialogueChoiceCheck() {
  return [](const CellSite& site, const MultipleCommand& cell, const FaultReport& report) {
    if (site.table != "dialogues" || !site.column.starts_with("Choice")) return;
    const std::string column(site.column);
    for (const SingleCommand& line : cell.line) {
      const SubCommand& main = line.mainCommand;
      const AnswerWord* word = FindAnswerWord(main.command);
      if (!word) {
        report(false, column + ": \"" + main.command + "\" is no answer word (" + AnswerWordList() +
                          "); the button shows nothing of it");
        // An unknown word has no parameter list to compare against.
        continue;
      }
      const std::vector<ParamKind>& kinds = word->word.parameters;
      if (main.parameters.size() != kinds.size()) {
        report(false, column + ": " + Lower(main.command) + " command should have " + std::to_string(kinds.size()) +
                          " parameters");
        // Skipping here keeps main.parameters[i] within bounds in the loop below.
        continue;
      }
      // Answer parameters name no table ids, so no ids are needed to judge them.
      for (std::size_t i = 0; i < kinds.size(); ++i)
        CheckParameter(word->word.word, kinds[i], main.parameters[i], {},
                       [&](std::string message) { report(false, column + ": " + message); });
    }
  };
}

}  // namespace tumo
