#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/save/record_table.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A whole-game save: 12 records of 2 KiB in one transaction, on a file in the
// temporary folder (WAL journal, as the game opens it).
void BM_SqliteSaveBatch(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("tumo-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    auto store = OpenSqliteRecordTable((dir / "save.db").string());
    if (!store) {
      state.SkipWithError("the store could not be opened");
      return;
    }
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < 12; ++i) records.emplace_back("record" + std::to_string(i), std::string(2048, 'a' + i));
    int round = 0;
    for (auto _ : state) {
      // Every save writes new contents, as a game does.
      for (auto& [key, value] : records) value[round % value.size()] = static_cast<char>('A' + round % 26);
      store->SaveBatch(records);
      ++round;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 12 * 2048);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SqliteSaveBatch)->Unit(benchmark::kMillisecond);

}  // namespace
