/*
 * Holds parsed command cells to a table of words and sends each fault as a message to the caller's
 * report callback. Check walks a cell's lines, finds the main word's row, then tests the parameter
 * count, the parameters and the first sub command. Each value goes through CheckParameter, which
 * picks a test by ParamKind. A nested condition cell leads from there back into Check with the
 * condition vocabulary, and a per-thread depth counter bounds that recursion.
 */
#include "events/command_vocabulary.h"

#include <algorithm>
#include <optional>

#include "content/csv_reader.h"
#include "core/enum_names.h"
#include "core/game_constant.h"
#include "core/game_types.h"
#include "engine/core/log.h"
#include "events/condition_words.h"

namespace tumo {

namespace {

// Nested condition cells deeper than this are not looked into (the game takes them as false).
constexpr int kMaxNesting = 32;
// How many nested cells the current thread is inside; being per thread, checks that run in
// parallel don't add to each other's depth.
thread_local int nesting = 0;

using Fault = std::optional<std::string>;

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// The fewest parameters a word takes: its optional ones left out (never below none).
std::size_t LeastCount(const VocabularyWord& word) {
  const std::size_t most = word.parameters.size();
  // With 3 parameters, 1 optional gives 2, while 5 optional is clamped to 3 and gives 0. Without
  // the clamp the unsigned subtraction would wrap to a huge count.
  return most - static_cast<std::size_t>(std::clamp<std::int64_t>(word.optionalParameters, 0, static_cast<std::int64_t>(most)));
}

bool IsResource(std::string_view id) {
  return id == GameConstant::RIdMoney || id == GameConstant::RIdEnergy || id == GameConstant::RIdGold ||
         id == "phone";
}

template <NamedEnum T>
Fault EnumFault(std::string_view word, const std::string& value) {
  if (TryParseEnum<T>(value)) return std::nullopt;
  const std::optional<std::int32_t> number = CSVReader::TryParseInt(value);
  // A number must also belong to a value of the enum. ParseEnumParameter casts whatever integer it
  // reads, so a number without a value shows up here rather than there.
  if (number && EnumFromValue<T>(*number)) return std::nullopt;
  return "'" + value + "' in '" + std::string(word) + "' is not a " + std::string(EnumTraits<T>::kName) +
         " value name";
}

Fault IntegerFault(std::string_view word, const std::string& value) {
  // Tests whether a number was read, not its value, so "0" passes.
  if (CSVReader::TryParseInt(value)) return std::nullopt;
  return "parameter " + Quote(value) + " of " + Quote(word) + " is no integer";
}

Fault NumberFault(std::string_view word, const std::string& value) {
  if (CSVReader::TryParseFloat(value)) return std::nullopt;
  return "parameter " + Quote(value) + " of " + Quote(word) + " is no number";
}

Fault PhasesFault(std::string_view word, const std::string& value) {
  ParseFaults faults;
  // The parsed phases are dropped; only the faults the parser records decide.
  CSVReader::ParseGameTime(value, -1, faults);
  if (faults.empty()) return std::nullopt;
  return "parameter " + Quote(value) + " of " + Quote(word) + " names no phases";
}

Fault ResourceFault(std::string_view word, const std::string& value) {
  if (IsResource(value)) return std::nullopt;
  return "resource " + Quote(value) + " in " + Quote(word) + " does not exist";
}

// The faults of a nested cell are told as faults of the cell that holds it.
void CheckConditionCell(std::string_view word, const std::string& value, const KnownIds& ids,
                        const CommandVocabulary::Report& report) {
  // Tested before parsing, so the recursion ends here: cells entered at depths 0 to 31 are
  // checked, and one met at depth 32 gets this single message instead.
  if (nesting >= kMaxNesting) {
    report(Quote(word) + " nested deeper than " + std::to_string(kMaxNesting) + " levels");
    return;
  }
  ParseFaults ignored;  // the cell's own parse faults are the outer cell's
  const MultipleCommand inner = CSVReader::ParseCommand(value, -1, ignored);
  // Raised only around the inner Check, so two nested cells side by side both start from the same
  // depth.
  ++nesting;
  ConditionVocabulary().Check(inner, ids, report);
  --nesting;
}

// The scene may be left out (the waiting event then runs by itself), the object's sub command may not.
Fault WaitPositionFault(std::string_view word, const std::string& value) {
  ParseFaults ignored;
  const MultipleCommand position = CSVReader::ParseCommand(value, -1, ignored);
  // A cell without lines is a fault too, and the empty test must come first because front() needs
  // a line.
  if (!position.line.empty() && position.line.front().GetSubCommand(0)) return std::nullopt;
  return "position " + Quote(value) + " of " + Quote(word) + " has no object sub command (s[SceneId]:so[id])";
}

Fault IdFault(std::string_view what, const std::set<std::string, std::less<>>& known, std::string_view word,
              const std::string& value) {
  if (known.contains(value)) return std::nullopt;
  return std::string(what) + " id " + Quote(value) + " in " + Quote(word) + " is in no table";
}

}  // namespace

void CheckParameter(std::string_view word, ParamKind kind, const std::string& value, const KnownIds& ids,
                    const CommandVocabulary::Report& report) {
  // Yields at most one fault, reported below. ConditionCell is the exception: it hands its faults
  // to report itself, any number of them, and returns none here so that nothing is told twice.
  const auto fault = [&]() -> Fault {
    switch (kind) {
      case ParamKind::Text: return std::nullopt;
      case ParamKind::Integer: return IntegerFault(word, value);
      case ParamKind::Number: return NumberFault(word, value);
      case ParamKind::Scene: return EnumFault<SceneId>(word, value);
      case ParamKind::Skin: return EnumFault<CharacterSkinId>(word, value);
      case ParamKind::Emotion: return EnumFault<CharacterEmotionId>(word, value);
      case ParamKind::Audio: return EnumFault<AudioId>(word, value);
      case ParamKind::LoadingScreen: return EnumFault<LoadingScreenType>(word, value);
      case ParamKind::Phases: return PhasesFault(word, value);
      case ParamKind::Resource: return ResourceFault(word, value);
      case ParamKind::ConditionCell: CheckConditionCell(word, value, ids, report); return std::nullopt;
      case ParamKind::WaitPosition: return WaitPositionFault(word, value);
      case ParamKind::EventId: return IdFault("event", ids.events, word, value);
      case ParamKind::DialogueId: return IdFault("dialogue", ids.dialogues, word, value);
      case ParamKind::MiniGameId: return IdFault("mini-game", ids.miniGames, word, value);
      case ParamKind::ProductId: return IdFault("product", ids.products, word, value);
    }
    // Reached only by a kind without a case above, whose values then pass unreported; a new
    // ParamKind needs its own case.
    return std::nullopt;
  }();
  if (fault) report(*fault);
}

// With 2 parameters of which 1 is optional, 1 and 2 pass, 0 and 3 don't.
bool VocabularyWord::TakesCount(std::size_t n) const { return n >= LeastCount(*this) && n <= parameters.size(); }

std::string VocabularyWord::CountText() const {
  const std::size_t least = LeastCount(*this);
  if (least == parameters.size()) return std::to_string(least);
  return std::to_string(least) + " to " + std::to_string(parameters.size());
}

CommandVocabulary::CommandVocabulary(std::string_view kind, std::vector<VocabularyWord> words)
    : kind_(kind), owned_(std::move(words)) {
  // Points into owned_, which therefore must not grow or be reassigned after this loop. A copied
  // vocabulary would point into the other object's vector, hence the deleted copy operations.
  for (const VocabularyWord& word : owned_) words_.push_back(&word);
}

// Compares exactly and takes the first match, so a second row with the same word would never be
// found.
const VocabularyWord* CommandVocabulary::Find(std::string_view word) const {
  const auto it = std::find_if(words_.begin(), words_.end(), [&](const VocabularyWord* w) { return w->word == word; });
  return it == words_.end() ? nullptr : *it;
}

void CommandVocabulary::Check(const MultipleCommand& cell, const KnownIds& ids, const Report& report) const {
  for (const SingleCommand& line : cell.line) {
    const SubCommand& main = line.mainCommand;
    // An empty word is the parser's own fault, reported as it reads the cell.
    if (main.command.empty()) continue;
    const VocabularyWord* word = Find(main.command);
    if (!word) {
      report("unknown " + std::string(kind_) + " word " + Quote(main.command));
      continue;
    }
    // The count must pass before the loop: it guarantees that word->parameters has an entry for
    // each i. A wrong count skips only the parameters, and the sub command is still checked.
    if (CheckMainCount(main, *word, report)) {
      for (std::size_t i = 0; i < main.parameters.size(); ++i)
        CheckParameter(main.command, word->parameters[i], main.parameters[i], ids, report);
    }
    CheckSubCommand(line, *word, ids, report);
  }
}

bool CommandVocabulary::CheckMainCount(const SubCommand& main, const VocabularyWord& word,
                                       const Report& report) const {
  if (word.TakesCount(main.parameters.size())) return true;
  report(std::string(kind_) + " word " + Quote(main.command) + " takes " + word.CountText() + " parameters, not " +
         std::to_string(main.parameters.size()));
  return false;
}

void CommandVocabulary::CheckSubCommand(const SingleCommand& line, const VocabularyWord& word, const KnownIds& ids,
                                        const Report& report) const {
  const SubCommand& main = line.mainCommand;
  // Only the first sub command is judged; further ones on the line are not looked at.
  const SubCommand* sub = line.GetSubCommand(0);
  if (!sub) {
    if (word.needsSubCommand) report(std::string(kind_) + " word " + Quote(main.command) + " needs a sub command");
    return;
  }
  // A row that lists neither sub words nor sub parameters says nothing about the sub command, so
  // whatever stands there is accepted.
  if (word.subWords.empty() && word.subParameters.empty()) return;
  if (!word.subWords.empty() &&
      std::find(word.subWords.begin(), word.subWords.end(), sub->command) == word.subWords.end()) {
    report("unknown sub command " + Quote(sub->command) + " of " + Quote(main.command));
    return;
  }
  // The count must match exactly, since optionalParameters covers the main parameters only. It
  // also keeps the index below within subParameters.
  if (sub->parameters.size() != word.subParameters.size()) {
    report("sub command of " + Quote(main.command) + " takes " + std::to_string(word.subParameters.size()) +
           " parameters, not " + std::to_string(sub->parameters.size()));
    return;
  }
  for (std::size_t i = 0; i < sub->parameters.size(); ++i)
    CheckParameter(main.command, word.subParameters[i], sub->parameters[i], ids, report);
}

const CommandVocabulary& ConditionVocabulary() {
  // Holds pointers to the rows of ConditionWords() rather than copies, so that table must live as
  // long as this static.
  static const CommandVocabulary vocabulary("condition", ConditionWords());
  return vocabulary;
}

const CommandVocabulary& SourceVocabulary() {
  using K = ParamKind;
  // In the "s" row the sub command may be missing, but if present it must carry a listed word and
  // exactly one parameter of free text: "s[X]" and "s[X]:so[7]" pass when X names a SceneId value,
  // while another sub word is reported.
  static const CommandVocabulary vocabulary("source", {
                                                          {"none", {}},
                                                          {"s", {K::Scene}, 0, false, {K::Text}, {"", "so"}},
                                                          {"anyCharacter", {}},
                                                          {"oneCharacter", {}},
                                                      });
  return vocabulary;
}

}  // namespace tumo
