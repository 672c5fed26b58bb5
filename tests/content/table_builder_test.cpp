/*
 * Feeds small CSV texts, written in place, to a TableBuilder and checks the typed tables it
 * returns together with the faults it appends to the vector given at construction. Records keep
 * the line number of the text they came from, and a bad cell leaves its row in the table with a
 * fallback value, so records and faults are compared side by side. Later tests turn a built table
 * into bytes and back, and expect damaged bytes to be refused whole. The last one compares the
 * tables converted by the build with a fresh run of the checker over the authored folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content_checker.h"
#include "content/csv_reader.h"
#include "content/table_builder.h"
#include "engine/core/log.h"
#include "tumo_build_paths.h"

using namespace tumo;

namespace {

const char* kEventHeading =
    "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,TriggerChance,Priority,"
    "Repeatable,IsAuto,LockByDefault\n";

std::vector<std::string> FaultTexts(const std::vector<ContentFault>& faults) {
  std::vector<std::string> texts;
  // Text() joins file, line, severity and message, so one vector comparison checks all four and
  // the order of the faults as well.
  for (const ContentFault& f : faults) texts.push_back(f.Text());
  return texts;
}

TEST(TableBuilder, EventRowsBecomeRecords) {
  std::vector<ContentFault> faults;
  TableBuilder builder("events.csv", &faults);
  // Lines count from 1 and include those that give no record: heading 1, comment 2, breakfast 3,
  // the row of bare commas 4, walk 5. Three records come out, and the two events report SourceLine
  // 3 and 5.
  const EventData events = builder.BuildEvents(CSVTable::FromText(
      std::string(kEventHeading) +
      "# a comment\n"
      "breakfast,ms|ee,Home,\"dialogueN[b]&changeResource[energy][-5]\",IsWeekday,1,,37.5,-2,1,0,1\n"
      ",,,,,,,,,,,\n"
      "walk,as,park_bench,dialogueN[w],,0,IsWeekend,100,0,0,1,0\n"));
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(FaultTexts(faults));
  ASSERT_EQ(events.datas.size(), 3u);  // the heading row, then the two events
  EXPECT_EQ(events.datas[0].EventId, "EventId");

  const EventTriggerData& e = events.datas[1];
  EXPECT_EQ(e.EventId, "breakfast");
  EXPECT_EQ(e.SourceLine, 3);
  // The two phases of "ms|ee" share one value with a bit for each: 33 is 1 + 32.
  EXPECT_EQ(static_cast<int>(e.TriggerTime), 33);
  EXPECT_EQ(e.TriggerSource.line.at(0).mainCommand.command, "Home");
  ASSERT_EQ(e.TriggerEffect.line.size(), 2u);
  // The & is stored on the command to its left, entry 0, and says how that one joins the next.
  EXPECT_EQ(e.TriggerEffect.line[0].op, BooleanOp::And);
  // Parameters stay text, even numeric ones; each bracket pair adds one entry.
  EXPECT_EQ(e.TriggerEffect.line[1].mainCommand.parameters, (std::vector<std::string>{"energy", "-5"}));
  EXPECT_EQ(e.TriggerCondition.line.at(0).mainCommand.command, "IsWeekday");
  EXPECT_TRUE(e.IsCritical);
  // An empty command cell is one empty command, as the parser gives it.
  EXPECT_EQ(e.IsSpecial, CSVReader::ParseCommand("", -1));
  // 37.5 is exact in binary, so the comparison needs no tolerance.
  EXPECT_EQ(e.TriggerChance, 37.5f);
  EXPECT_EQ(e.Priority, -2);
  EXPECT_TRUE(e.Repeatable);
  EXPECT_FALSE(e.IsAuto);
  EXPECT_TRUE(e.LockByDefault);

  EXPECT_EQ(events.datas[2].EventId, "walk");
  EXPECT_EQ(events.datas[2].SourceLine, 5);
  EXPECT_TRUE(events.datas[2].IsAuto);
}

TEST(TableBuilder, FirstRowOfTheEventTableIsNeverAnEvent) {
  // Written without headings: the first event sits where the game never looks.
  std::vector<ContentFault> faults;
  TableBuilder builder("events.csv", &faults);
  const EventData events = builder.BuildEvents(CSVTable::FromText(
      "first,ms,Home,dialogueN[a],,0,,100,0,0,0,0\n"
      "second,ms,Home,dialogueN[b],,0,,100,0,0,0,0\n"));
  ASSERT_EQ(events.datas.size(), 2u);
  EXPECT_EQ(events.datas[0].EventId, "first");
  EXPECT_EQ(events.datas[1].EventId, "second");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].line, 1);
  EXPECT_FALSE(faults[0].fatal);
  EXPECT_NE(faults[0].message.find("the first row holds the column headings"), std::string::npos);
}

TEST(TableBuilder, FaultsNameTheLineAndWhetherTheGameCanRunWithThem) {
  std::vector<ContentFault> faults;
  TableBuilder builder("events.csv", &faults);
  const EventData events = builder.BuildEvents(CSVTable::FromText(
      std::string(kEventHeading) +
      "a,ms,Home,\"dialogueN[x\ny]\",,yes,,100,0,0,0,0\n"  // a line feed inside quotes: the next row is line 4
      "b,,Home,dialogueN[b][,,0,,lots,0,0,0,0\n"
      "a,ms,Home, x,,0,,100,0,0,0,0\n"));
  // No row is dropped for its faults: the heading and all three events are there.
  ASSERT_EQ(events.datas.size(), 4u);
  EXPECT_EQ(events.datas[1].TriggerEffect.line.at(0).mainCommand.GetParameter(), "x\ny");
  EXPECT_FALSE(events.datas[1].IsCritical);
  // Cells that cannot be read fall back to zero or to an empty command line, so code that uses the
  // table must not take these values as authored ones.
  EXPECT_EQ(static_cast<int>(events.datas[2].TriggerTime), 0);
  EXPECT_EQ(events.datas[2].TriggerChance, 0.f);
  EXPECT_TRUE(events.datas[2].TriggerEffect.line.empty());
  EXPECT_EQ(FaultTexts(faults), (std::vector<std::string>{
                                    "events.csv:2: error: CSV Line(2): Only accept 0 or 1 for Boolean Type.",
                                    "events.csv:4: error: CSV Line(4): Wrong Trigger Time Type [].",
                                    "events.csv:4: error: CSV Line(4): Open Bracket more than close Bracket",
                                    "events.csv:4: error: CSV Line(4): Invalid float string.",
                                    "events.csv:5: warning: CSV Reader Line(5): Main Command should not be empty.",
                                    "events.csv:5: error: event id [a] is used again (first at line 2)",
                                }));
}

TEST(TableBuilder, DialogueTypeAndRewardRange) {
  // An invalid text gives N plus one fault, so the type alone does not tell a real N from a failed
  // parse. The number of a type is accepted too: "3" is M, while "5" is past the last one. Letters
  // are case-sensitive, as "c" shows.
  struct TypeCase {
    const char* text;
    SingleDialogue::Type type;
    bool valid;
  };
  const TypeCase types[] = {{"N", SingleDialogue::Type::N, true}, {"O", SingleDialogue::Type::O, true},
                            {"G", SingleDialogue::Type::G, true}, {"M", SingleDialogue::Type::M, true},
                            {"C", SingleDialogue::Type::C, true}, {"3", SingleDialogue::Type::M, true},
                            {"c", SingleDialogue::Type::N, false}, {"", SingleDialogue::Type::N, false},
                            {"5", SingleDialogue::Type::N, false}};
  for (const TypeCase& c : types) {
    // A fresh list for each text, so that the size below counts the faults of this parse alone.
    ParseFaults faults;
    EXPECT_EQ(TableBuilder::ParseDialogueType(c.text, 4, faults), c.type) << c.text;
    ASSERT_EQ(faults.size(), c.valid ? 0u : 1u) << c.text;
    if (!c.valid) {
      EXPECT_EQ(faults.List()[0].message, "CSV Line(4): Invalid Dialogue Type [" + std::string(c.text) +
                                              "], expected N, O, G, M or C.");
      EXPECT_EQ(faults.List()[0].line, 4);
    }
  }
  struct RangeCase {
    const char* text;
    float x, y;
    // Counts the entries of the list whatever their severity: the text "1e10|1e10" counts one
    // here, and that same fault is fatal in a later test.
    int warnings;
  };
  // Money is paid in whole 32-bit amounts: an end beyond them is refused, not wrapped.
  const RangeCase ranges[] = {{"5|50", 5, 50, 0},
                              {"0.5|-1", 0.5f, -1, 0},
                              {"5", 0, 0, 1},
                              {"1|2|3", 0, 0, 1},
                              {"a|7", 0, 7, 1},
                              {"|", 0, 0, 2},
                              {"1e10|1e10", 0, 0, 1},
                              {"5|3e9", 0, 0, 1},
                              {"-2147483904|5", 0, 0, 1},
                              {"-2147483648|2147483520", -2147483648.f, 2147483520.f, 0}};
  // Exactly two parts are needed, or the whole range is zero with one fault. An unreadable end
  // becomes 0 alone, so "a|7" keeps its 7 and "|" gives two faults. An end out of range clears
  // both, as "5|3e9" shows. The ends need not be in order. The last two rows sit on the limit:
  // floats next to 2^31 are 256 apart above it and 128 below, so -2147483904 is the first value
  // too low and 2147483520 the highest that fits.
  for (const RangeCase& c : ranges) {
    ParseFaults faults;
    const engine::Vec2 range = TableBuilder::ParseRewardRange(c.text, 4, faults);
    EXPECT_EQ(range.x, c.x) << c.text;
    EXPECT_EQ(range.y, c.y) << c.text;
    EXPECT_EQ(faults.size(), static_cast<std::size_t>(c.warnings)) << c.text;
  }
}

TEST(TableBuilder, OtherTables) {
  std::vector<ContentFault> faults;
  // One builder and one fault list serve all three tables, and faults add up. The single fault
  // found at the end therefore also shows that the dialogues and products gave none.
  TableBuilder builder("t.csv", &faults);
  const DialogueData dialogues = builder.BuildDialogues(CSVTable::FromText(
      "DialogueId,MustPickTriggerCount,Type,Condition,PreEffect,Effect,Choice1,Choice2,Choice3,Choice4,EffectC1,"
      "EffectC2,EffectC3,EffectC4\n"
      "hi_0,1,C,IsWeekday,p,e,dialogue_choice[c1],,,,x[1],,,y[4]\n"));
  ASSERT_EQ(dialogues.datas.size(), 1u);  // every row of the other tables counts
  const SingleDialogue& d = dialogues.datas[0];
  EXPECT_EQ(d.DialogueId, "hi_0");
  EXPECT_EQ(d.MustPickTriggerCount, 1);
  EXPECT_EQ(d.type, SingleDialogue::Type::C);
  EXPECT_EQ(d.GetChoice(1)->line.at(0).mainCommand.GetParameter(), "c1");
  // An empty choice cell still gives a command line with one empty command; a null pointer is kept
  // for numbers outside 1 to 4.
  EXPECT_EQ(d.GetChoice(2)->line.at(0).mainCommand.command, "");
  EXPECT_EQ(d.GetChoiceEffect(4)->line.at(0).mainCommand.GetParameter(), "4");
  EXPECT_EQ(d.GetChoice(0), nullptr);
  EXPECT_EQ(d.GetChoiceEffect(5), nullptr);

  const IAPData products = builder.BuildProducts(CSVTable::FromText(
      "ProductId,ProductType,OrderPriorityInPanel,AvailableByDefault,OneTimeOnly\nkq_friend_boy,Large,1,0,1\n"));
  ASSERT_EQ(products.datas.size(), 1u);
  EXPECT_EQ(products.datas[0].productType, ProductSize::Large);
  EXPECT_FALSE(products.datas[0].AvailableByDefault);
  EXPECT_TRUE(products.datas[0].OneTimeOnly);
  // The default is true, so the false read above must have come from the cell.
  EXPECT_TRUE(SingleIAPData{}.AvailableByDefault);

  const MiniGameData games = builder.BuildMiniGames(CSVTable::FromText(
      "MiniGameId,EnergyCost,RewardRange,UnlockedByDefault\nCopy,10,5|50,1\nFish,15,10|80,0\nCopy,1,1|2,0\n"));
  ASSERT_EQ(games.datas.size(), 3u);
  EXPECT_EQ(games.datas[1].RewardRange.y, 80.f);
  EXPECT_TRUE(games.datas[0].UnlockedByDefault);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].fatal);
  EXPECT_EQ(faults[0].line, 4);
  EXPECT_EQ(faults[0].message, "mini-game id [Copy] is used again (first at line 2)");
}

TEST(TableBuilder, ARewardRangeBeyondWholeAmountsOfMoneyIsFatal) {
  std::vector<ContentFault> faults;
  TableBuilder builder("minigames.csv", &faults);
  const MiniGameData games = builder.BuildMiniGames(
      CSVTable::FromText("MiniGameId,EnergyCost,RewardRange,UnlockedByDefault\nfish,15,1e10|1e10,1\n"));
  ASSERT_EQ(games.datas.size(), 1u);
  // The refused range is left at zero while the row itself stays in the table.
  EXPECT_EQ(games.datas[0].RewardRange, engine::Vec2{});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].fatal);
  EXPECT_EQ(faults[0].line, 2);
  EXPECT_EQ(faults[0].message,
            "CSV Line(2): Reward Range [1e10|1e10], expected amounts of money within 32-bit whole numbers.");
}

TEST(TableAsset, RoundTripAndDamagedBytes) {
  // The builder takes a null fault list, for callers that want only the table.
  TableBuilder builder("events.csv", nullptr);
  const EventData events = builder.BuildEvents(CSVTable::FromText(
      std::string(kEventHeading) + "a,ms|tu,Home,\"x[1]:q[2]&y\",,1,,12.5,3,1,1,0\n"));
  const std::string bytes = events.Serialize();
  const std::optional<EventData> back = EventData::Deserialize(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->datas, events.datas);
  // Another kind, a cut file, one byte too many: nothing, never a partial table.
  EXPECT_FALSE(MiniGameData::Deserialize(bytes).has_value());
  // Cuts to nothing, to ten bytes, which ends before the row count at byte 12, and to one byte
  // short of the whole.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, bytes.size() - 1}) {
    EXPECT_FALSE(EventData::Deserialize(bytes.substr(0, cut)).has_value()) << cut;
  }
  EXPECT_FALSE(EventData::Deserialize(bytes + "x").has_value());
  // A row count far beyond the bytes is refused before anything is allocated.
  std::string huge = bytes;
  // Bytes 12 to 15 hold the row count. A change to the layout in front of it must move these
  // indexes too, or the test damages some other field.
  huge[12] = huge[13] = huge[14] = huge[15] = '\xff';
  EXPECT_FALSE(EventData::Deserialize(huge).has_value());
}

TEST(TableAsset, TheBuildConvertedTheAuthoredTables) {
  // The build ran tumo-content on assets/tables; the game loads the result.
  engine::LogCapture log;
  const std::filesystem::path tables = std::filesystem::path(TUMO_TEST_ASSETS) / "tables";
  const EventData events = EventData::Load(tables / "events.tbl");
  const MiniGameData games = MiniGameData::Load(tables / "minigames.tbl");
  const IAPData products = IAPData::Load(tables / "products.tbl");
  const DialogueData dialogues = DialogueData::Load(tables / "dialogues.tbl");
  // Counted before the load of a missing file below, which logs an error of its own.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  ContentChecker checker;
  const ContentChecker::Tables authored = checker.Run(TUMO_SOURCE_DIR "/assets");
  EXPECT_FALSE(checker.AnyFatal());
  EXPECT_EQ(events.datas, authored.events.datas);
  EXPECT_EQ(games.datas, authored.miniGames.datas);
  EXPECT_EQ(products.datas, authored.products.datas);
  EXPECT_EQ(dialogues.datas, authored.dialogues.datas);
  // The heading row is a record as well, so a size of 1 would mean a table without events.
  EXPECT_GT(events.datas.size(), 1u);
  EXPECT_EQ(products.datas.size(), 6u);

  // A file that cannot be opened gives an empty table and one logged error, not an exception.
  EXPECT_EQ(EventData::Load(tables / "missing.tbl").datas.size(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot open table asset"), 1);
}

}  // namespace
