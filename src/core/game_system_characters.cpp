// GameSystem: the characters, their skins and the "new" flags.
#include "core/game_system.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/game_system_calls.h"
#include "engine/core/log.h"

namespace tumo {

using namespace game_system_calls;

// Keeps the characters in playerData.Characters and finds them by position, by sceneObjectId or by
// scene, handing out pointers to the stored objects. CharacterDict indexes the same objects: it is
// filled as characters are added and rebuilt after a load. Changes to skins, emotions and the
// "new" flags raise OnCharacterDataChanged but write nothing to the store; that is left to
// SavePlayerData.
int GameSystem::AddNewCharacter(SceneId sid, CharacterSkinId skid, int happy, int score) {
  CharacterPresistentData c;
  // Taken before the insertion, so Id equals the position: the first character gets 0 and
  // "Character_0", while the method returns the new count, 1.
  c.Id = GetCharacterCount();
  c.sceneObjectId = "Character_" + std::to_string(c.Id);
  c.DefaultSkinId = skid;
  c.CurrentSkinId = skid;
  c.Name = "";
  c.CurrentSceneId = sid;
  // Values outside 1..5 move to the nearer end: 0 becomes 1 and 9 becomes 5.
  c.Happiness = std::clamp(happy, 1, 5);
  c.Score = std::clamp(score, 1, 5);
  c.AddNewDiaryData(DiaryData::CreateDiaryData("character_diary_day", {std::to_string(c.Age + 1)}));
  c.AddNewDiaryData(DiaryData::CreateDiaryData("character_dairy_introduction_0"));
  playerData.Characters.push_back(std::move(c));
  CharacterPresistentData& added = playerData.Characters.back();
  CharacterDict.emplace(added.sceneObjectId, &added);
  return GetCharacterCount();
}

CharacterPresistentData* GameSystem::GetCharacterData(int index) {
  if (index < 0 || index >= GetCharacterCount()) return nullptr;
  return &playerData.Characters[static_cast<std::size_t>(index)];
}

CharacterPresistentData* GameSystem::GetCharacterData(const std::string& Id) {
  if (Id.empty()) return nullptr;
  const auto it = CharacterDict.find(Id);
  return it == CharacterDict.end() ? nullptr : it->second;
}

std::vector<CharacterPresistentData*> GameSystem::GetAllCharacterData(SceneId sid) {
  std::vector<CharacterPresistentData*> list;
  for (CharacterPresistentData& c : playerData.Characters)
    if (c.CurrentSceneId == sid) list.push_back(&c);
  return list;
}

std::vector<CharacterPresistentData*> GameSystem::GetAllCharacterData() {
  std::vector<CharacterPresistentData*> list;
  for (CharacterPresistentData& c : playerData.Characters) list.push_back(&c);
  return list;
}

// A character goes back to its default skin once DefaultSkinTime is strictly in the past.
// Listeners are told even when no skin changed.
void GameSystem::RefreshCharacterSkin() {
  const std::int64_t now = GameClock::GetCurrentTimeStamp();
  for (CharacterPresistentData& c : playerData.Characters)
    if (c.DefaultSkinTime < now) c.CurrentSkinId = c.DefaultSkinId;
  engine::Log::Info("Refreshed Skin");
  OnCharacterDataChanged.Raise();
}

void GameSystem::RefreshCharacterEmotion() {
  for (CharacterPresistentData& c : playerData.Characters) c.Emotion = CharacterEmotionId::Happy;
  OnCharacterDataChanged.Raise();
}

// Must run after playerData is replaced, as in LoadPlayerData, because the entries point to its
// characters. If two share a sceneObjectId, the first keeps the entry.
void GameSystem::RebuildCharacterDict() {
  CharacterDict.clear();
  for (CharacterPresistentData& c : playerData.Characters) CharacterDict.emplace(c.sceneObjectId, &c);
}

// A skin already held returns early, so no duplicate is stored and the flag is not raised again.
void GameSystem::UnlockSkin(CharacterSkinId skinId) {
  if (IsSkinUnlocked(skinId)) return;
  ToggleNewSkin(true);
  playerData.UnlockedSkins.push_back(skinId);
}

bool GameSystem::IsSkinUnlocked(CharacterSkinId skinId) const {
  return std::find(playerData.UnlockedSkins.begin(), playerData.UnlockedSkins.end(), skinId) !=
         playerData.UnlockedSkins.end();
}

void GameSystem::ToggleNewSkin(bool b) {
  playerData.NewSkin = b;
  OnCharacterDataChanged.Raise();
}

void GameSystem::ToggleNewDiary(bool b) {
  // A line added while the status pop-up shows it is seen already: the flag is
  // not raised then, and keeps what it was.
  if (!b) playerData.NewDiary = false;
  else if (!Ask(hooks_.hud.IsCharacterStatusOpen, false)) playerData.NewDiary = true;
  OnCharacterDataChanged.Raise();
}

}  // namespace tumo
