/*
 * Turns typed records into text under string keys and back. Saves end in SaveText, which writes to
 * the store at once or, while a batch is open, queues the text in pending_; closing the outermost
 * batch sends the queue to the store through WritePending. Loads go through LoadJson, which looks
 * in the queue before the store, so a value saved inside a batch is seen by a load made before
 * that batch closes.
 */
#include "persistence/save_game_manager.h"

#include "core/game_hooks.h"
#include "engine/core/log.h"
#include "engine/save/record_table.h"

namespace tumo {

SaveGameManager::SaveGameManager(engine::RecordTable& store, std::function<std::int64_t()> now, GameHooks& hooks)
    : store_(store), now_(std::move(now)), hooks_(hooks) {}

std::string SaveGameManager::SceneDataKey(SceneId id) { return EnumNameString(id) + ".SceneData"; }

SaveGameManager::Batch::Batch(SaveGameManager& saves) : saves_(saves) { ++saves_.batchDepth_; }

// Nested batches only count down: with two open, closing the inner one takes the depth from 2 to 1
// and writes nothing, and closing the outer one takes it to 0 and writes both their saves.
SaveGameManager::Batch::~Batch() {
  if (--saves_.batchDepth_ == 0) saves_.WritePending();
}

void SaveGameManager::WritePending() {
  std::vector<std::pair<std::string, std::string>> records = std::move(pending_);
  pending_.clear();
  if (records.empty()) return;
  // A key saved more than once keeps the place of its first save and the text of its last: A=1,
  // B=2, A=3 is written as A=3, B=2.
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
  store_.SaveBatch(last);
}

void SaveGameManager::SaveText(std::string_view key, std::string text) {
  if (batchDepth_ > 0) {
    pending_.emplace_back(std::string(key), std::move(text));
    return;
  }
  store_.Save(std::string(key), text);
}

std::optional<nlohmann::json> SaveGameManager::LoadJson(std::string_view key) {
  std::optional<std::string> text;
  // A save still held by an open batch is the newest content of its key.
  for (auto it = pending_.rbegin(); it != pending_.rend() && !text; ++it)
    if (it->first == key) text = it->second;
  if (!text) text = store_.Load(std::string(key));
  if (!text) return std::nullopt;
  // With exceptions turned off by the last argument, bad text comes back as a discarded value
  // instead of a throw.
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
  // The copy is stored before the original is removed, so stopping between the two steps leaves
  // the text under both keys rather than under neither.
  if (auto text = store_.Load(name)) {
    store_.SaveBatch({{aside, *text}});
    store_.Remove(name);
  }
}

void SaveGameManager::SavePlayerData(const PlayerPresistentData& data) { SaveRecord(KeyPlayerData, data); }

PlayerPresistentData SaveGameManager::LoadPlayerData() {
  // The fallback is built on every load, even when a record is stored. An empty clock function
  // gives the stamp 0 instead of throwing when called.
  return LoadRecord(KeyPlayerData, PlayerPresistentData::NewRecord(now_ ? now_() : 0));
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
  Tell(hooks_.localization.SetCurrentLanguage, name);
  SaveRecord(KeyCurrentLanguage, lang);
  engine::Log::Info("Language: " + name);
}

Language SaveGameManager::LoadCurrentLanguage() { return LoadRecord(KeyCurrentLanguage, Language::English); }

void SaveGameManager::SaveNotificationToggle(bool on) { SaveRecord(KeyNotificationToggle, on); }
bool SaveGameManager::LoadNotificationToggle(bool unset) { return LoadRecord(KeyNotificationToggle, unset); }

void SaveGameManager::OnCleanSave() {
  // Queued saves go first; otherwise a batch still open would write them back into the emptied
  // store when it closes.
  pending_.clear();
  store_.Clear();
}

}  // namespace tumo
