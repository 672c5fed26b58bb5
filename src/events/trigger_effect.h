#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/command.h"
#include "content/csv_reader.h"
#include "core/enum_names.h"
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
  // A parameter the runner has judged to be an integer, or a value name of T.
  std::int32_t Int(int i) const { return CSVReader::TryParseInt(param(i)).value_or(0); }
  template <NamedEnum T>
  T Enum(int i) const {
    return TryParseEnum<T>(param(i)).value_or(T{});
  }
};

// Why the runner refused a line before its word ran: the parameter whose value
// the word cannot read, or none when the line has a count the word does not take.
struct LineFault {
  std::optional<std::size_t> parameter;
};

// An effect word: its name and parameters, the function that runs a line of
// it as a sequence (words that finish at once return a done Task), the
// localization keys a line of it may show (null: none), how a line the
// runner refuses is told (null: the general warning), and whether the runner
// judges the parameters' values as well as their count.
struct EffectWord {
  VocabularyWord word;
  engine::Task (*run)(EffectLine);
  std::vector<std::string> (*keys)(const SubCommand& line) = nullptr;
  void (*refused)(EffectLine, LineFault) = nullptr;
  bool judgesValues = true;
};

// Every effect word the game runs; the content checker's effect vocabulary is this table.
std::span<const EffectWord> EffectWords();
// The row of a word, compared exactly; null for a word the game does not run.
const EffectWord* FindEffectWord(std::string_view word);

// The fault that keeps the runner from running a line of the word: a count
// the word does not take, or the first value the game cannot read as its
// parameter's kind (a number, a value name; ids, phases and text are the
// content checker's to judge). None when the line may run.
std::optional<LineFault> FaultOf(const EffectWord& word, const SubCommand& line);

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

// The words of the runner for callers that hold the values, not a line: each
// does what a line of its word does when the runner runs it.
// "changeResource[resourceId][amount]":
engine::Task ChangeResourceEffect(std::string resourceId, std::int32_t amount);
// "fillEnergyPercent[percent]":
engine::Task FillEnergyPercentEffect(std::int32_t percent);

}  // namespace tumo
