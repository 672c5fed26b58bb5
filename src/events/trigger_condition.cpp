// The condition words: CommandToTriggerCondition and its companions.
#include <algorithm>
#include <string_view>

#include "content/csv_reader.h"
#include "core/game_clock.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "events/condition_parameters.h"
#include "events/condition_words.h"
#include "events/event_manager.h"

namespace tumo {

namespace {

enum class Word {
  Stop,
  Check,
  ResourceGreaterThan,
  ResourceLessThan,
  LastTriggerTimeGreaterThan,
  GameDayMoreThan,
  GameDayEqualTo,
  DayWeekIs,
  IsWeekday,
  IsWeekend,
  IsBattle,
  SceneObjectActive,
  SceneObjectInactive,
  IsSceneUnLocked,
  anyCharacterAtScene,
  miniGameTotalPlayedCountEqualTo,
  // The words that read the character, from here to CharacterNoStatus.
  CharacterHappyGreaterThan,
  CharacterHappyLessThan,
  CharacterScoreGreaterThan,
  CharacterScoreLessThan,
  CharacterAtScene,
  characterAtSceneSlot,
  CharacterHasStatus,
  CharacterNoStatus,
  Unknown,
};

struct NamedWord {
  std::string_view name;
  Word word;
};

constexpr NamedWord kWords[] = {
    {"0", Word::Stop},
    {"CharacterAtScene", Word::CharacterAtScene},
    {"CharacterHappyGreaterThan", Word::CharacterHappyGreaterThan},
    {"CharacterHappyLessThan", Word::CharacterHappyLessThan},
    {"CharacterHasStatus", Word::CharacterHasStatus},
    {"CharacterNoStatus", Word::CharacterNoStatus},
    {"CharacterScoreGreaterThan", Word::CharacterScoreGreaterThan},
    {"CharacterScoreLessThan", Word::CharacterScoreLessThan},
    {"Check", Word::Check},
    {"DayWeekIs", Word::DayWeekIs},
    {"GameDayEqualTo", Word::GameDayEqualTo},
    {"GameDayMoreThan", Word::GameDayMoreThan},
    {"IsBattle", Word::IsBattle},
    {"IsSceneUnLocked", Word::IsSceneUnLocked},
    {"IsWeekday", Word::IsWeekday},
    {"IsWeekend", Word::IsWeekend},
    {"LastTriggerTimeGreaterThan", Word::LastTriggerTimeGreaterThan},
    {"ResourceGreaterThan", Word::ResourceGreaterThan},
    {"ResourceLessThan", Word::ResourceLessThan},
    {"SceneObjectActive", Word::SceneObjectActive},
    {"SceneObjectInactive", Word::SceneObjectInactive},
    {"anyCharacterAtScene", Word::anyCharacterAtScene},
    {"characterAtSceneSlot", Word::characterAtSceneSlot},
    {"miniGameTotalPlayedCountEqualTo", Word::miniGameTotalPlayedCountEqualTo},
};
// Lengths differ among most words, so a word is compared with few others.
Word WordOf(std::string_view word) {
  for (const NamedWord& w : kWords)
    if (w.name.size() == word.size() && w.name == word) return w.word;
  return Word::Unknown;
}

bool IsCharacterWord(Word w) { return w >= Word::CharacterHappyGreaterThan && w <= Word::CharacterNoStatus; }

// "Check" cells nest through their text; deeper than this a cell is taken as
// false, so a hostile cell cannot exhaust the stack.
constexpr int kMaxCheckDepth = 32;
thread_local int checkDepth = 0;

template <class Hook, class... Args>
auto Ask(const Hook& hook, decltype(hook(std::declval<Args>()...)) fallback, Args&&... args) {
  return hook ? hook(std::forward<Args>(args)...) : fallback;
}

}  // namespace

bool ReadsCharacter(std::string_view conditionWord) { return IsCharacterWord(WordOf(conditionWord)); }

bool EventManager::CommandToTriggerCondition(const MultipleCommand& commands, const std::string& EventId,
                                             bool DefaultOutput, const CharacterPresistentData* data) const {
  bool result = DefaultOutput;
  BooleanOp pending = BooleanOp::None;
  for (const SingleCommand& line : commands.line) {
    if (line.mainCommand.command == "0") return result;
    const bool value = ConditionLine(line, EventId, data);
    switch (pending) {
      case BooleanOp::None: result = value; break;
      case BooleanOp::OR: result = value || result; break;
      case BooleanOp::And: result = value && result; break;
    }
    pending = line.op;
  }
  return result;
}

bool EventManager::ConditionLine(const SingleCommand& line, const std::string& EventId,
                                 const CharacterPresistentData* data) const {
  const GameSystem* system = GameSystem::ins();
  if (!system) return false;
  const SubCommand& main = line.mainCommand;
  const std::string& p0 = main.GetParameter(0);
  auto integer = [&](const std::string& text, auto test) {
    const auto n = ParseIntegerParameter(text);
    return n && test(*n);
  };
  auto scene = [&](auto test) {
    const auto sid = ParseEnumParameter<SceneId>(p0);
    return sid && test(*sid);
  };
  switch (WordOf(main.command)) {
    case Word::Stop: return false;  // handled by the caller
    case Word::Check: {
      if (main.parameters.size() != 1) return false;
      if (checkDepth >= kMaxCheckDepth) {
        engine::Log::Warning("EveneManager: Condition 'Check' nested deeper than " + std::to_string(kMaxCheckDepth) +
                             " levels is false.");
        return false;
      }
      ++checkDepth;
      const bool value = CommandToTriggerCondition(CheckCell(p0), EventId, true, data);
      --checkDepth;
      return value;
    }
    case Word::ResourceGreaterThan:
      return integer(main.GetParameter(1), [&](std::int32_t n) { return system->GetResource(p0) > n; });
    case Word::ResourceLessThan:
      return integer(main.GetParameter(1), [&](std::int32_t n) { return system->GetResource(p0) < n; });
    case Word::LastTriggerTimeGreaterThan:
      return integer(p0, [&](std::int32_t n) {
        return std::int64_t{system->GetGameDay()} - system->GetEventLastTriggerGameDay(EventId) > n;
      });
    case Word::GameDayMoreThan: return integer(p0, [&](std::int32_t n) { return system->GetGameDay() > n; });
    case Word::GameDayEqualTo: return integer(p0, [&](std::int32_t n) { return system->GetGameDay() == n; });
    case Word::DayWeekIs: return integer(p0, [&](std::int32_t n) { return GameClock::CurrentDayOfWeeks() == n; });
    case Word::IsWeekday: return GameClock::IsWeekday();
    case Word::IsWeekend: return GameClock::IsWeekend();
    case Word::IsBattle: return system->GetBattleGameDay() > 0;
    case Word::SceneObjectActive:
    case Word::SceneObjectInactive: {
      const SubCommand* sub = line.GetSubCommand(0);
      if (!sub) return false;
      const bool wantActive = main.command == "SceneObjectActive";
      return scene([&](SceneId sid) {
        return Ask(hooks_.IsSceneObjectActiveAtScene, false, sid, sub->GetParameter(0), false) == wantActive;
      });
    }
    case Word::IsSceneUnLocked: return scene([&](SceneId sid) { return !Ask(hooks_.IsSceneLocked, false, sid); });
    case Word::anyCharacterAtScene:
      return scene([&](SceneId sid) {
        const auto& all = system->playerData.Characters;
        return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.CurrentSceneId == sid; });
      });
    case Word::miniGameTotalPlayedCountEqualTo: {
      const std::int32_t count = Ask(hooks_.MiniGameTotalPlayCount, 0);
      engine::Log::Info("Total play count: " + std::to_string(count));
      return integer(p0, [&](std::int32_t n) { return count == n; });
    }
    default: return CommandToCharacterCondition(line, data);
  }
}

const MultipleCommand& EventManager::CheckCell(const std::string& text) const {
  auto it = checkCells_.find(text);
  if (it == checkCells_.end()) it = checkCells_.emplace(text, CSVReader::ParseCommand(text, -1)).first;
  return it->second;
}

bool EventManager::IsCharacterFree(const MultipleCommand& cell, int depth) const {
  for (const SingleCommand& line : cell.line) {
    const Word word = WordOf(line.mainCommand.command);
    if (word == Word::Check) {
      if (line.mainCommand.parameters.size() != 1) continue;  // false with or without a character
      if (depth + 1 >= kMaxCheckDepth || !IsCharacterFree(CheckCell(line.mainCommand.parameters[0]), depth + 1))
        return false;
    } else if (word == Word::miniGameTotalPlayedCountEqualTo || word == Word::Unknown || IsCharacterWord(word)) {
      return false;
    }
  }
  return true;
}

bool EventManager::CommandToCharacterCondition(const SingleCommand& singleCommand,
                                               const CharacterPresistentData* data) const {
  if (!data) return false;
  const SubCommand& main = singleCommand.mainCommand;
  const std::string& p0 = main.GetParameter(0);
  auto integer = [&](auto test) {
    const auto n = ParseIntegerParameter(p0);
    if (!n) {
      engine::Log::Warning("Parameter for command '" + main.command + "' must be Integer");
      return false;
    }
    return test(*n);
  };
  const auto& status = data->CharacterStatus;
  switch (WordOf(main.command)) {
    case Word::CharacterHappyGreaterThan: return integer([&](std::int32_t n) { return data->Happiness > n; });
    case Word::CharacterHappyLessThan: return integer([&](std::int32_t n) { return data->Happiness < n; });
    case Word::CharacterScoreGreaterThan: return integer([&](std::int32_t n) { return data->Score > n; });
    case Word::CharacterScoreLessThan: return integer([&](std::int32_t n) { return data->Score < n; });
    case Word::CharacterAtScene: {
      const auto sid = ParseEnumParameter<SceneId>(p0);
      return sid && data->CurrentSceneId == *sid;
    }
    case Word::characterAtSceneSlot: {
      const auto sid = ParseEnumParameter<SceneId>(p0);
      const SubCommand* sub = singleCommand.GetSubCommand(0);
      if (!sid || !sub) return false;
      return Ask(hooks_.IsCharacterAtSceneSlot, false, *sid, sub->GetParameter(0), data->sceneObjectId);
    }
    case Word::CharacterHasStatus: return std::find(status.begin(), status.end(), p0) != status.end();
    case Word::CharacterNoStatus: return std::find(status.begin(), status.end(), p0) == status.end();
    default:
      engine::Log::Warning("EveneManager: Condition command '" + main.command + "' does not exist.");
      return false;
  }
}

bool EventManager::SetupLineCondition(const std::string& conditionString, const std::string& soid) {
  const MultipleCommand cell = CSVReader::ParseCommand(conditionString, -1);
  GameSystem* system = GameSystem::ins();
  const CharacterPresistentData* data = system ? system->GetCharacterData(soid) : nullptr;
  const bool result = CommandToTriggerCondition(cell, "", false, data);
  engine::Log::Info("<color=red>TriggerCondition \"" + conditionString +
                    "\" Result (Default False): " + (result ? "True" : "False") + "</color>");
  return result;
}

}  // namespace tumo
