// Readers of the game's text linked without the game: the operations of the
// game's services that their code reaches behave as they do when no game
// runs (no running engine, game or state service; a change notice nobody
// listens to). The services' other operations, which only a running game
// calls, stop the run if a reader ever reaches one.
#include <cstdlib>

#include "core/game_services.h"
#include "core/game_system.h"
#include "core/hook.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/locale.h"
#include "engine/core/log.h"
#include "persistence/save_game_manager.h"

namespace engine {

Engine* Engine::Current() { return nullptr; }
std::optional<std::string> Resources::Resolve(std::string_view) { std::abort(); }
Locale Locale::FromIdentifier(const std::string&) { std::abort(); }

}  // namespace engine

namespace tumo {

engine::Signal<> GameSystem::OnEventDataChanged;

GameSystem* GameSystem::ins() { return nullptr; }
GameServices* GameServices::Current() { return nullptr; }

void GameSystem::ToggleNewDiary(bool) { std::abort(); }
CharacterPresistentData* GameSystem::GetCharacterData(int) { std::abort(); }
CharacterPresistentData* GameSystem::GetCharacterData(const std::string&) { std::abort(); }
void LogMissingService(const char* service, const char* name) {
  engine::Log::Warning(std::string(service) + " missing: " + name);
}
Language SaveGameManager::LoadCurrentLanguage() { std::abort(); }
std::optional<nlohmann::json> SaveGameManager::LoadJson(std::string_view) { std::abort(); }
void SaveGameManager::SaveCurrentLanguage(Language) { std::abort(); }

}  // namespace tumo
