// Opening the character status screen over a long diary: the pool hands out
// the screen, the status page builds its 120 diary lines (key lookup, markup,
// parameters) and lays them out afresh (one line differs each time), one
// frame runs, and the screen goes back.
#include <benchmark/benchmark.h>

#include <string>

#include "characters/character_status_ui.h"
#include "characters/status_layer.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "game/game.h"
#include "widgets/object_pool.h"
#include "tumo_build_paths.h"

namespace {

using namespace tumo;

struct BenchHost : PopUpHost {
  engine::Node* popup = nullptr;
  void ClosePopUp() override { ObjectPool::ins()->SaveInPool(popup); }
};

void BM_OpenStatusWith120DiaryLines(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::EngineOptions options = Game::TestOptions();
  options.assetsDir = TUMO_TEST_ASSETS;
  Game game(options);
  GameSystem* system = GameSystem::ins();
  CharacterPresistentData& child = *system->GetCharacterData(0);
  child.Name = "Momo";
  const char* keys[] = {"character_dairy_good_day", "character_dairy_story", "character_dairy_grandma_letter",
                        "character_dairy_introduction_0"};
  child.DiaryDatas.clear();
  for (int i = 0; i < 120; ++i)
    child.DiaryDatas.push_back(i % 5 == 0 ? DiaryData::CreateDiaryData("character_diary_day", {std::to_string(i / 5 + 1)})
                                          : DiaryData::CreateDiaryData(keys[i % 4]));
  BenchHost host;
  std::size_t shown = 0;
  int opening = 0;
  for (auto _ : state) {
    // A diary changed since the last opening, so its lines are laid out anew.
    child.DiaryDatas[0].Parameters[0] = std::to_string(++opening);
    auto* screen = ObjectPool::ins()->GetInstanceAs<CharacterStatusUI>(ObjectType::CharacterStatusUI);
    host.popup = screen;
    screen->uiParent = &host;
    screen->ToIndex(0);
    game.Engine().Step(1.f / 60);
    shown += screen->statusUI->descriptionUI->text.size();
    screen->Close();
  }
  benchmark::DoNotOptimize(shown);
  // What each opening built: the diary's bytes and its height when laid out.
  state.counters["diaryBytes"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
  state.counters["diaryHeight"] = system ? ObjectPool::ins()
                                               ->GetInstanceAs<CharacterStatusUI>(ObjectType::CharacterStatusUI)
                                               ->statusUI->descriptionUI->size.y
                                         : 0;
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_OpenStatusWith120DiaryLines)->Unit(benchmark::kMillisecond);

}  // namespace
