/*
 * Starts the game as a separate process on a save file, lets it end, then reads that file directly
 * or starts the game on it again, so the checks cover what reached the disk. A run takes a list of
 * JSON commands and gives its answers in the same order, so answer i belongs to command i. A run
 * has to end before its save is opened, and where another start follows, the SaveFile sits in a
 * block of its own so that it is gone by then. The description of a new player is shared by the
 * fresh-save test and the spoilt-record test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "e2e/run_tumo.h"
#include "e2e/save_file.h"
#include "tumo_build_paths.h"

// The player state through the real binary and a real save file.

namespace {

using nlohmann::json;

// A fixed start time makes the saved times exact: every run opens at the same moment, so times can
// be compared with == across runs.
const std::string kClock = "--clock 2026-03-02T09:00:00";

// Runs the binary like RunTumo and also keeps what it logged on stderr.
TumoRun RunTumoKeepingLog(const std::vector<std::string>& lines, const std::string& options, std::string& log) {
  const std::string script = TempPath("state-script.jsonl");
  const std::string errors = TempPath("state-stderr.txt");
  {
    // The block destroys the stream, which flushes and closes the script before the binary reads
    // it.
    std::ofstream out(script);
    for (const auto& line : lines) out << line << '\n';
  }
  // Only stderr goes to the file; stdout stays on the pipe, so log lines don't mix with the JSON
  // answers.
  const std::string command =
      std::string(TUMO_BINARY) + " --headless " + options + " --script " + script + " 2>" + errors;
  TumoRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string text;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // Waits for the process to end, so the log file read below is complete.
  const int raw = ::pclose(pipe);
  // An exit code lies between 0 and 255, so -1 marks a run that did not exit normally, such as one
  // ended by a signal.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(text);
  // With exceptions off, a line that is not JSON becomes a discarded value and still counts as an
  // answer, so the size checks stay meaningful.
  for (std::string line; std::getline(in, line);) run.answers.push_back(json::parse(line, nullptr, false));
  std::ifstream logFile(errors);
  log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
  return run;
}

std::set<std::string> KeysOf(const json& object) {
  std::set<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
  return keys;
}

// childScene: 3 (School) for a new child, 1 (Home) once the start has placed it.
void ExpectFreshPlayer(const json& state, int childScene = 3) {
  // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
  ASSERT_EQ(state["ok"], true) << state.dump();
  EXPECT_EQ(state["resources"], json({{"money", 0}, {"energy", 30}, {"gold", 0}}));
  EXPECT_EQ(state["maxResources"]["energy"], 100);
  const json& player = state["player"];
  // The state answer above lists money and gold as 0, while the record leaves them out: a missing
  // entry reads as zero.
  EXPECT_EQ(player["Resources"], json({{"energy", 30}})) << "no money or gold entry";
  EXPECT_EQ(player["MaxResources"], json({{"energy", 100}}));
  EXPECT_EQ(player["GameDay"], 1);
  EXPECT_EQ(state["gameDay"], 1);
  EXPECT_EQ(player["BattleGameDay"], -1);
  EXPECT_EQ(player["ClassChoice"], -1);
  EXPECT_EQ(player["PlayerName"], "Parent");
  ASSERT_EQ(player["Characters"].size(), 1u);
  const json& child = player["Characters"][0];
  EXPECT_EQ(child["sceneObjectId"], "Character_0");
  EXPECT_EQ(child["CurrentSceneId"], childScene);
  EXPECT_EQ(child["CurrentSkinId"], 1) << "TumoNormal";
  EXPECT_EQ(child["DefaultSkinId"], 1) << "TumoNormal";
  EXPECT_EQ(child["Happiness"], 3);
  EXPECT_EQ(child["Score"], 3);
  EXPECT_EQ(child["DiaryDatas"], json::parse(R"([{"Key": "character_diary_day", "Parameters": ["1"]},
                                                 {"Key": "character_dairy_introduction_0", "Parameters": []}])"));
}

TEST(StateEndToEnd, AFreshSaveSurvivesQuitAndReadsAsJsonInTheFile) {
  const std::string save = FreshSavePath("fresh");
  const std::string options = "--save " + save + " " + kClock;

  // Two seconds of play, then quit: the quit handling records them and saves.
  TumoRun first = RunTumo({R"({"cmd":"state"})", R"({"cmd":"frames","n":4,"dt":0.5})", R"({"cmd":"quit"})"}, options);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.answers.size(), 3u);
  ExpectFreshPlayer(first.answers[0]);
  EXPECT_EQ(first.answers[0]["phase"], "None");
  // A copy from before any frame has run; the expected record is built from it further down.
  const json started = first.answers[0]["player"];
  EXPECT_EQ(started["LastTimeOpenGame"], started["FirstTimeOpenGameTime"]);

  // The file holds the record as readable JSON with the records' own field names.
  json stored;
  {
    SaveFile file(save);
    ASSERT_TRUE(file.Open());
    const auto row = file.Row("PlayerData");
    ASSERT_TRUE(row.has_value());
    stored = json::parse(*row, nullptr, false);
    ASSERT_FALSE(stored.is_discarded()) << *row;
    EXPECT_EQ(KeysOf(stored), KeysOf(started));
    // The match is exact, so adding, renaming or dropping a saved field fails here until this list
    // follows.
    EXPECT_EQ(KeysOf(stored),
              (std::set<std::string>{"CurrentGameTime", "PhaseBeganAt", "Characters", "LastTimeOpenGame", "GameDay",
                                     "TotalPlayedSeconds", "Resources", "MaxResources", "UnlockedSkins", "PlayerName",
                                     "BattleGameDay", "ClassChoice", "NewSkin", "NewDiary", "FirstTimeOpenGameTime",
                                     "Loaded", "MusicOn", "SoundOn", "TextSize", "HighContrast"}));
    EXPECT_EQ(KeysOf(stored["Characters"][0]),
              (std::set<std::string>{"Id", "Name", "Happiness", "Score", "CurrentSceneId", "sceneObjectId",
                                     "DefaultSkinId", "CurrentSkinId", "Emotion", "Age", "Intelligent", "LookValue",
                                     "BattlePoint", "DiaryDatas", "CharacterStatus", "DefaultSkinTime"}));
    EXPECT_TRUE(file.Row("EventExtraDatas").has_value()) << "the quit saved everything";
    EXPECT_TRUE(file.Row("DialogueExtraDatas").has_value());
  }
  json expected = started;
  // Four frames of 0.5 s make 2 s, added both to the opening time and to the play time, which
  // began at 0.
  expected["LastTimeOpenGame"] = started["FirstTimeOpenGameTime"].get<std::int64_t>() + 2;
  expected["TotalPlayedSeconds"] = 2;
  expected["Characters"][0]["CurrentSceneId"] = 1;  // the start brings the child home
  EXPECT_EQ(stored, expected);

  // A second start with the same save shows that same record.
  TumoRun second = RunTumo({R"({"cmd":"state"})"}, options);
  ASSERT_EQ(second.status, 0);
  ASSERT_EQ(second.answers.size(), 1u);
  ExpectFreshPlayer(second.answers[0], 1);
  // The clock is back at its start, yet LastTimeOpenGame still has the 2 s of the first run: the
  // state is asked before a frame could change it.
  EXPECT_EQ(second.answers[0]["player"], stored);
}

TEST(StateEndToEnd, TheEndOfTheScriptSavesWithoutAQuit) {
  const std::string save = FreshSavePath("script-end");
  const std::string options = "--save " + save + " " + kClock;
  // Setting the phase saves nothing by itself: only the application's quit
  // at the end of input can have stored it.
  TumoRun run = RunTumo({R"({"cmd":"pause"})", R"({"cmd":"resume"})", R"({"cmd":"phase","set":"EveningEnd"})"},
                        options);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 3u);
  for (const json& answer : run.answers) EXPECT_EQ(answer["ok"], true) << answer.dump();
  {
    SaveFile file(save);
    ASSERT_TRUE(file.Open());
    // EveningEnd is stored as the number 32. A missing row becomes an empty object, so the
    // comparison fails instead of the parse throwing.
    EXPECT_EQ(json::parse(file.Row("PlayerData").value_or("{}"))["CurrentGameTime"], 32);
  }
  run = RunTumo({R"({"cmd":"state"})"}, options);
  ASSERT_EQ(run.answers.size(), 1u);
  EXPECT_EQ(run.answers[0]["phase"], "EveningEnd");
}

TEST(StateEndToEnd, ForceNextFromANewSaveStartsTheSecondDay) {
  const std::string save = FreshSavePath("force-next");
  const std::string options = "--save " + save + " " + kClock;
  // The first step leaves None for MorningStart and turns day 1 into day 2; the second goes on to
  // MorningEnd within day 2.
  TumoRun run = RunTumo({R"({"cmd":"forceNext"})", R"({"cmd":"state"})", R"({"cmd":"forceNext"})"}, options);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_EQ(run.answers[0]["phase"], "MorningStart");
  const json& state = run.answers[1];
  EXPECT_EQ(state["phase"], "MorningStart");
  EXPECT_EQ(state["gameDay"], 2);
  const json& child = state["player"]["Characters"][0];
  EXPECT_EQ(child["Age"], 1);
  // Diary entries are appended, so the new day's line is the last one.
  EXPECT_EQ(child["DiaryDatas"].back(), json({{"Key", "character_diary_day"}, {"Parameters", {"2"}}}));
  EXPECT_EQ(run.answers[2]["phase"], "MorningEnd");

  // No quit command was sent, so this start also shows that the phase and the day were stored.
  run = RunTumo({R"({"cmd":"state"})"}, options);
  ASSERT_EQ(run.answers.size(), 1u);
  EXPECT_EQ(run.answers[0]["phase"], "MorningEnd");
  EXPECT_EQ(run.answers[0]["gameDay"], 2);
}

TEST(StateEndToEnd, ABadStoredRecordStartsFromItsDefaultAndTheLogNamesTheKey) {
  struct Case {
    const char* what;
    const char* key;
    // The broken rows carry some valid fields, such as day 4 or the name Bo, to show that a bad
    // record is dropped whole. In the two-phase row, 5 is 4 + 1, while a single phase is one bit,
    // like 32.
    std::string text;
  } cases[] = {
      {"wrong type", "PlayerData", R"({"GameDay": "two", "PlayerName": "Bo"})"},
      {"truncated text", "PlayerData", R"({"GameDay": 4, "Characters": [{"Id": 0, "Name": "Ti)"},
      {"unknown enum value", "PlayerData", R"({"GameDay": 4, "Characters": [{"Id": 0, "CurrentSceneId": 42}]})"},
      {"two phases at once", "PlayerData", R"({"GameDay": 4, "CurrentGameTime": 5})"},
      {"bytes that are not text", "PlayerData", "{\"PlayerName\": \"\xff\xfe\"}"},
      {"counters of a wrong type", "EventExtraDatas", R"({"eventCount": {"E_1": "many"}})"},
      {"counters truncated", "DialogueExtraDatas", R"({"dialogueCount": {"D_1": 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string save = FreshSavePath("bad");
    const std::string options = "--save " + save + " " + kClock;
    // A first start makes the file; then the record is spoilt behind the game's back.
    ASSERT_EQ(RunTumo({R"({"cmd":"quit"})"}, options).status, 0);
    {
      SaveFile file(save);
      ASSERT_TRUE(file.Open());
      ASSERT_TRUE(file.Write(c.key, c.text));
    }

    std::string log;
    TumoRun run = RunTumoKeepingLog({R"({"cmd":"state"})"}, options, log);
    ASSERT_EQ(run.status, 0) << log;
    ASSERT_EQ(run.answers.size(), 1u) << log;
    // The child is still at School (3) in every case: a spoilt player record falls back to its
    // default, and where only counters are spoilt, the first start quit before any frame could
    // bring the child home.
    ExpectFreshPlayer(run.answers[0]);
    EXPECT_NE(log.find(std::string("error: Save record \"") + c.key + "\""), std::string::npos) << log;

    SaveFile file(save);
    ASSERT_TRUE(file.Open());
    // The spoilt text must be found unchanged, byte for byte, under the key with .corrupt added.
    EXPECT_EQ(file.Row(std::string(c.key) + ".corrupt"), c.text) << "kept aside, not lost";
    const auto row = file.Row(c.key);
    ASSERT_TRUE(row.has_value()) << "the quit saved the default in its place";
    EXPECT_FALSE(json::parse(*row, nullptr, false).is_discarded());
  }
}

}  // namespace
