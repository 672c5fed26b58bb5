/*
 * Forwards every load and save of the player's state to the static functions of SaveGameManager,
 * and turns the batch calls of RecordStore into SaveGameManager::Batch objects. A batch lives from
 * BeginBatch to the matching EndBatch, so the calls must come in pairs.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/record_store.h"
#include "persistence/save_game_manager.h"

namespace tumo {

// The player state's records in the save store, under the keys of
// SaveGameManager: the store the game hands its GameSystem.
class SaveGameRecords : public RecordStore {
 public:
  PlayerPresistentData LoadPlayerData() override { return SaveGameManager::LoadPlayerData(); }
  void SavePlayerData(const PlayerPresistentData& data) override { SaveGameManager::SavePlayerData(data); }
  EventExtraDatas LoadEventExtraDatas() override { return SaveGameManager::LoadEventExtraDatas(); }
  void SaveEventExtraDatas(const EventExtraDatas& data) override { SaveGameManager::SaveEventExtraDatas(data); }
  DialogueExtraDatas LoadDialogueExtraDatas() override { return SaveGameManager::LoadDialogueExtraDatas(); }
  void SaveDialogueExtraDatas(const DialogueExtraDatas& data) override {
    SaveGameManager::SaveDialogueExtraDatas(data);
  }
  Language LoadCurrentLanguage() override { return SaveGameManager::LoadCurrentLanguage(); }

 protected:
  void BeginBatch() override { open_.push_back(std::make_unique<SaveGameManager::Batch>()); }
  // Destroys the newest batch, so nested batches close in the reverse order of their opening. One
  // must be open: pop_back on an empty vector is undefined.
  void EndBatch() override { open_.pop_back(); }

 private:
  // Held through pointers, so a batch stays at its address when the vector grows.
  std::vector<std::unique_ptr<SaveGameManager::Batch>> open_;
};

}  // namespace tumo
