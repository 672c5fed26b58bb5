// Speed of the content pipeline: reading tables, parsing command cells,
// converting the event table and loading its asset at start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/csv_reader.h"
#include "content/csv_table.h"
#include "content/event_data.h"
#include "content/table_builder.h"

using namespace tumo;

namespace {

// Command cells as the authored tables write them.
const std::vector<std::string> kTypicalCells = {
    "dialogueN[home_breakfast]&changeResource[energy][-5]",
    "ResourceGreaterThan[energy][4]",
    "Check[IsWeekday|IsWeekend]&GameDayMoreThan[1]",
    "dialogue_choice[home_breakfast_0_c1]",
    "characterChangeHappy[1]",
    "IsSceneUnLocked[Park]|CharacterAtScene[School]",
    "startWaiting[homework][3600]:log[waiting_homework]&unlockScene[AmusementPark]",
    "Home",
};

// One event row; i keeps ids unique.
std::string EventRow(int i) {
  const std::string id = "event_" + std::to_string(i);
  return id + ",ms|as|es,Home,\"dialogueN[" + id + "]&changeResource[energy][-5]\"," +
         "\"Check[IsWeekday|IsWeekend]&GameDayMoreThan[1]\",0,IsWeekend,50.5," + std::to_string(i % 7) +
         ",1,0,0\n";
}

std::string EventTable(int rows) {
  std::string text =
      "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,TriggerChance,"
      "Priority,Repeatable,IsAuto,LockByDefault\n";
  for (int i = 0; i < rows; ++i) text += EventRow(i);
  return text;
}

// A table of about `bytes` with quoted separators, doubled quotes and line feeds inside quotes.
std::string MixedTable(std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) {
    text += EventRow(i);
    text += "note_" + std::to_string(i) + ",\"say \"\"hi\"\", then\nleave\",,3.25,-17\n";
  }
  return text;
}

void BM_ReadCSV(benchmark::State& state) {
  const std::string text = MixedTable(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::ReadCSV(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadCSV)->RangeMultiplier(4)->Range(1 << 16, 1 << 24)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The file named by TUMO_BENCH_CSV, read and split as the content tool does
// (bench/csv_vs_python.sh times Python's csv module on the same file).
void BM_ReadCSVfile(benchmark::State& state) {
  const char* path = std::getenv("TUMO_BENCH_CSV");
  if (!path) {
    state.SkipWithError("set TUMO_BENCH_CSV to a table file");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string> text = CSVReader::ReadCSVfile(path);
    if (!text) {
      state.SkipWithError("cannot read TUMO_BENCH_CSV");
      return;
    }
    bytes = text->size();
    auto rows = CSVReader::ReadCSV(*text);
    benchmark::DoNotOptimize(rows);
    // Python's timing ends with the rows alive too; freeing them is not reading.
    state.PauseTiming();
    rows = {};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// Best of five, as the Python side is timed.
BENCHMARK(BM_ReadCSVfile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

void BM_ParseCommand(benchmark::State& state) {
  std::size_t i = 0;
  MultipleCommand cell;
  for (auto _ : state) {
    CSVReader::ParseCommand(kTypicalCells[i++ % kTypicalCells.size()], 1, cell);
    benchmark::DoNotOptimize(cell);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ParseCommand);

// Long cells: many commands, or one parameter nested n deep. Time grows with n, not n squared.
void BM_ParseCommandLong(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "changeResource[money][-10]:q[1]&";
  text.pop_back();  // no empty last command
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::ParseCommand(text, 1));
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseCommandLong)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);

void BM_ParseCommandNested(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  const std::string text = "a" + std::string(depth, '[') + std::string(depth, ']');
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::ParseCommand(text, 1));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseCommandNested)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

void BM_ParseSpilt(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += "a[b|c]|[[d]]&e|";
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::ParseSpilt(text, 1, "|&"));
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseSpilt)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity(benchmark::oN);

// The conversion step for a 10,000-row event table: text to asset bytes.
void BM_BuildEventTable(benchmark::State& state) {
  const std::string text = EventTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TableBuilder builder("events.csv", nullptr);
    const EventData events = builder.BuildEvents(CSVTable::FromText(text));
    benchmark::DoNotOptimize(events.Serialize());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_BuildEventTable)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the game does at start: the asset bytes back into records, no text parsing.
void BM_LoadEventTable(benchmark::State& state) {
  TableBuilder builder("events.csv", nullptr);
  const std::string bytes = builder.BuildEvents(CSVTable::FromText(EventTable(static_cast<int>(state.range(0))))).Serialize();
  for (auto _ : state) benchmark::DoNotOptimize(EventData::Deserialize(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadEventTable)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
