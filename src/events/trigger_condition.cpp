// The condition words: CommandToTriggerCondition and its companions.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "content/csv_reader.h"
#include "core/game_clock.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "events/condition_parameters.h"
#include "events/condition_words.h"
#include "events/event_manager.h"

namespace tumo {

namespace {

using engine::Log;

// "Check" cells nest through their text; deeper than this a cell is taken as
// false, so a hostile cell cannot exhaust the stack.
constexpr int kMaxCheckDepth = 32;
// Counts the Check cells open on this thread. Check raises it just before it evaluates the nested
// cell and lowers it right after, and its early returns come before the raise, so the count must
// stay paired if a new exit is added.
thread_local int checkDepth = 0;

// A general word's number: a line whose number does not parse is false, silently.
template <class Test>
bool WithInteger(const std::string& text, Test test) {
  const std::optional<std::int32_t> n = CSVReader::TryParseInt(text);
  return n && test(*n);
}

// A character word's number: one that does not parse is told.
template <class Test>
bool WithCharacterInteger(const ConditionAsk& a, Test test) {
  const std::optional<std::int32_t> n = CSVReader::TryParseInt(a.param(0));
  if (!n) {
    Log::Warning("Parameter for command '" + a.line.mainCommand.command + "' must be Integer");
    return false;
  }
  return test(*n);
}

// An unknown scene name makes the condition false without a warning, whatever the test would have
// said. A word that tests for absence is therefore false as well, not true, when its scene is
// misspelt.
template <class Test>
bool WithScene(const std::string& text, Test test) {
  const std::optional<SceneId> sid = ParseEnumParameter<SceneId>(text);
  return sid && test(*sid);
}

// "ResourceGreaterThan" and "ResourceLessThan": the amount of the first parameter against the number.
template <class Compare>
bool ResourceIs(const ConditionAsk& a) {
  // Both comparisons are strict: an amount of 10 against the number 10 is false for
  // "ResourceGreaterThan" and for "ResourceLessThan".
  return WithInteger(a.param(1), [&](std::int32_t n) { return Compare{}(a.system->GetResource(a.param(0)), n); });
}

bool Check(const ConditionAsk& a) {
  // IsCharacterFree relies on this same count rule to skip such a line, so the two must change
  // together.
  if (a.line.mainCommand.parameters.size() != 1) return false;
  // The outermost Check sees 0 here, so 32 of them can be open at once and the 33rd is false.
  if (checkDepth >= kMaxCheckDepth) {
    Log::Warning("EveneManager: Condition 'Check' nested deeper than " + std::to_string(kMaxCheckDepth) +
                 " levels is false.");
    return false;
  }
  ++checkDepth;
  // The nested cell yields one value for the outer line, so Check serves as a pair of brackets in
  // a language that has no precedence. The event and character are passed on, so words inside read
  // the same ones as words outside. With true as the default, a nested cell that starts with "0"
  // is true.
  const bool value = a.manager.CommandToTriggerCondition(a.manager.CheckCell(a.param(0)), a.EventId, true, a.data);
  --checkDepth;
  return value;
}

// "SceneObjectActive" and "SceneObjectInactive": the object is the first sub command's first parameter.
template <bool WantActive>
bool SceneObjectIs(const ConditionAsk& a) {
  const SubCommand* sub = a.line.GetSubCommand(0);
  // A missing sub command, like an unknown scene, makes both words false, so "SceneObjectInactive"
  // is not the plain negation of "SceneObjectActive".
  if (!sub) return false;
  return WithScene(a.param(0), [&](SceneId sid) {
    return Ask(a.hooks.scenes.IsSceneObjectActiveAtScene, false, sid, sub->GetParameter(0), false) == WantActive;
  });
}

// The count is logged before the number is parsed, so each evaluation leaves a log line even when
// the parameter is bad. That side effect is why the row is marked Logging and why IsCharacterFree
// refuses it.
bool MiniGameTotalPlayedCountEqualTo(const ConditionAsk& a) {
  const std::int32_t count = Ask(a.hooks.minigames.MiniGameTotalPlayCount, 0);
  Log::Info("Total play count: " + std::to_string(count));
  return WithInteger(a.param(0), [&](std::int32_t n) { return count == n; });
}

bool MiniGameLastScoreEqualTo(const ConditionAsk& a) {
  const std::int32_t score = Ask(a.hooks.minigames.MiniGameLastScore, 0);
  return WithInteger(a.param(0), [&](std::int32_t n) { return score == n; });
}

bool CharacterAtSceneSlot(const ConditionAsk& a) {
  const std::optional<SceneId> sid = ParseEnumParameter<SceneId>(a.param(0));
  const SubCommand* sub = a.line.GetSubCommand(0);
  if (!sid || !sub) return false;
  // The data pointer needs no check here: the row is marked Character, and
  // CommandToCharacterCondition returns false on null before it runs such a row.
  return Ask(a.hooks.scenes.IsCharacterAtSceneSlot, false, *sid, sub->GetParameter(0), a.data->sceneObjectId);
}

// "CharacterNoStatus" negates this, yet without a character both words are false, because the null
// check comes before either runs.
bool HasStatus(const ConditionAsk& a) {
  const std::vector<std::string>& status = a.data->CharacterStatus;
  return std::find(status.begin(), status.end(), a.param(0)) != status.end();
}

// The reads value of a row decides what its function may use. Character rows run only with a
// character present, but the game system may be null for them. The other rows run only with a game
// system, but their character may be null. A new row that touches a.data must be marked Character.
const std::vector<ConditionWord>& Table() {
  using K = ParamKind;
  using R = ConditionReads;
  using A = const ConditionAsk&;
  static const std::vector<ConditionWord> words = {
      // Never asked: CommandToTriggerCondition stops at "0".
      {{"0"}, R::World, [](A) { return false; }},
      {{"Check", {K::ConditionCell}}, R::Nested, Check},
      {{"ResourceGreaterThan", {K::Resource, K::Integer}}, R::World, ResourceIs<std::greater<>>},
      {{"ResourceLessThan", {K::Resource, K::Integer}}, R::World, ResourceIs<std::less<>>},
      {{"LastTriggerTimeGreaterThan", {K::Integer}}, R::World,
       [](A a) {
         return WithInteger(a.param(0), [&](std::int32_t n) {
           // Widened first, so the subtraction is done in 64 bits. On day 10 with a last trigger
           // on day 7 the difference is 3: true for a parameter of 2, false for 3.
           return std::int64_t{a.system->GetGameDay()} - a.system->GetEventLastTriggerGameDay(a.EventId) > n;
         });
       }},
      {{"GameDayMoreThan", {K::Integer}}, R::World,
       [](A a) { return WithInteger(a.param(0), [&](std::int32_t n) { return a.system->GetGameDay() > n; }); }},
      {{"GameDayEqualTo", {K::Integer}}, R::World,
       [](A a) { return WithInteger(a.param(0), [&](std::int32_t n) { return a.system->GetGameDay() == n; }); }},
      {{"DayWeekIs", {K::Integer}}, R::World,
       [](A a) {
         return WithInteger(a.param(0), [](std::int32_t n) { return GameClock::CurrentDayOfWeeks() == n; });
       }},
      {{"IsWeekday"}, R::World, [](A) { return GameClock::IsWeekday(); }},
      {{"IsWeekend"}, R::World, [](A) { return GameClock::IsWeekend(); }},
      {{"IsBattle"}, R::World, [](A a) { return a.system->GetBattleGameDay() > 0; }},
      {{"SceneObjectActive", {K::Scene}, 0, true, {K::Text}}, R::World, SceneObjectIs<true>},
      {{"SceneObjectInactive", {K::Scene}, 0, true, {K::Text}}, R::World, SceneObjectIs<false>},
      {{"IsSceneUnLocked", {K::Scene}}, R::World,
       [](A a) { return WithScene(a.param(0), [&](SceneId sid) { return !Ask(a.hooks.scenes.IsSceneLocked, false, sid); }); }},
      {{"anyCharacterAtScene", {K::Scene}}, R::World,
       [](A a) {
         return WithScene(a.param(0), [&](SceneId sid) {
           const auto& all = a.system->playerData.Characters;
           return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.CurrentSceneId == sid; });
         });
       }},
      // The child alone: the friends a player adds stand in the park and the neighbourhood for good.
      {{"childAtScene", {K::Scene}}, R::World,
       [](A a) {
         return WithScene(a.param(0), [&](SceneId sid) {
           const auto& all = a.system->playerData.Characters;
           // The child is the first entry of the list; the empty test must stay in front, since
           // front() on an empty vector is undefined.
           return !all.empty() && all.front().CurrentSceneId == sid;
         });
       }},
      {{"miniGameTotalPlayedCountEqualTo", {K::Integer}}, R::Logging, MiniGameTotalPlayedCountEqualTo},
      {{"miniGameLastScoreEqualTo", {K::Integer}}, R::World, MiniGameLastScoreEqualTo},
      {{"CharacterHappyGreaterThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->Happiness > n; }); }},
      {{"CharacterHappyLessThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->Happiness < n; }); }},
      {{"CharacterScoreGreaterThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->Score > n; }); }},
      {{"CharacterScoreLessThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->Score < n; }); }},
      // The child's trained values, so a test or a match can go by what the player built up.
      {{"CharacterIqGreaterThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->Intelligent > n; }); }},
      {{"CharacterIqLessThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->Intelligent < n; }); }},
      {{"CharacterBattlePointGreaterThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->BattlePoint > n; }); }},
      {{"CharacterBattlePointLessThan", {K::Integer}}, R::Character,
       [](A a) { return WithCharacterInteger(a, [&](std::int32_t n) { return a.data->BattlePoint < n; }); }},
      {{"CharacterAtScene", {K::Scene}}, R::Character,
       [](A a) { return WithScene(a.param(0), [&](SceneId sid) { return a.data->CurrentSceneId == sid; }); }},
      {{"characterAtSceneSlot", {K::Scene}, 0, true, {K::Text}}, R::Character, CharacterAtSceneSlot},
      {{"CharacterHasStatus", {K::Text}}, R::Character, HasStatus},
      {{"CharacterNoStatus", {K::Text}}, R::Character, [](A a) { return !HasStatus(a); }},
  };
  return words;
}

}  // namespace

std::span<const ConditionWord> ConditionWords() { return Table(); }

// Lengths differ among most words, so a word is compared with few others.
const ConditionWord* FindConditionWord(std::string_view word) {
  // The match is exact and case-sensitive, and the first row wins. The table is built once and
  // never changed, so the returned pointer stays valid.
  for (const ConditionWord& row : Table())
    if (row.word.word.size() == word.size() && row.word.word == word) return &row;
  return nullptr;
}

// An unknown word gives false here, although ConditionLine sends it down the character path.
bool ReadsCharacter(std::string_view conditionWord) {
  const ConditionWord* row = FindConditionWord(conditionWord);
  return row && row->reads == ConditionReads::Character;
}

// Lines combine strictly from left to right: A OR B And C means (A OR B) And C, so true, false,
// false gives false. DefaultOutput survives only when the cell has no lines or begins with "0";
// otherwise the first line's value replaces it.
bool EventManager::CommandToTriggerCondition(const MultipleCommand& commands, const std::string& EventId,
                                             bool DefaultOutput, const CharacterPresistentData* data) const {
  bool result = DefaultOutput;
  BooleanOp pending = BooleanOp::None;
  for (const SingleCommand& line : commands.line) {
    if (line.mainCommand.command == "0") return result;
    // Evaluated before the operator is looked at, so nothing is short-circuited: warnings and log
    // lines appear even when the result is already settled.
    const bool value = ConditionLine(line, EventId, data);
    switch (pending) {
      case BooleanOp::None: result = value; break;
      case BooleanOp::OR: result = value || result; break;
      case BooleanOp::And: result = value && result; break;
    }
    // An operator is stored with the line before it and joins that line to the next, so it is kept
    // until the next turn of the loop.
    pending = line.op;
  }
  return result;
}

bool EventManager::ConditionLine(const SingleCommand& line, const std::string& EventId,
                                 const CharacterPresistentData* data) const {
  const GameSystem* system = GameSystem::ins();
  if (!system) return false;
  const ConditionWord* word = FindConditionWord(line.mainCommand.command);
  // Unknown words go the same way as character words, because the warning for a word that does not
  // exist is given there.
  if (!word || word->reads == ConditionReads::Character) return CommandToCharacterCondition(line, data);
  return word->run(ConditionAsk{*this, system, game_.Hooks(), line, EventId, data});
}

// Each distinct text is parsed once and then kept. Check walks the returned cell while deeper
// Checks may add new ones, so the container must keep references valid when it grows.
const MultipleCommand& EventManager::CheckCell(const std::string& text) const {
  auto it = checkCells_.find(text);
  if (it == checkCells_.end()) it = checkCells_.emplace(text, CSVReader::ParseCommand(text, -1)).first;
  return it->second;
}

// Tells whether a cell can be answered without a character and without writing the play count to
// the log. It looks past a "0", where evaluation would stop, so it may refuse a cell that would
// qualify, which is the cautious direction.
bool EventManager::IsCharacterFree(const MultipleCommand& cell, int depth) const {
  for (const SingleCommand& line : cell.line) {
    const ConditionWord* word = FindConditionWord(line.mainCommand.command);
    if (!word || word->reads == ConditionReads::Character || word->reads == ConditionReads::Logging) return false;
    if (word->reads != ConditionReads::Nested) continue;
    if (line.mainCommand.parameters.size() != 1) continue;  // false with or without a character
    // The depth is tested first, so a cell that is too deep is not even parsed. The limit falls
    // one level sooner than in Check: a nested cell met at depth 31 is refused here.
    if (depth + 1 >= kMaxCheckDepth || !IsCharacterFree(CheckCell(line.mainCommand.parameters[0]), depth + 1))
      return false;
  }
  return true;
}

bool EventManager::CommandToCharacterCondition(const SingleCommand& singleCommand,
                                               const CharacterPresistentData* data) const {
  // This comes before the lookup, so without a character even an unknown word is false with no
  // warning.
  if (!data) return false;
  const std::string& name = singleCommand.mainCommand.command;
  const ConditionWord* word = FindConditionWord(name);
  // A word that exists but is not a character word gets the same warning when it is passed here
  // directly.
  if (!word || word->reads != ConditionReads::Character) {
    Log::Warning("EveneManager: Condition command '" + name + "' does not exist.");
    return false;
  }
  // No character row reads the event id, so an empty one is enough.
  static const std::string noEvent;
  return word->run(ConditionAsk{*this, GameSystem::ins(), game_.Hooks(), singleCommand, noEvent, data});
}

bool EventManager::SetupLineCondition(const std::string& conditionString, const std::string& soid) {
  const MultipleCommand cell = CSVReader::ParseCommand(conditionString, -1);
  GameSystem* system = GameSystem::ins();
  const CharacterPresistentData* data = system ? system->GetCharacterData(soid) : nullptr;
  // The default is false here but true inside Check: a cell of just "0" fails as a line condition
  // and passes when nested. Without a game system the character is null, and every line is false.
  const bool result = CommandToTriggerCondition(cell, "", false, data);
  Log::Info("<color=red>TriggerCondition \"" + conditionString + "\" Result (Default False): " +
            (result ? "True" : "False") + "</color>");
  return result;
}

}  // namespace tumo
