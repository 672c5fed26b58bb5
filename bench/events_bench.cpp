#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/csv_reader.h"
#include "game/game.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "events/event_manager.h"

// The event engine on a large table: the phase refresh over 10,000 rows with
// three characters, and the condition evaluator on simple lines.

namespace {

using tumo::GameTime;

// A game with three characters (the child and two more) and an EventManager
// over `rows` events of mixed sources and conditions, offered at all three
// Start phases (every row is considered at each refresh) or, spread, each at
// one of them.
class BigTable {
 public:
  explicit BigTable(int rows, bool spread = false) {
    engine::Log::SetEcho(false);
    game_ = std::make_unique<tumo::Game>(tumo::Game::TestOptions());
    tumo::GameSystem& system = *tumo::GameSystem::ins();
    system.AddNewCharacter(tumo::SceneId::Home, tumo::CharacterSkinId::TumoFat, 4, 2);
    system.AddNewCharacter(tumo::SceneId::Park, tumo::CharacterSkinId::TumoThin, 2, 5);
    system.SetResource("money", 40);
    const char* sources[] = {"s[Home]:so[obj_%]", "anyCharacter", "s[Park]:so[obj_%]", "oneCharacter",
                             "s[School]:so[obj_%]"};
    const char* conditions[] = {"ResourceGreaterThan[energy][4]", "CharacterHappyGreaterThan[1]",
                                "IsWeekday|IsWeekend&GameDayMoreThan[0]", "Check[CharacterAtScene[Park]|0]",
                                "LastTriggerTimeGreaterThan[2]"};
    tumo::EventData table;
    table.datas.resize(static_cast<std::size_t>(rows) + 1);  // the first row is never an event
    for (int i = 1; i <= rows; ++i) {
      tumo::EventTriggerData& row = table.datas[static_cast<std::size_t>(i)];
      row.EventId = "event_" + std::to_string(i);
      const GameTime starts[] = {GameTime::MorningStart, GameTime::AfternoonStart, GameTime::EveningStart};
      row.TriggerTime = spread ? starts[i % 3] : starts[0] | starts[1] | starts[2];
      std::string source = sources[i % 5];
      if (const auto at = source.find('%'); at != std::string::npos) source.replace(at, 1, std::to_string(i));
      row.TriggerSource = tumo::CSVReader::ParseCommand(source, -1);
      row.TriggerCondition = tumo::CSVReader::ParseCommand(conditions[i % 5], -1);
      row.IsSpecial = tumo::CSVReader::ParseCommand(i % 7 == 0 ? "IsWeekday" : "GameDayEqualTo[9]", -1);
      row.TriggerEffect = tumo::CSVReader::ParseCommand("dialogueN[x]", -1);
      row.IsCritical = i % 11 == 0;
      row.TriggerChance = i % 3 == 0 ? 50 : 100;
      row.Priority = i % 4;
    }
    game_->DropEventServices();
    manager_ = std::make_unique<tumo::EventManager>(*game_, std::move(table));
    // Locks are read (and stored) on the first refresh, as in a played save.
    manager_->RefreshEventAtTime(GameTime::MorningStart);
  }
  ~BigTable() {
    manager_.reset();
    game_.reset();
  }
  tumo::EventManager& Manager() { return *manager_; }

 private:
  std::unique_ptr<tumo::Game> game_;
  std::unique_ptr<tumo::EventManager> manager_;
};

// Arg 0: every row is considered; arg 1: a third of the rows are.
void BM_RefreshEventAtTime10k(benchmark::State& state) {
  BigTable big(10000, state.range(0) == 1);
  for (auto _ : state) {
    big.Manager().RefreshEventAtTime(GameTime::AfternoonStart);
    benchmark::DoNotOptimize(big.Manager().currentEvents.events.size());
  }
  state.counters["available"] = static_cast<double>(big.Manager().GetGlobalEventCount());
}
BENCHMARK(BM_RefreshEventAtTime10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Lines per second of simple general and character words.
void BM_ConditionLines(benchmark::State& state) {
  BigTable big(1);
  const tumo::MultipleCommand cell = tumo::CSVReader::ParseCommand(
      "GameDayMoreThan[1]|IsWeekday&ResourceGreaterThan[money][5]|CharacterHappyGreaterThan[2]&"
      "ResourceLessThan[energy][50]|IsBattle&CharacterAtScene[Home]|GameDayEqualTo[3]",
      -1);
  const tumo::CharacterPresistentData* child = tumo::GameSystem::ins()->GetCharacterData(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(big.Manager().CommandToTriggerCondition(cell, "event_1", true, child));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cell.line.size()));
}
BENCHMARK(BM_ConditionLines);

}  // namespace
