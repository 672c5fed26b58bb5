/*
 * Fits the save records to the RecordStore interface: loads and saves pass straight to
 * SaveGameManager, while BeginBatch and EndBatch create and destroy its Batch objects on a stack.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/record_store.h"
#include "persistence/save_game_manager.h"

namespace tumo {

// The player state's records in the save records, under the keys of
// SaveGameManager: the store the game hands its GameSystem.
class SaveGameRecords : public RecordStore {
 public:
  explicit SaveGameRecords(SaveGameManager& saves) : saves_(saves) {}

  PlayerPresistentData LoadPlayerData() override { return saves_.LoadPlayerData(); }
  void SavePlayerData(const PlayerPresistentData& data) override { saves_.SavePlayerData(data); }
  EventExtraDatas LoadEventExtraDatas() override { return saves_.LoadEventExtraDatas(); }
  void SaveEventExtraDatas(const EventExtraDatas& data) override { saves_.SaveEventExtraDatas(data); }
  DialogueExtraDatas LoadDialogueExtraDatas() override { return saves_.LoadDialogueExtraDatas(); }
  void SaveDialogueExtraDatas(const DialogueExtraDatas& data) override { saves_.SaveDialogueExtraDatas(data); }
  Language LoadCurrentLanguage() override { return saves_.LoadCurrentLanguage(); }

 protected:
  // A Batch can be neither copied nor moved, so each sits behind a pointer that the vector can
  // move when it grows.
  void BeginBatch() override { open_.push_back(std::make_unique<SaveGameManager::Batch>(saves_)); }
  // Needs a matching BeginBatch, as popping an empty vector is undefined. Destroying the manager's
  // last open batch writes the queued saves.
  void EndBatch() override { open_.pop_back(); }

 private:
  SaveGameManager& saves_;
  std::vector<std::unique_ptr<SaveGameManager::Batch>> open_;
};

}  // namespace tumo
