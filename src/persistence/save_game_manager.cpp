#include "persistence/save_game_manager.h"

#include <utility>
#include <vector>

#include "core/game_services.h"
#include "core/game_hooks.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/save/key_value_store.h"

namespace tumo {

namespace {
// Saves held back by open batches, in the order they were made.
int batchDepth = 0;
std::vector<std::pair<std::string, std::string>> pending;

std::int64_t Now() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->Clock().UnixSeconds() : 0;
}
}  // namespace

engine::KeyValueStore* SaveGameManager::Store() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->Store() : nullptr;
}

std::string SaveGameManager::SceneDataKey(SceneId id) { return EnumNameString(id) + ".SceneData"; }

SaveGameManager::Batch::Batch() { ++batchDepth; }

SaveGameManager::Batch::~Batch() {
  if (--batchDepth > 0) return;
  std::vector<std::pair<std::string, std::string>> records = std::move(pending);
  pending.clear();
  if (records.empty()) return;
  // The last save of a key wins.
  std::vector<std::pair<std::string, std::string>> last;
  for (auto& record : records) {
    bool replaced = false;
    for (auto& kept : last)
      if (kept.first == record.first) {
        kept.second = std::move(record.second);
        replaced = true;
        break;
      }
    if (!replaced) last.push_back(std::move(record));
  }
  if (engine::KeyValueStore* store = Store()) store->SaveBatch(last);
  else engine::Log::Error("No save store: " + std::to_string(last.size()) + " records were not saved");
}

void SaveGameManager::SaveText(std::string_view key, std::string text) {
  if (batchDepth > 0) {
    pending.emplace_back(std::string(key), std::move(text));
    return;
  }
  if (engine::KeyValueStore* store = Store()) store->Save(std::string(key), text);
  else engine::Log::Error("No save store: \"" + std::string(key) + "\" was not saved");
}

std::optional<nlohmann::json> SaveGameManager::LoadJson(std::string_view key) {
  std::optional<std::string> text;
  // A save still held by an open batch is the newest content of its key.
  for (auto it = pending.rbegin(); it != pending.rend() && !text; ++it)
    if (it->first == key) text = it->second;
  if (!text) {
    engine::KeyValueStore* store = Store();
    if (!store) return std::nullopt;
    text = store->Load(std::string(key));
  }
  if (!text) return std::nullopt;
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    PutAside(key, "not JSON");
    return std::nullopt;
  }
  return parsed;
}

void SaveGameManager::PutAside(std::string_view key, const std::string& why) {
  const std::string name(key);
  const std::string aside = name + std::string(CorruptSuffix);
  engine::Log::Error("Save record \"" + name + "\" cannot be read (" + why + "); kept as \"" + aside +
                     "\" and started from the default");
  engine::KeyValueStore* store = Store();
  if (!store) return;
  if (auto text = store->Load(name)) {
    store->SaveBatch({{aside, *text}});
    store->Remove(name);
  }
}

void SaveGameManager::SavePlayerData(const PlayerPresistentData& data) { SaveRecord(KeyPlayerData, data); }

PlayerPresistentData SaveGameManager::LoadPlayerData() {
  return LoadRecord(KeyPlayerData, PlayerPresistentData::NewRecord(Now()));
}

void SaveGameManager::SaveEventExtraDatas(const EventExtraDatas& data) { SaveRecord(KeyEventExtraDatas, data); }
EventExtraDatas SaveGameManager::LoadEventExtraDatas() { return LoadRecord<EventExtraDatas>(KeyEventExtraDatas); }

void SaveGameManager::SaveDialogueExtraDatas(const DialogueExtraDatas& data) {
  SaveRecord(KeyDialogueExtraDatas, data);
}
DialogueExtraDatas SaveGameManager::LoadDialogueExtraDatas() {
  return LoadRecord<DialogueExtraDatas>(KeyDialogueExtraDatas);
}

void SaveGameManager::SaveAdsPlayed(bool data) { SaveRecord(KeyAdsPlayed, data); }
bool SaveGameManager::LoadAdsPlayed() { return LoadRecord(KeyAdsPlayed, false); }

void SaveGameManager::SaveCurrentLanguage(Language lang) {
  const std::string name = EnumNameString(lang);
  GameServices* game = GameServices::Current();
  if (game && game->Hooks().localization.SetCurrentLanguage.Ready())
    game->Hooks().localization.SetCurrentLanguage(name);
  SaveRecord(KeyCurrentLanguage, lang);
  engine::Log::Info("Language: " + name);
}

Language SaveGameManager::LoadCurrentLanguage() { return LoadRecord(KeyCurrentLanguage, Language::English); }

void SaveGameManager::SaveNotificationToggle(bool on) { SaveRecord(KeyNotificationToggle, on); }
bool SaveGameManager::LoadNotificationToggle(bool unset) { return LoadRecord(KeyNotificationToggle, unset); }

void SaveGameManager::OnCleanSave() {
  pending.clear();
  if (engine::KeyValueStore* store = Store()) store->Clear();
}

}  // namespace tumo
