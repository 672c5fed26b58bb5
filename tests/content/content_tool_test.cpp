/*
 * Runs the built tumo-content binary as a separate process and checks its exit status, standard
 * output and standard error. The small commands (csv, command, gametime, bracket, split) print
 * JSON, which is compared as parsed values rather than as text. The check command is run on
 * fixture folders with planted faults, where its fault lines are compared word for word and in
 * order, and on the authored assets, which must have none. The build command is tested by loading
 * its output with the game's own loader and by dumping it back to JSON. Runs share one pair of
 * input and error files in a scratch folder, so they must follow one another.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/table_asset.h"
#include "content/event_data.h"
#include "engine/scratch_folder.h"
#include "tumo_build_paths.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One run of the built tumo-content binary.
struct ToolRun {
  // Stays -1 when the process could not be started or did not exit normally, so it cannot be
  // mistaken for a real exit status.
  int status = -1;
  std::string out;
  // Standard error split into lines without their line breaks, in the order they were written.
  std::vector<std::string> errLines;
  // The last argument turns exceptions off: output that is not JSON gives a discarded value, and
  // the comparison fails instead of the test ending in a throw.
  json Json() const { return json::parse(out, nullptr, false); }
  // A closing line break adds no empty line at the end, and empty output gives an empty list.
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

// One scratch folder for the whole test process, removed when it ends.
const fs::path& TempDir() {
  static const ScratchFolder folder;
  return folder.Path();
}

// Wraps an argument in single quotes so the shell passes it on unchanged, including brackets, bars
// and spaces. A single quote inside cannot be escaped there, so it closes the quoting, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Reads the bytes unchanged, without line-end conversion. A file that cannot be opened gives an
// empty text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes the input to a file, builds one shell line that redirects both standard input and
// standard error to files in the scratch folder, and reads standard output through a pipe. Both
// files are overwritten on each run, so the result is copied into ToolRun before returning. Input
// left out means an empty file, so the tool never waits for a keyboard.
ToolRun RunContent(const std::vector<std::string>& args, const std::string& input = "") {
  const fs::path dir = TempDir();
  {
    // The inner block ends the stream's life before the command starts. Without it the input could
    // still sit in the stream's buffer when the tool reads the file.
    std::ofstream in(dir / "stdin", std::ios::binary);
    in << input;
  }
  std::string command = TUMO_CONTENT_BINARY;
  for (const std::string& arg : args) command += " " + Quote(arg);
  // popen carries only standard output here, so standard error gets its own file. That keeps the
  // messages apart from the JSON.
  command += " <" + Quote((dir / "stdin").string()) + " 2>" + Quote((dir / "stderr").string());
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // Waits for the process to end, which is why the error file is read only after this: by then it
  // is complete.
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream err(ReadFile(dir / "stderr"));
  for (std::string line; std::getline(err, line);) run.errLines.push_back(line);
  return run;
}

// One input covers the parser's special cases. The byte order mark is dropped, the quoted cell
// keeps its comma and turns doubled quotes into single ones, and both CR LF and a lone CR end a
// row. The comma in "d," opens an empty second cell because a line end follows, while the one
// after "last" at the very end of the input adds no cell. Empty input gives an empty list, not a
// list with one empty row.
TEST(ContentTool, CsvReadsStandardInputAsAFile) {
  const ToolRun run = RunContent({"csv"}, "\xEF\xBB\xBF" "a,\"b,\"\"c\"\"\"\r\nd,\rlast,");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Json(), json::parse(R"([["a","b,\"c\""],["d",""],["last"]])"));
  EXPECT_TRUE(run.errLines.empty());
  EXPECT_EQ(RunContent({"csv"}, "").Json(), json::array());
}

TEST(ContentTool, CommandPrintsTheParsedCell) {
  // Square brackets hold parameters, a colon starts a sub command and "&" joins to the next
  // command as And. The text after "&" ends up as an entry with an empty main command, which is
  // kept in the result and told as a warning. The line is -1 because the cell did not come from a
  // table.
  const ToolRun run = RunContent({"command"}, "changeResource[money][-10]:q[1]& b");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Json(), json::parse(R"({"line": [
      {"mainCommand": {"command": "changeResource", "parameters": ["money", "-10"]},
       "subCommands": [{"command": "q", "parameters": ["1"]}], "op": "And"},
      {"mainCommand": {"command": "", "parameters": []}, "subCommands": [], "op": "OR"}]})"));
  EXPECT_EQ(run.errLines, (std::vector<std::string>{"warning: CSV Reader Line(-1): Main Command should not be empty."}));

  // An unclosed bracket is an error and gives an empty line, with no part of the command kept.
  const ToolRun open = RunContent({"command"}, "a[");
  EXPECT_EQ(open.Json(), json::parse(R"({"line": []})"));
  EXPECT_EQ(open.errLines, (std::vector<std::string>{"error: CSV Line(-1): Open Bracket more than close Bracket"}));
}

TEST(ContentTool, GameTimeBracketAndSplit) {
  // The space before "me" is not trimmed, so that word is refused with a warning while "ms" still
  // counts. The result is the value of the good part alone.
  const ToolRun time = RunContent({"gametime", "ms| me"});
  EXPECT_EQ(time.Json(), 1);
  EXPECT_EQ(time.errLines, (std::vector<std::string>{"warning: CSV Line(-1): Wrong Trigger Time Type [ me]."}));
  EXPECT_EQ(RunContent({"gametime", "all|tu"}).Json(), 191);

  // Takes the text from the opening bracket to the one that matches it, brackets included. The
  // nested pair does not end it early, and the later "[e]" is ignored. A text that does not start
  // with a bracket, or whose bracket never closes, gives null.
  EXPECT_EQ(RunContent({"bracket", "[a[b]c]d[e]"}).Json(), "[a[b]c]");
  EXPECT_EQ(RunContent({"bracket", "a[b]"}).Json(), nullptr);
  EXPECT_EQ(RunContent({"bracket", "[a"}).Json(), nullptr);

  // A bar inside brackets does not split. Each piece keeps the separator that ended it, and the
  // "d" after the last separator is not in the result.
  EXPECT_EQ(RunContent({"split", "a|[b|c]|d", "|"}).Json(), json::parse(R"(["a|", "[b|c]|"])"));
  // Every character of the last argument is a separator of its own. The piece cut off before the
  // open bracket is still returned beside the error.
  const ToolRun open = RunContent({"split", "a|[b|", "|&"});
  EXPECT_EQ(open.Json(), json::parse(R"(["a|"])"));
  EXPECT_EQ(open.errLines, (std::vector<std::string>{"error: CSV Line(-1): Open Bracket more than close Bracket"}));
}

// Status 2 marks wrong use and keeps it distinct from status 1, with which check reports faults.
// The usage goes to standard error, so standard output stays empty for a caller that parses it.
TEST(ContentTool, WrongUseShowsTheUsage) {
  const ToolRun run = RunContent({"gametime"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  ASSERT_FALSE(run.errLines.empty());
  EXPECT_EQ(run.errLines[0], "usage: tumo-content COMMAND ...");
}

TEST(ContentTool, CheckListsEveryPlantedFault) {
  const std::string fixture = TUMO_SOURCE_DIR "/tests/content/fixtures/faulty";
  const std::string events = fixture + "/tables/events.csv:";
  const std::string dialogues = fixture + "/tables/dialogues.csv:";
  const std::string products = fixture + "/tables/products.csv:";
  const std::string games = fixture + "/tables/minigames.csv:";
  const ToolRun run = RunContent({"check", fixture});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = run.OutLines();
  // The fixture's effect cells name dialogues that its dialogue table does not hold.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       events + "2: error: TriggerEffect: dialogue id 'ok' in 'dialogueN' is in no table",
                       events + "3: error: TriggerEffect: dialogue id 'a' in 'dialogueN' is in no table",
                       events + "4: error: event id [dup] is used again (first at line 3)",
                       events + "4: error: TriggerEffect: dialogue id 'b' in 'dialogueN' is in no table",
                       events + "5: error: CSV Line(5): Open Bracket more than close Bracket",
                       events + "6: error: CSV Line(6): Wrong Trigger Time Type [xx].",
                       events + "6: error: CSV Line(6): Only accept 0 or 1 for Boolean Type.",
                       events + "6: error: TriggerEffect: dialogue id 'y' in 'dialogueN' is in no table",
                       events + "7: warning: CSV Reader Line(7): Main Command should not be empty.",
                       events + "8: error: TriggerEffect: position 's[Home]' of 'wait' has no object sub command "
                                "(s[SceneId]:so[id])",
                       dialogues + "3: error: CSV Line(3): Invalid integer string \" one \".",
                       dialogues + "3: error: CSV Line(3): Invalid Dialogue Type [Q], expected N, O, G, M or C.",
                       products + "3: error: CSV Line(3): Invalid Product Type [Huge].",
                       games + "3: error: CSV Line(3): Invalid Reward Range [5], expected two numbers as x|y.",
                       games + "3: error: mini-game id [Copy] is used again (first at line 2)",
                       fixture + "/localization/terms.csv:0: error: cannot read the terms; the game shows no text",
                       "16 content faults, 15 that the game cannot run with",
                   }));
  // Check writes its findings to standard output; standard error stays empty even when there are
  // faults.
  EXPECT_TRUE(run.errLines.empty());
}

TEST(ContentTool, CheckFindsWhatTheContentNamesOutsideItsTables) {
  const std::string fixture = TUMO_SOURCE_DIR "/tests/content/fixtures/references";
  const std::string events = fixture + "/tables/events.csv:";
  const std::string dialogues = fixture + "/tables/dialogues.csv:";
  const std::string terms = fixture + "/localization/terms.csv:";
  const std::string home = fixture + "/scenes/Home.json:";
  const ToolRun run = RunContent({"check", fixture});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = run.OutLines();
  // What is there (the phone and its sprite, the child's object, a clip with a
  // score, a layout, the keys of one and of several sentences, the skin key,
  // the increase key, a skin name in markup) is not told; each planted gap is,
  // where it is formed: a name in a term's markup at the term's line, the name
  // of an object whose dialogue says "@source" at the event it speaks in, the
  // icon of an object that speaks in "dialogueO" and, once it has one, its name
  // (the child that speaks in one needs neither), an object id that two
  // layouts share, a row whose every answer has a price, a variant whose
  // condition reads a character where the speaker is an object, a phone
  // message spoken by an event with no object (the child's own is fine), and
  // an event that a surer, higher one on its source always displaces (one
  // that puts itself away after its run does not), and a wait until the next
  // part of the day offered in a Start phase.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       events + "3: warning: scene object 'ghost' is not in scenes/Home.json",
                       events + "5: error: scene 'Park' has no layout scenes/Park.json",
                       events + "7: error: clip 'negative_click' has no score audio/scores/sf/negative_click.txt "
                                "nor a sound file in audio/sf/",
                       events + "8: error: localization key 'waiting_finish' is not in localization/terms.csv",
                       events + "8: warning: scene object 'bed' is not in scenes/Home.json",
                       events + "8: error: localization key 'dialogue_resource_money_reduce' is not in "
                                "localization/terms.csv",
                       events + "9: error: localization key 'scene_object_Home_phone' is not in "
                                "localization/terms.csv",
                       events + "9: warning: scene object 'phone' speaks in 'dialogueO' but has no icon "
                                "sprites/DialogIcon/phone (.svg or .png); the chat shows neither picture nor name",
                       events + "10: warning: scene object 'lamp' is also in scenes/School.json: events are kept "
                                "by object id, so the two objects' events push each other out",
                       events + "10: error: localization key 'sceneObject_name_lamp' is not in "
                                "localization/terms.csv",
                       events + "12: warning: the phone message 'note_0' of event 'letter' has no sender: the "
                                "event's source has no object, so the phone shows an empty portrait (speak it with "
                                "'dialogueC', or put the event on a character)",
                       events + "15: warning: event 'bath' is never met: 'diary' (priority 5 over 0) takes its "
                                "source 'Character_0' in the same phase every time it is offered",
                       events + "18: warning: event 'stall' starts a wait until the next part of the day (mode 1) "
                                "in a Start phase: the wait holds that phase until then, and its End phase is lost; "
                                "offer it in the End phase only",
                       dialogues + "2: error: localization key 'dialogue_choice_nope' is not in localization/terms.csv",
                       dialogues + "3: warning: dialogue 'hi_1': every answer has a price, so a player who can pay "
                                   "none of them cannot close the chat; add a free answer",
                       dialogues + "4: error: dialogue 'hi_2' has no text: neither 'dialogue_hi_2' nor "
                                   "'dialogue_hi_2_0' is in localization/terms.csv",
                       dialogues + "5: warning: dialogue 'ring_0' never shows in event 'ring': its condition "
                                   "'CharacterHappyGreaterThan' reads the speaker's character, and the event's source has none",
                       dialogues + "8: error: localization key 'waiting_finish' is not in localization/terms.csv",
                       terms + "6: error: 'dialogue_choice_yes' has no Cantonese text",
                       terms + "10: error: localization key 'scene_object_Home_phone' is not in "
                               "localization/terms.csv",
                       terms + "13: warning: key 'dialogue_waiting_nap' is repeated (first at line 9); the "
                               "game keeps the first",
                       home + "6: error: sprite 'BackgroundEvening' of object 'background' is not in "
                              "sprites/SceneHome/ nor in sprites/GeneralScene/ (.svg or .png)",
                       home + "9: error: sprite 'lampLit' of object 'lamp' is not in sprites/SceneObject/ "
                              "(.svg or .png)",
                       "23 content faults, 13 that the game cannot run with",
                   }));
  EXPECT_TRUE(run.errLines.empty());
}

// Each planted fault of a layout and of the body table is named with its
// file, line, object and field, as the game's own readers word it.
TEST(ContentTool, CheckNamesEveryFaultyFieldOfLayoutsAndBodyData) {
  const std::string fixture = TUMO_SOURCE_DIR "/tests/content/fixtures/layouts";
  const std::string park = fixture + "/scenes/Park.json:";
  const std::string body = fixture + "/characters/body_datas.json:";
  // The exit status is not checked here, and the summary line is filtered out below with the other
  // files' lines. Only what is said about the layout and the body table counts.
  const ToolRun run = RunContent({"check", fixture});
  std::vector<std::string> lines;
  for (const std::string& line : run.OutLines())
    if (line.starts_with(park) || line.starts_with(body)) lines.push_back(line);
  // The messages quote the value as it was found, so a wrong type can be told from a wrong value:
  // 7 is a number and "big" a text. One mistake can cause two lines: the scene id given as a list
  // falls back to an empty text, and that in turn is told as an unknown scene.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       body + "9: warning: entry 1 \"TumoNormal\": field \"Skin.localScale\" should be a list of 3 "
                              "numbers, not \"1\"; the default is used",
                       body + "11: warning: entry 1 \"TumoNormal\": field \"LeftEar\" is unknown and not read",
                       park + "3: warning: the layout: field \"width\" should be a number, not \"wide\"; the default "
                              "is used",
                       park + "5: warning: slot \"bench_0\": field \"x\" should be a number, not \"a\"; the default "
                              "is used",
                       park + "13: warning: object \"fountain\": field \"sprite\" should be a text, not 7; the default "
                              "is used",
                       park + "14: warning: object \"fountain\": field \"scale\" should be a number, not \"big\"; the "
                              "default is used",
                       park + "20: warning: object \"kite\": field \"enabled\" should be true or false, not \"yes\"; "
                              "the default is used",
                       park + "21: warning: object \"kite\": field \"touchable\" should be true or false, not 1; the "
                              "default is used",
                       park + "22: warning: object \"kite\": field \"sortingLayer\" is not read: only a "
                              "StaticSceneObject has it",
                       park + "27: warning: object \"sky\": field \"orderInLayer\" should be a whole number, not 1.5; "
                              "the default is used",
                       park + "28: warning: object \"sky\": field \"scael\" is unknown and not read",
                       park + "33: warning: object \"gate\": field \"sceneId\" should be a text, not [\"Home\"]; the "
                              "default is used",
                       park + "33: warning: scene button gate leads to an unknown scene ''",
                   }));
}

// Guards the real assets: a new warning is enough to fail this, not just an error, because the
// summary must be the only line. The tool's output is attached to each expectation so that a
// failure shows which fault was found.
TEST(ContentTool, CheckPassesTheAuthoredContentWithoutAFault) {
  const ToolRun run = RunContent({"check", TUMO_SOURCE_DIR "/assets"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{"0 content faults, 0 that the game cannot run with"})) << run.out;
}

TEST(ContentTool, CheckFailsOnAMissingTable) {
  // The folder exists but is empty, so what is tested is the missing table and not a missing
  // folder.
  const fs::path assets = TempDir() / "no-tables";
  fs::create_directories(assets);
  const ToolRun run = RunContent({"check", assets.string()});
  EXPECT_EQ(run.status, 1);
  // Only searches for the one message, since an empty folder can bring further faults with it.
  EXPECT_NE(run.out.find("tables/events.csv:0: error: cannot read the table"), std::string::npos) << run.out;
}

// Converts the same faulty fixture that the check test uses, then reads the result back in two
// ways: through EventData::Load, as the game would, and through the dump command.
TEST(ContentTool, BuildWritesTablesTheGameLoads) {
  const fs::path out = TempDir() / "built";
  // Clears the output folder first, so the tables found below must come from this run.
  fs::remove_all(out);
  const ToolRun run = RunContent({"build", TUMO_SOURCE_DIR "/tests/content/fixtures/faulty", out.string()});
  // Faulty content still converts: each bad cell has its default, and the faults are told.
  EXPECT_EQ(run.status, 0);
  // The same 16 faults that check lists, without the summary line. Build writes them to standard
  // error and still ends with 0, where check ends with 1.
  EXPECT_EQ(run.errLines.size(), 16u);
  const tumo::EventData events = tumo::EventData::Load(out / "tables/events.tbl");
  // Rows with faults are not dropped, so the count includes them. The test stops here on a wrong
  // count because entry 6 is read next.
  ASSERT_EQ(events.datas.size(), 8u);
  EXPECT_EQ(events.datas[6].EventId, "blank");
  EXPECT_EQ(events.datas[6].SourceLine, 7);
  for (const char* table : {"dialogues.tbl", "products.tbl", "minigames.tbl"}) {
    EXPECT_TRUE(fs::exists(out / "tables" / table)) << table;
  }
  const ToolRun dump = RunContent({"dump", (out / "tables/minigames.tbl").string()});
  // A reward range that is not written as two numbers is stored as the default pair of zeros, so
  // the built table has a value for the field all the same.
  EXPECT_EQ(dump.Json()[1]["RewardRange"], json::parse("[0.0, 0.0]"));
}

}  // namespace

// The overlap is measured against the smaller of the two areas. A small bird that lies wholly
// inside a tree's area therefore counts as 100%, however little of the tree it covers. The cases
// set the limit somewhere between the lamps' fifth, which passes, and the stalls' half, which is
// told.
TEST(ContentTool, CheckWarnsOfTouchAreasThatOverlapOrRunPastTheScene) {
  const std::string fixture = TUMO_SOURCE_DIR "/tests/content/fixtures/overlaps";
  const std::string park = fixture + "/scenes/Park.json:";
  const ToolRun run = RunContent({"check", fixture});
  // Keeps only the lines about the one layout, so other faults of the fixture and the summary do
  // not matter here.
  std::vector<std::string> lines;
  for (const std::string& line : run.OutLines())
    if (line.starts_with(park)) lines.push_back(line);
  // Half of a stall, and the whole of the small bird, are shared; a fifth of
  // the lamps is not too much, the cup's overlap is meant, and neither the
  // backdrop nor the untouchable shadow is touched at all.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       park + "8: warning: the touch areas of 'stallA' and 'stallB' overlap by 50% of the smaller "
                              "one; move one, or mark the overlap as meant with \"overlapMeant\"",
                       park + "13: warning: object 'edgeG' is touched beyond the scene's edges, where it is cut off",
                       park + "15: warning: the touch areas of 'birdH' and 'treeI' overlap by 100% of the smaller "
                              "one; move one, or mark the overlap as meant with \"overlapMeant\"",
                   }));
}

// Lines that tell of the child away from Home wait for the child in their
// scene, by the event's condition or the row's own, or are listed as speaking
// of the child elsewhere; and a place no effect brings the child to is told.
TEST(ContentTool, CheckWarnsOfLinesAboutAChildThatIsNotInThePicture) {
  const std::string fixture = TUMO_SOURCE_DIR "/tests/content/fixtures/child_lines";
  const std::string events = fixture + "/tables/events.csv:";
  // The fixed parts of the long warning. The scene's name goes between them, so an expected line
  // reads as a prefix, this hint, the scene and the list text.
  const std::string hint = ", but the child may be elsewhere; add childAtScene[";
  const std::string list = "] to the event's or the row's condition, or list the dialogue in tables/child_elsewhere.txt";
  const ToolRun run = RunContent({"check", fixture});
  std::vector<std::string> lines;
  // Picks lines by wording and not by file, because the expected ones come from both the events
  // table and the list of exceptions. A line with any of the three phrases is kept.
  for (const std::string& line : run.OutLines())
    if (line.find("@child") != std::string::npos || line.find("never holds") != std::string::npos ||
        line.find("child_elsewhere") != std::string::npos)
      lines.push_back(line);
  // A warning stands at the event's line, not at the dialogue's row, so the one dialogue 'swing_0'
  // is told four times, once for each event in Park that reaches it without a sufficient
  // condition. The last line covers the list itself: an entry there that names no existing
  // dialogue is told too.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       events + "2: warning: event 'swing' in Park tells of @child in 'swing_0'" + hint + "Park" + list,
                       events + "4: warning: event 'swingOr' in Park tells of @child in 'swing_0'" + hint + "Park" + list,
                       events + "5: warning: event 'swingSpeaker' in Park tells of @child in 'swing_0'" + hint + "Park" +
                           list,
                       events + "8: warning: event 'wish' in Plaza tells of @child in 'wish_made_0'" + hint + "Plaza" +
                           list,
                       events + "10: warning: 'childAtScene[Hospital]' never holds: no effect brings the child "
                                "to Hospital (characterChangeSceneSlots[Hospital])",
                       events + "12: warning: event 'bun' in Plaza tells of @child in 'bun_1'" + hint + "Plaza" + list,
                       events + "15: warning: event 'swingThenWalk' in Park tells of @child in 'swing_0'" + hint +
                           "Park" + list,
                       fixture + "/tables/child_elsewhere.txt:3: warning: dialogue 'ghost_talk' is in no row of "
                                 "tables/dialogues.csv",
                   }));
}
