// GameSystem: loading and saving its own records and every service's.
#include "core/game_system.h"

#include "core/game_constant.h"
#include "core/game_system_calls.h"
#include "core/record_store.h"

namespace tumo {

using namespace game_system_calls;

void GameSystem::LoadPlayerData() {
  playerData = store_.LoadPlayerData();
  RebuildCharacterDict();
  if (playerData.Characters.empty()) {
    AddNewCharacter(SceneId::School, CharacterSkinId::TumoNormal, 3, 3);
    SavePlayerData();
  }
  if (!playerData.Loaded) {
    playerData.Loaded = true;
    SetResource(GameConstant::RIdEnergy, 30);
    SetMaxResource(GameConstant::RIdEnergy, 100);
    SavePlayerData();
  }
  ApplyReadability();
}

void GameSystem::SavePlayerData() {
  if (!savingAll_ && heldChanges.Unsettled()) return SaveAll();
  store_.SavePlayerData(playerData);
}

void GameSystem::LoadExtraData() {
  eventExtraData = store_.LoadEventExtraDatas();
  dialogueExtraData = store_.LoadDialogueExtraDatas();
}

void GameSystem::SaveExtraData() {
  // SaveAll calls this with its own batch still open, so batches have to nest.
  RecordStore::Batch batch(store_);
  store_.SaveEventExtraDatas(eventExtraData);
  store_.SaveDialogueExtraDatas(dialogueExtraData);
}

void GameSystem::LoadAll() {
  LoadPlayerData();
  LoadExtraData();
  // A service the game has not made (or a test dropped) has no records to load.
  for (const GameHooks::Records& owner : hooks_.records)
    if (owner.Load) owner.Load();
}

void GameSystem::SaveAll() {
  if (savingAll_) return;  // a change made while settling saves with this save
  RecordStore::Batch batch(store_);
  savingAll_ = true;
  heldChanges.Settle();
  for (const GameHooks::Records& owner : hooks_.records)
    if (owner.Save) owner.Save();
  SavePlayerData();
  SaveExtraData();
  savingAll_ = false;
}

}  // namespace tumo
