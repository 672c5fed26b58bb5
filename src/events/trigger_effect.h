#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/command.h"
#include "engine/task/task.h"
#include "events/command_vocabulary.h"

namespace tumo {

// One line of an effect cell as its word's function sees it: the command and
// the runner's object.
struct EffectLine {
  const SingleCommand& command;
  const std::string& objectId;
  const std::string& word() const { return command.mainCommand.command; }
  const std::vector<std::string>& params() const { return command.mainCommand.parameters; }
  const std::string& param(int i) const { return command.mainCommand.GetParameter(i); }
  bool Count(std::size_t n) const { return params().size() == n; }
};

// An effect word: its name and parameters, the function that runs a line of
// it as a sequence (words that finish at once return a done Task), and the
// localization keys a line of it may show (null: none).
struct EffectWord {
  VocabularyWord word;
  engine::Task (*run)(EffectLine);
  std::vector<std::string> (*keys)(const SubCommand& line) = nullptr;
};

// Every effect word the game runs; the content checker's effect vocabulary is this table.
std::span<const EffectWord> EffectWords();
// The row of a word, compared exactly; null for a word the game does not run.
const EffectWord* FindEffectWord(std::string_view word);

// The effect runner: runs the lines of an effect cell one after another. Most
// words finish at once; words that show a pop-up or a dialogue suspend the
// runner until it ends, and the change they announce is applied after it.
// A line that cannot be run logs a warning and the runner goes on with the
// next line, so a runner always ends. ObjectId is the scene object on whose
// behalf the effects run (an event's source, a dialogue's speaker); may be empty.
// EventManager::RunEvent starts it and waits for it.
engine::Task CommandToTriggerEffect(MultipleCommand commands, std::string ObjectId);

// Parses effectString as a cell (line -1), names the scene object soid in the
// log when the loaded scene has it, and runs the cell; ends with the runner.
engine::Task SetupLineEffectAsync(std::string effectString, std::string soid);

// Starts SetupLineEffectAsync as a sequence of its own and returns at once.
void SetupLineEffect(std::string effectString, std::string soid);

}  // namespace tumo
