#pragma once

#include "core/game_types.h"
#include "core/player_records.h"

namespace tumo {

// The save records as the player state sees it: its own three records, the
// stored language, and batches whose saves reach the store in one
// transaction. The game hands GameSystem the one it owns.
class RecordStore {
 public:
  virtual ~RecordStore() = default;

  virtual PlayerPresistentData LoadPlayerData() = 0;
  virtual void SavePlayerData(const PlayerPresistentData& data) = 0;
  virtual EventExtraDatas LoadEventExtraDatas() = 0;
  virtual void SaveEventExtraDatas(const EventExtraDatas& data) = 0;
  virtual DialogueExtraDatas LoadDialogueExtraDatas() = 0;
  virtual void SaveDialogueExtraDatas(const DialogueExtraDatas& data) = 0;
  virtual Language LoadCurrentLanguage() = 0;

  // Holds the saves made while it lives and writes them together when the
  // outermost batch closes.
  class Batch {
   public:
    explicit Batch(RecordStore& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    RecordStore& store_;
  };

 protected:
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
};

}  // namespace tumo
