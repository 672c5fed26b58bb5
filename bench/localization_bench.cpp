/*
 * Measures how fast localization keys become finished text. A generated two-column table is loaded
 * into the running game's language package, and character 0 is made sure to exist and given a name
 * before any lookup. Each timed pass then fetches every generated key once, so the reported rate
 * is keys per second.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "localization/localization_manager.h"

namespace {

// 10,000 terms with the markup of real sentences: a bold name, the child,
// the player, a skin name, a scene object and an inline icon.
std::string Terms(int count) {
  std::string csv = "Key,English\n";
  // Terms that the skin and bench sentences below refer to; they come on top of count and are not
  // looked up directly.
  csv += "skin_name_TumoFat,Chubby Tumo\n";
  csv += "scene_object_Park_old_bench,old bench\n";
  for (int i = 0; i < count; ++i) {
    csv += "key_" + std::to_string(i) + ",";
    // Four sentence shapes take turns: of 10,000 terms each gets 2,500, and key_6 is a skin
    // sentence because 6 % 4 is 2.
    switch (i % 4) {
      case 0: csv += "@bold[Tumo] found @Icon[money] " + std::to_string(i) + " coins@lbwell done @player!"; break;
      case 1: csv += "@child sits on @scene_object_Park_old_bench and waits."; break;
      case 2: csv += "@child looks great as @skinName[TumoFat] today."; break;
      default: csv += "A plain sentence without any markup, number " + std::to_string(i) + "."; break;
    }
    csv += "\n";
  }
  return csv;
}

void BM_GetStringByKeyWithMarkup(benchmark::State& state) {
  engine::Log::SetEcho(false);
  constexpr int count = 10000;
  tumo::Game game(tumo::Game::TestOptions());
  tumo::GameSystem* system = tumo::GameSystem::ins();
  if (!system->GetCharacterData(0)) system->AddNewCharacter(tumo::SceneId::Home, tumo::CharacterSkinId::TumoNormal, 3, 3);
  system->GetCharacterData(0)->Name = "Tumo";
  tumo::LocalizationManager* manager = tumo::LocalizationManager::Instance();
  manager->Package().LoadText(Terms(count), "bench terms");
  manager->Package().SetCurrentLanguage("English");
  // Built before the loop so that making the key strings is not timed.
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("key_" + std::to_string(i));
  for (auto _ : state) {
    std::size_t length = 0;
    for (const std::string& key : keys) length += manager->GetStringByKey(key).size();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::Log::SetEcho(true);
}
BENCHMARK(BM_GetStringByKeyWithMarkup)->Unit(benchmark::kMillisecond);

}  // namespace
