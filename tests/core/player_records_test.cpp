/*
 * Checks the saved records: their starting values, their JSON form, and how reading treats absent,
 * unknown and wrong fields. ToJson and ReadJson are run against each other and against a fixed
 * text, so a change on one side alone shows up. A read either succeeds and overwrites just the
 * fields it found, or fails, names the field in a JsonFault and leaves the target as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/player_records.h"

using namespace tumo;
using nlohmann::json;

namespace {

// Parameters are found by a zero-based index, and an index outside the list, negative ones
// included, gives an empty string instead of failing.
TEST(DiaryData, ParametersByIndex) {
  const DiaryData line = DiaryData::CreateDiaryData("character_diary_day", {"1", "two"});
  EXPECT_EQ(line.Key, "character_diary_day");
  struct Case {
    std::int32_t index;
    std::string expected;
  } cases[] = {{0, "1"}, {1, "two"}, {2, ""}, {-1, ""}, {1000, ""}};
  for (const auto& c : cases) EXPECT_EQ(line.GetParameter(c.index), c.expected) << c.index;
  EXPECT_EQ(DiaryData::CreateDiaryData("k").GetParameter(0), "");
}

// The one argument becomes both the first and the last time the game was opened. The record itself
// starts without characters or resources.
TEST(PlayerRecords, NewPlayerRecord) {
  const auto data = PlayerPresistentData::NewRecord(1767254400);
  EXPECT_EQ(data.GameDay, 1);
  EXPECT_EQ(data.BattleGameDay, -1);
  EXPECT_EQ(data.ClassChoice, -1);
  EXPECT_EQ(data.PlayerName, "Parent");
  EXPECT_TRUE(data.MusicOn);
  EXPECT_TRUE(data.SoundOn);
  EXPECT_EQ(data.TextSize, TextSize::Normal);
  EXPECT_FALSE(data.HighContrast);
  EXPECT_EQ(data.CurrentGameTime, GameTime::None);
  EXPECT_EQ(data.LastTimeOpenGame, 1767254400);
  EXPECT_EQ(data.FirstTimeOpenGameTime, data.LastTimeOpenGame);
  EXPECT_TRUE(data.Characters.empty());
  EXPECT_TRUE(data.Resources.empty());
}

// The comparison is by value, so the order of the members is free, but a renamed, added or dropped
// one fails. A renamed field matters because reading ignores unknown names: an older save would
// lose that value without a fault.
TEST(PlayerRecords, NewPlayerRecordJsonIsGolden) {
  const json golden = json::parse(R"({
    "BattleGameDay": -1, "Characters": [], "ClassChoice": -1, "CurrentGameTime": 0, "PhaseBeganAt": 0,
    "FirstTimeOpenGameTime": 1767254400, "GameDay": 1, "LastTimeOpenGame": 1767254400,
    "Loaded": false, "MaxResources": {}, "MusicOn": true, "NewDiary": false, "NewSkin": false,
    "PlayerName": "Parent", "Resources": {}, "SoundOn": true, "TotalPlayedSeconds": 0,
    "UnlockedSkins": [], "TextSize": 0, "HighContrast": false})");
  EXPECT_EQ(ToJson(PlayerPresistentData::NewRecord(1767254400)), golden);
}

// The player fields set here differ from what NewRecord gives. A field that was forgotten in
// writing or reading would come back at its default and make the comparison fail.
PlayerPresistentData SamplePlayer() {
  PlayerPresistentData p = PlayerPresistentData::NewRecord(1700000000);
  p.CurrentGameTime = GameTime::EveningEnd;
  p.PhaseBeganAt = 1700064000;
  p.GameDay = 12;
  p.TotalPlayedSeconds = 4000;
  p.Resources = {{"energy", 30}, {"money", 250}};
  p.MaxResources = {{"energy", 100}};
  p.UnlockedSkins = {CharacterSkinId::TumoFat, CharacterSkinId::TumoBun};
  // Quotes and a non-ASCII letter must survive the escaping. The library's dump() throws on text
  // that is not UTF-8, so the compiler's character set matters for this literal.
  p.PlayerName = "Mum \"quoted\" \u00e9";
  p.BattleGameDay = 14;
  p.NewDiary = true;
  p.Loaded = true;
  p.SoundOn = false;
  p.TextSize = TextSize::Larger;
  p.HighContrast = true;
  CharacterPresistentData c;
  c.Id = 0;
  c.sceneObjectId = "Character_0";
  c.CurrentSceneId = SceneId::Park;
  c.CurrentSkinId = CharacterSkinId::TumoBacon;
  c.Emotion = CharacterEmotionId::Sick;
  c.Happiness = 4;
  c.Age = 11;
  c.DiaryDatas = {DiaryData::CreateDiaryData("character_diary_day", {"12"})};
  c.CharacterStatus = {"Sick", "Hungry"};
  c.DefaultSkinTime = 1700086400;
  p.Characters.push_back(c);
  return p;
}

TEST(PlayerRecords, RecordsRoundTripThroughJsonText) {
  const PlayerPresistentData player = SamplePlayer();
  PlayerPresistentData back;
  JsonFault fault;
  // Going through dump and parse tests the text a save would hold, not just the json object in
  // memory.
  ASSERT_TRUE(ReadJson(json::parse(ToJson(player).dump()), back, fault)) << fault.Text();
  EXPECT_EQ(back, player);

  EventExtraDatas events;
  events.eventCount = {{"E_1", 3}};
  events.eventLastTriggerTime = {{"E_1", 4102444800LL}};  // past the 32-bit range
  events.eventLastTriggerGameDay = {{"E_1", 7}};
  events.eventLock = {{"E_1", false}, {"E_2", true}};
  EventExtraDatas eventsBack;
  ASSERT_TRUE(ReadJson(json::parse(ToJson(events).dump()), eventsBack, fault)) << fault.Text();
  EXPECT_EQ(eventsBack, events);

  DialogueExtraDatas dialogues;
  dialogues.dialogueCount = {{"D_hello", 2}};
  DialogueExtraDatas dialoguesBack;
  ASSERT_TRUE(ReadJson(ToJson(dialogues), dialoguesBack, fault)) << fault.Text();
  EXPECT_EQ(dialoguesBack, dialogues);
  EXPECT_TRUE(ToJson(dialogues).contains("dialogueCount"));
}

TEST(PlayerRecords, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
  // The odd time 99 shows that a missing field keeps what the target already held:
  // FirstTimeOpenGameTime is still 99 after the read, not a value the reader made up.
  PlayerPresistentData back = PlayerPresistentData::NewRecord(99);
  JsonFault fault;
  ASSERT_TRUE(ReadJson(json::parse(R"({"GameDay": 5, "Characters": [{"Id": 0}], "Extra": [1, 2]})"), back, fault));
  EXPECT_EQ(back.GameDay, 5);
  EXPECT_EQ(back.PlayerName, "Parent");
  EXPECT_EQ(back.BattleGameDay, -1);
  EXPECT_EQ(back.FirstTimeOpenGameTime, 99);
  EXPECT_EQ(back.PhaseBeganAt, 0) << "a save without the moment its phase began reads as long ago";
  EXPECT_EQ(back.TextSize, TextSize::Normal) << "a save from before the text size reads at the normal size";
  EXPECT_FALSE(back.HighContrast);
  ASSERT_EQ(back.Characters.size(), 1u);
  // The character in the text carries only an Id, so its emotion and skin come from the defaults
  // of a new CharacterPresistentData.
  EXPECT_EQ(back.Characters[0].Emotion, CharacterEmotionId::Happy);
  EXPECT_EQ(back.Characters[0].CurrentSkinId, CharacterSkinId::TumoNormal);
}

// Wrong types, numbers outside the range and unknown enum values are all refused. For example
// 3000000000 is a whole number but above 2147483647, so GameDay does not take it.
TEST(PlayerRecords, FaultsNameTheFieldAndLeaveTheRecordAlone) {
  struct Case {
    const char* text;
    // Members are joined by dots and list positions, counted from 0, stand in brackets, so a fault
    // in the second character starts with Characters[1].
    const char* path;
  } cases[] = {
      {R"({"GameDay": "five"})", "GameDay"},
      {R"({"GameDay": 3000000000})", "GameDay"},
      {R"({"GameDay": 1.5})", "GameDay"},
      {R"({"Loaded": 1})", "Loaded"},
      {R"({"PhaseBeganAt": "noon"})", "PhaseBeganAt"},
      {R"({"CurrentGameTime": 256})", "CurrentGameTime"},
      {R"({"CurrentGameTime": 5})", "CurrentGameTime"},  // two phases at once
      {R"({"CurrentGameTime": 64})", "CurrentGameTime"},
      {R"({"Characters": {}})", "Characters"},
      {R"({"Characters": [{"Id": 0}, {"CurrentSceneId": 99}]})", "Characters[1].CurrentSceneId"},
      {R"({"Characters": [{"DiaryDatas": [{"Parameters": [1]}]}]})", "Characters[0].DiaryDatas[0].Parameters[0]"},
      {R"({"Resources": {"energy": null}})", "Resources.energy"},
      {R"({"UnlockedSkins": [1, 8]})", "UnlockedSkins[1]"},  // one past the last skin
      {R"({"PlayerName": null})", "PlayerName"},
      {R"({"TextSize": 3})", "TextSize"},  // one past Larger
      {R"({"HighContrast": "yes"})", "HighContrast"},
  };
  for (const auto& c : cases) {
    PlayerPresistentData back = PlayerPresistentData::NewRecord(5);
    const PlayerPresistentData before = back;
    JsonFault fault;
    EXPECT_FALSE(ReadJson(json::parse(c.text), back, fault)) << c.text;
    EXPECT_EQ(fault.Path(), c.path) << c.text;
    EXPECT_FALSE(fault.What().empty());
    // Holds even when an earlier part was good: with a valid first character and a bad scene in
    // the second, the list stays empty as before.
    EXPECT_EQ(back, before) << c.text;
  }
  PlayerPresistentData back;
  JsonFault fault;
  EXPECT_FALSE(ReadJson(json::parse("[1, 2]"), back, fault));
  // A fault at the root has no field to name, so its text is the message alone.
  EXPECT_EQ(fault.Text(), "expected an object");
}

}  // namespace
