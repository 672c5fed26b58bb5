#include "events/command_vocabulary.h"

#include <algorithm>

#include "content/csv_reader.h"
#include "core/game_constant.h"
#include "engine/core/log.h"
#include "events/condition_parameters.h"

namespace tumo {

namespace {

// Nested condition cells deeper than this are not looked into (the game takes them as false).
constexpr int kMaxNesting = 32;
thread_local int nesting = 0;

template <NamedEnum T>
bool NamesValue(const std::string& text) {
  if (TryParseEnum<T>(text)) return true;
  const auto number = ParseIntegerParameter(text);
  return number && EnumFromValue<T>(*number);
}

template <NamedEnum T>
std::string EnumFault(std::string_view word, const std::string& value) {
  return "'" + value + "' in '" + std::string(word) + "' is not a " + std::string(EnumTraits<T>::kName) +
         " value name";
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string CountText(std::size_t most, std::int32_t optional) {
  const std::size_t least = most - static_cast<std::size_t>(std::min<std::int64_t>(optional, most));
  if (least == most) return std::to_string(most);
  return std::to_string(least) + " to " + std::to_string(most);
}

bool CountFits(std::size_t count, std::size_t most, std::int32_t optional) {
  const std::size_t least = most - static_cast<std::size_t>(std::min<std::int64_t>(optional, most));
  return count >= least && count <= most;
}

bool IsResource(std::string_view id) {
  return id == GameConstant::RIdMoney || id == GameConstant::RIdEnergy || id == GameConstant::RIdGold ||
         id == "phone";
}

}  // namespace

CommandVocabulary::CommandVocabulary(std::string_view kind, std::vector<VocabularyWord> words)
    : kind_(kind), words_(std::move(words)) {}

const VocabularyWord* CommandVocabulary::Find(std::string_view word) const {
  const auto it = std::find_if(words_.begin(), words_.end(), [&](const VocabularyWord& w) { return w.word == word; });
  return it == words_.end() ? nullptr : &*it;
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
    if (!CountFits(main.parameters.size(), word->parameters.size(), word->optionalParameters)) {
      report(std::string(kind_) + " word " + Quote(main.command) + " takes " +
             CountText(word->parameters.size(), word->optionalParameters) + " parameters, not " +
             std::to_string(main.parameters.size()));
    } else {
      for (std::size_t i = 0; i < main.parameters.size(); ++i)
        CheckParameter(main.command, word->parameters[i], main.parameters[i], ids, report);
    }
    const SubCommand* sub = line.GetSubCommand(0);
    if (!sub) {
      if (word->needsSubCommand) report(std::string(kind_) + " word " + Quote(main.command) + " needs a sub command");
      continue;
    }
    if (word->subWords.empty() && word->subParameters.empty()) continue;
    if (!word->subWords.empty() &&
        std::find(word->subWords.begin(), word->subWords.end(), sub->command) == word->subWords.end()) {
      report("unknown sub command " + Quote(sub->command) + " of " + Quote(main.command));
      continue;
    }
    if (sub->parameters.size() != word->subParameters.size()) {
      report("sub command of " + Quote(main.command) + " takes " + std::to_string(word->subParameters.size()) +
             " parameters, not " + std::to_string(sub->parameters.size()));
      continue;
    }
    for (std::size_t i = 0; i < sub->parameters.size(); ++i)
      CheckParameter(main.command, word->subParameters[i], sub->parameters[i], ids, report);
  }
}

void CommandVocabulary::CheckParameter(std::string_view word, ParamKind kind, const std::string& value,
                                       const KnownIds& ids, const Report& report) const {
  auto unknownId = [&](std::string_view what) {
    report(std::string(what) + " id " + Quote(value) + " in " + Quote(word) + " is in no table");
  };
  switch (kind) {
    case ParamKind::Text: return;
    case ParamKind::Integer:
      if (!ParseIntegerParameter(value)) report("parameter " + Quote(value) + " of " + Quote(word) + " is no integer");
      return;
    case ParamKind::Number: {
      ParseFaults faults;
      CSVReader::ParseFloat(value, -1, faults);
      if (!faults.empty()) report("parameter " + Quote(value) + " of " + Quote(word) + " is no number");
      return;
    }
    case ParamKind::Scene:
      if (!NamesValue<SceneId>(value)) report(EnumFault<SceneId>(word, value));
      return;
    case ParamKind::Skin:
      if (!NamesValue<CharacterSkinId>(value)) report(EnumFault<CharacterSkinId>(word, value));
      return;
    case ParamKind::Emotion:
      if (!NamesValue<CharacterEmotionId>(value)) report(EnumFault<CharacterEmotionId>(word, value));
      return;
    case ParamKind::Audio:
      if (!NamesValue<AudioId>(value)) report(EnumFault<AudioId>(word, value));
      return;
    case ParamKind::LoadingScreen:
      if (!NamesValue<LoadingScreenType>(value)) report(EnumFault<LoadingScreenType>(word, value));
      return;
    case ParamKind::Phases: {
      ParseFaults faults;
      CSVReader::ParseGameTime(value, -1, faults);
      if (!faults.empty()) report("parameter " + Quote(value) + " of " + Quote(word) + " names no phases");
      return;
    }
    case ParamKind::Resource:
      if (!IsResource(value)) report("resource " + Quote(value) + " in " + Quote(word) + " does not exist");
      return;
    case ParamKind::ConditionCell: {
      if (nesting >= kMaxNesting) {
        report(Quote(word) + " nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return;
      }
      ParseFaults ignored;  // the cell's own parse faults are the outer cell's
      const MultipleCommand inner = CSVReader::ParseCommand(value, -1, ignored);
      ++nesting;
      ConditionVocabulary().Check(inner, ids, report);
      --nesting;
      return;
    }
    case ParamKind::WaitPosition: {
      // The scene may be left out (the waiting event then runs by itself), the object's sub command may not.
      ParseFaults ignored;
      const MultipleCommand position = CSVReader::ParseCommand(value, -1, ignored);
      if (position.line.empty() || !position.line.front().GetSubCommand(0))
        report("position " + Quote(value) + " of " + Quote(word) + " has no object sub command (s[SceneId]:so[id])");
      return;
    }
    case ParamKind::EventId:
      if (!ids.events.contains(value)) unknownId("event");
      return;
    case ParamKind::DialogueId:
      if (!ids.dialogues.contains(value)) unknownId("dialogue");
      return;
    case ParamKind::MiniGameId:
      if (!ids.miniGames.contains(value)) unknownId("mini-game");
      return;
    case ParamKind::ProductId:
      if (!ids.products.contains(value)) unknownId("product");
      return;
  }
}

const CommandVocabulary& ConditionVocabulary() {
  using K = ParamKind;
  static const CommandVocabulary vocabulary(
      "condition",
      {
          {"0", {}},
          {"Check", {K::ConditionCell}},
          {"ResourceGreaterThan", {K::Resource, K::Integer}},
          {"ResourceLessThan", {K::Resource, K::Integer}},
          {"LastTriggerTimeGreaterThan", {K::Integer}},
          {"GameDayMoreThan", {K::Integer}},
          {"GameDayEqualTo", {K::Integer}},
          {"DayWeekIs", {K::Integer}},
          {"IsWeekday", {}},
          {"IsWeekend", {}},
          {"IsBattle", {}},
          {"SceneObjectActive", {K::Scene}, 0, true, {K::Text}},
          {"SceneObjectInactive", {K::Scene}, 0, true, {K::Text}},
          {"IsSceneUnLocked", {K::Scene}},
          {"anyCharacterAtScene", {K::Scene}},
          {"miniGameTotalPlayedCountEqualTo", {K::Integer}},
          {"CharacterHappyGreaterThan", {K::Integer}},
          {"CharacterHappyLessThan", {K::Integer}},
          {"CharacterScoreGreaterThan", {K::Integer}},
          {"CharacterScoreLessThan", {K::Integer}},
          {"CharacterAtScene", {K::Scene}},
          {"characterAtSceneSlot", {K::Scene}, 0, true, {K::Text}},
          {"CharacterHasStatus", {K::Text}},
          {"CharacterNoStatus", {K::Text}},
      });
  return vocabulary;
}

const CommandVocabulary& SourceVocabulary() {
  using K = ParamKind;
  static const CommandVocabulary vocabulary("source", {
                                                          {"none", {}},
                                                          {"s", {K::Scene}, 0, false, {K::Text}, {"", "so"}},
                                                          {"anyCharacter", {}},
                                                          {"oneCharacter", {}},
                                                      });
  return vocabulary;
}

}  // namespace tumo
