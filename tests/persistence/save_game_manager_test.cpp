/*
 * Pins how the game's state is kept as JSON text in a keyed record store: key names, field names,
 * default values, and what happens to text that cannot be read. Tests move state between three
 * places, the game system's memory, the save manager and the raw store, and compare them in pairs.
 * Saves normally reach the store at once, but an open batch holds them until the outermost one
 * closes. Several tests empty the store first, so that a load has to fall back to its defaults.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_fixture.h"
#include "core/game_system.h"
#include "persistence/save_game_manager.h"

using namespace tumo;
using nlohmann::json;

namespace {

// A record of another service, as its owner would define it.
struct SampleSceneRecord {
  // The defaulted comparison below lets a loaded record be checked whole against the saved one, so
  // a field added here is compared too.
  std::map<std::string, std::int32_t> Slots;
  bool operator==(const SampleSceneRecord&) const = default;
};
json ToJson(const SampleSceneRecord& r) { return {{"Slots", tumo::ToJson(r.Slots)}}; }
// Follows the reading convention of the other records: return false with the reason in the fault,
// and let ReadField report a bad field.
bool ReadJson(const json& j, SampleSceneRecord& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  return ReadField(j, "Slots", out.Slots, fault);
}

using SaveRecords = GameFixture;

std::set<std::string> KeysOf(const json& object) {
  std::set<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
  return keys;
}

TEST_F(SaveRecords, AFirstStartReadsEveryDefault) {
  // Empties the store so that each load below meets a missing key.
  Saves().OnCleanSave();
  EXPECT_TRUE(Records().Keys().empty());
  const auto player = Saves().LoadPlayerData();
  EXPECT_EQ(player, PlayerPresistentData::NewRecord(Now()));
  EXPECT_EQ(Saves().LoadEventExtraDatas(), EventExtraDatas{});
  EXPECT_EQ(Saves().LoadDialogueExtraDatas(), DialogueExtraDatas{});
  EXPECT_FALSE(Saves().LoadAdsPlayed());
  EXPECT_EQ(Saves().LoadCurrentLanguage(), Language::English);
  EXPECT_EQ(Saves().LoadSceneData<SampleSceneRecord>(SceneId::Home), SampleSceneRecord{});
  EXPECT_TRUE(Saves().LoadWaitingEventDatas<std::vector<std::string>>().empty());
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << "a missing key is no fault";
}

TEST_F(SaveRecords, RecordsRoundTripUnderTheirKeysWithTheirFieldNames) {
  system->CountEvent("E_1");
  system->ToggleEventLock("E_2", true);
  system->CountDialogue("D_1");
  // SaveAll writes the records the system holds in memory; the ads mark and the language are saved
  // through the manager on the next lines.
  system->SaveAll();
  Saves().SaveAdsPlayed(true);
  Saves().SaveCurrentLanguage(Language::ChineseTrad);

  const json player = json::parse(*Records().Load("PlayerData"));
  // The sets must match exactly, so a field that is added, dropped or renamed fails here. A
  // renamed field would no longer be found in saves written under the old name.
  EXPECT_EQ(KeysOf(player),
            (std::set<std::string>{"CurrentGameTime", "PhaseBeganAt", "Characters", "LastTimeOpenGame", "GameDay",
                                   "TotalPlayedSeconds", "Resources", "MaxResources", "UnlockedSkins", "PlayerName",
                                   "BattleGameDay", "ClassChoice", "NewSkin", "NewDiary", "FirstTimeOpenGameTime",
                                   "Loaded", "MusicOn", "SoundOn", "TextSize", "HighContrast"}));
  EXPECT_EQ(KeysOf(player["Characters"][0]),
            (std::set<std::string>{"Id", "Name", "Happiness", "Score", "CurrentSceneId", "sceneObjectId",
                                   "DefaultSkinId", "CurrentSkinId", "Emotion", "Age", "Intelligent", "LookValue",
                                   "BattlePoint", "DiaryDatas", "CharacterStatus", "DefaultSkinTime"}));
  EXPECT_EQ(KeysOf(player["Characters"][0]["DiaryDatas"][0]), (std::set<std::string>{"Key", "Parameters"}));
  EXPECT_EQ(KeysOf(json::parse(*Records().Load("EventExtraDatas"))),
            (std::set<std::string>{"eventCount", "eventLastTriggerTime", "eventLastTriggerGameDay", "eventLock"}));
  EXPECT_EQ(KeysOf(json::parse(*Records().Load("DialogueExtraDatas"))), (std::set<std::string>{"dialogueCount"}));
  EXPECT_EQ(*Records().Load("AdsPlayed"), "true");
  // The language is stored as its number, so reordering the enum would change what existing saves
  // mean.
  EXPECT_EQ(*Records().Load("CurrentLanguage"), "3");
  EXPECT_TRUE(logs.Contains("Language: ChineseTrad"));

  // The checks above looked at the raw text; from here the same text goes back through the readers
  // and must equal what is in memory.
  EXPECT_EQ(Saves().LoadPlayerData(), system->playerData);
  EXPECT_EQ(Saves().LoadEventExtraDatas(), system->eventExtraData);
  EXPECT_EQ(Saves().LoadDialogueExtraDatas(), system->dialogueExtraData);
  EXPECT_TRUE(Saves().LoadAdsPlayed());
  EXPECT_EQ(Saves().LoadCurrentLanguage(), Language::ChineseTrad);
}

TEST_F(SaveRecords, ANewPlayerRecordIsGolden) {
  const json golden = json::parse(R"({
    "BattleGameDay": -1, "ClassChoice": -1, "CurrentGameTime": 0, "PhaseBeganAt": 0, "GameDay": 1,
    "FirstTimeOpenGameTime": 1767254400, "LastTimeOpenGame": 1767254400, "TotalPlayedSeconds": 0,
    "Loaded": true, "MusicOn": true, "SoundOn": true, "TextSize": 0, "HighContrast": false, "NewDiary": true,
    "NewSkin": false,
    "PlayerName": "Parent", "Resources": {"energy": 30}, "MaxResources": {"energy": 100}, "UnlockedSkins": [],
    "Characters": [{
      "Id": 0, "Name": "", "Happiness": 3, "Score": 3, "CurrentSceneId": 3, "sceneObjectId": "Character_0",
      "DefaultSkinId": 1, "CurrentSkinId": 1, "Emotion": 1, "Age": 0, "Intelligent": 0, "LookValue": 0,
      "BattlePoint": 0, "CharacterStatus": [], "DefaultSkinTime": 0,
      "DiaryDatas": [{"Key": "character_diary_day", "Parameters": ["1"]},
                     {"Key": "character_dairy_introduction_0", "Parameters": []}]}]})");
  // The test saves nothing itself: the record is already in the store when its body begins. Both
  // sides are parsed JSON, so spacing and key order do not matter, while every value does.
  EXPECT_EQ(json::parse(*Records().Load("PlayerData")), golden);
}

TEST_F(SaveRecords, SceneRecordsHaveOneKeyEach) {
  EXPECT_EQ(SaveGameManager::SceneDataKey(SceneId::Home), "Home.SceneData");
  // The outer braces make the record, the next the map and the innermost one entry.
  SampleSceneRecord home{{{"slot_a", 1}}};
  SampleSceneRecord park{{{"bench", 2}}};
  Saves().SaveSceneData(SceneId::Home, home);
  Saves().SaveSceneData(SceneId::Park, park);
  EXPECT_TRUE(Records().Has("Park.SceneData"));
  // Read back only after both scenes were saved; with a shared key, Home would return the bench
  // entry.
  EXPECT_EQ(Saves().LoadSceneData<SampleSceneRecord>(SceneId::Home), home);
  EXPECT_EQ(Saves().LoadSceneData<SampleSceneRecord>(SceneId::Park), park);
  // Saving twice keeps only the last content.
  park.Slots["bench"] = 3;
  Saves().SaveSceneData(SceneId::Park, park);
  EXPECT_EQ(Saves().LoadSceneData<SampleSceneRecord>(SceneId::Park).Slots.at("bench"), 3);
}

TEST_F(SaveRecords, BatchesReachTheStoreTogetherAndTheLastSaveWins) {
  {
    // The ads mark is saved as true in the outer batch and then as false in the inner one. Closing
    // the inner batch writes nothing, and when the outer one closes the later value, false,
    // reaches the store.
    SaveGameManager::Batch outer(Saves());
    Saves().SaveAdsPlayed(true);
    {
      SaveGameManager::Batch inner(Saves());
      Saves().SaveAdsPlayed(false);
      Saves().SaveCurrentLanguage(Language::Korean);
    }
    EXPECT_FALSE(Records().Has("AdsPlayed")) << "an inner batch waits for the outer one";
    EXPECT_EQ(Saves().LoadCurrentLanguage(), Language::Korean) << "a held save reads back";
  }
  EXPECT_EQ(*Records().Load("AdsPlayed"), "false");
  EXPECT_EQ(Saves().LoadCurrentLanguage(), Language::Korean);
}

// Each manager holds its own batches: a batch open on one store never holds
// back, nor reads back, the saves made to another.
TEST(SaveGameManagerBatch, ABatchHoldsOnlyTheSavesOfItsOwnManager) {
  // The hooks and both tables are declared before the managers that are given them, so they are
  // destroyed after them.
  GameHooks hooks;
  const auto first = engine::MakeMemoryRecordTable();
  const auto second = engine::MakeMemoryRecordTable();
  SaveGameManager held(*first, [] { return std::int64_t{0}; }, hooks);
  SaveGameManager free(*second, [] { return std::int64_t{0}; }, hooks);
  {
    SaveGameManager::Batch batch(held);
    held.SaveAdsPlayed(true);
    free.SaveAdsPlayed(true);
    free.SaveNotificationToggle(false);
    EXPECT_FALSE(first->Has("AdsPlayed")) << "held by its batch";
    EXPECT_EQ(second->Load("AdsPlayed", ""), "true") << "no batch of its own is open";
    EXPECT_TRUE(held.LoadAdsPlayed());
    // The held manager never saved this toggle, so it answers with the default, true, although the
    // other manager has just stored false.
    EXPECT_TRUE(held.LoadNotificationToggle()) << "the other manager's save is not this one's";
  }
  EXPECT_EQ(first->Load("AdsPlayed", ""), "true");
  // The one key proves that closing the batch wrote what its own manager held and not the toggle
  // saved through the other.
  EXPECT_EQ(first->Keys(), std::vector<std::string>{"AdsPlayed"});
}

TEST_F(SaveRecords, ABadRecordIsKeptAsideAndTheStartGoesOn) {
  // Each case puts one unreadable text under its key and loads the game. The texts fail at
  // different depths: broken JSON, a root that is not an object, a field of the wrong type, and
  // numbers that parse but are no valid value, such as a phase of 3, which has two bits set.
  struct Case {
    const char* what;
    const char* key;
    std::string text;
  } cases[] = {
      {"wrong type", "PlayerData", R"({"GameDay": "three", "PlayerName": "Bo"})"},
      {"truncated", "PlayerData", R"({"GameDay": 3, "Characters": [{"Id": 0, "Na)"},
      {"unknown enum value", "PlayerData", R"({"GameDay": 3, "Characters": [{"Id": 0, "CurrentSkinId": 77}]})"},
      {"a set of phases as the phase", "PlayerData", R"({"GameDay": 3, "CurrentGameTime": 3})"},
      {"the mini-game bit as the phase", "PlayerData", R"({"GameDay": 3, "CurrentGameTime": 64})"},
      {"not an object", "PlayerData", "[]"},
      {"empty", "PlayerData", ""},
      {"counters of a wrong type", "EventExtraDatas", R"({"eventCount": {"E_1": true}})"},
      {"dialogue counters truncated", "DialogueExtraDatas", R"({"dialogueCount": {"D_1": 2)"},
  };
  for (const auto& c : cases) {
    // Starts each case from an empty store, so the previous case's record cannot take part in this
    // one.
    Saves().OnCleanSave();
    Records().Save(c.key, c.text);
    logs.Clear();
    system->LoadAll();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, std::string("\"") + c.key + "\""), 1) << c.what;
    // The text is kept exactly as it was. For the empty case this still needs a stored record,
    // since a missing one does not compare equal to an empty string.
    EXPECT_EQ(Records().Load(std::string(c.key) + ".corrupt"), c.text) << c.what;
    // The game started from the defaults.
    EXPECT_EQ(system->GetResource("energy"), 30) << c.what;
    EXPECT_EQ(system->GetGameDay(), 1) << c.what;
    // The wrong-type case carries a perfectly readable PlayerName, "Bo", yet the default is
    // expected: a record with one bad field is dropped whole, not patched together.
    EXPECT_EQ(system->GetPlayerName(), "Parent") << c.what;
    EXPECT_EQ(system->GetCharacterCount(), 1) << c.what;
    EXPECT_TRUE(system->eventExtraData.eventCount.empty()) << c.what;
    EXPECT_TRUE(system->dialogueExtraData.dialogueCount.empty()) << c.what;
  }
  // The error says which field was wrong.
  Saves().OnCleanSave();
  Records().Save("PlayerData", R"({"Characters": [{"Emotion": 99}]})");
  logs.Clear();
  system->LoadAll();
  // The path names the list index as well as the field, so a fault can be found among several
  // characters.
  EXPECT_TRUE(logs.Contains("Characters[0].Emotion")) << logs.Lines().front().text;
  // A second start has nothing left to complain about.
  logs.Clear();
  // The first load must have dealt with the bad record for good; were it still under its own key,
  // the error would come back at each start.
  system->LoadAll();
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveRecords, ACleanSaveMakesTheNextStartAFirstStart) {
  system->playerData.GameDay = 9;
  system->CountEvent("E_1");
  Saves().SaveAdsPlayed(true);
  Saves().SaveSceneData(SceneId::Park, SampleSceneRecord{{{"x", 1}}});
  // The day and the event counter so far live in memory only; this puts them in the store, so the
  // cleaning has something of theirs to remove.
  system->SaveAll();
  Saves().OnCleanSave();
  EXPECT_TRUE(Records().Keys().empty());
  // Cleaning empties the store, while the system in memory is expected to be back at day 1 only
  // after this load.
  system->LoadAll();
  EXPECT_EQ(system->GetGameDay(), 1);
  EXPECT_TRUE(system->eventExtraData.eventCount.empty());
  EXPECT_FALSE(Saves().LoadAdsPlayed());
  EXPECT_EQ(Saves().LoadSceneData<SampleSceneRecord>(SceneId::Park), SampleSceneRecord{});
}

TEST_F(SaveRecords, ASavedGameComesBackWhole) {
  system->playerData.CurrentGameTime = GameTime::AfternoonEnd;
  system->AddNewCharacter(SceneId::Hospital, CharacterSkinId::TumoThin, 1, 5);
  system->ChangeResource("money", 40);
  system->UnlockSkin(CharacterSkinId::TumoBacon);
  system->CountDialogue("D_1");
  system->SaveAll();
  // A copy taken by value after saving, so the reset on the next line does not reach it.
  const PlayerPresistentData saved = system->playerData;
  // Wipes the memory before loading; otherwise the comparison would pass even if nothing were read
  // back.
  system->playerData = PlayerPresistentData::NewRecord(0);
  system->dialogueExtraData = {};
  system->LoadAll();
  EXPECT_EQ(system->playerData, saved);
  // The added character is the second one: a new game already has Character_0.
  EXPECT_EQ(system->GetCharacterData("Character_1")->CurrentSceneId, SceneId::Hospital);
  EXPECT_EQ(system->GetDialogueTriggerCount("D_1"), 1);
}

}  // namespace
