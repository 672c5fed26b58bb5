// Hostile input for the parsers: bytes that are not UTF-8, NUL bytes, a huge
// field and brackets nested far deeper than any author writes. Each must give
// its ordinary answer, without recursion that deep or a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/csv_reader.h"
#include "content/csv_table.h"
#include "content/table_builder.h"
#include "engine/core/log.h"

using namespace tumo;
using namespace std::string_literals;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// 10 * 1,048,576 = 10,485,760 bytes.
constexpr std::size_t kTenMiB = 10u << 20;
constexpr std::size_t kDeep = 100000;

TEST(ParserRobustness, BytesThatAreNotUtf8AndNulBytes) {
  // The s suffix gives the literal its full length; without it the text would end at the first NUL
  // byte.
  EXPECT_EQ(CSVReader::ReadCSV("a\0b,\xff\xfe\n\"\0\",\xc3"s), (Rows{{"a\0b"s, "\xff\xfe"}, {"\0"s, "\xc3"}}));

  engine::LogCapture log;
  // A broken sequence ends a word like any other character that is not a letter.
  MultipleCommand cell = CSVReader::ParseCommand("ab\xc3[1]&\xff[2]&x\0y[3]&c[\0]"s, -1);
  ASSERT_EQ(cell.line.size(), 4u);
  EXPECT_EQ(cell.line[0].mainCommand.command, "ab");
  // The stray byte stands between the word and its bracket, so [1] does not become a parameter of
  // ab.
  EXPECT_TRUE(cell.line[0].mainCommand.parameters.empty());
  EXPECT_EQ(cell.line[1].mainCommand.command, "");
  EXPECT_EQ(cell.line[2].mainCommand.command, "x");
  EXPECT_EQ(cell.line[3].mainCommand.parameters, (std::vector<std::string>{"\0"s}));
  // Overlong and surrogate encodings are not letters either.
  EXPECT_EQ(CSVReader::ParseCommand("\xc0\xaf[1]", -1).line.at(0).mainCommand.command, "");
  EXPECT_EQ(CSVReader::ParseCommand("a\xed\xa0\x80", -1).line.at(0).mainCommand.command, "a");

  EXPECT_EQ(CSVReader::ParseBracket("[\0\xff]x"s), "[\0\xff]"s);
  // Each part keeps its separator, so the two parts end in a bar.
  EXPECT_EQ(CSVReader::ParseSpilt("\0|\xff|"s, -1, "|"), (std::vector<std::string>{"\0|"s, "\xff|"}));
  // The unknown part after the bar adds no bit: the value stays 1, that of ms alone.
  EXPECT_EQ(static_cast<int>(CSVReader::ParseGameTime("ms|\0"s, -1)), 1);
  // The NUL makes the whole text invalid and gives 0, not the 1 that a conversion stopping at the
  // NUL would give.
  EXPECT_EQ(CSVReader::ParseInt("1\0"s, -1), 0);
  EXPECT_EQ(CSVReader::ParseFloat("\xff", -1), 0.f);
}

TEST(ParserRobustness, TenMebibyteField) {
  const std::string big(kTenMiB, 'x');
  // The quoted field goes on after big with a comma, a line feed and a doubled quote. The doubled
  // quote is read as one, so the field is three characters longer than big.
  const Rows rows = CSVReader::ReadCSV("a,\"" + big + ",\n\"\"\",b\nc");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][1].size(), kTenMiB + 3);
  EXPECT_EQ(rows[0][1].substr(kTenMiB), ",\n\"");
  EXPECT_EQ(rows[1], (std::vector<std::string>{"c"}));
  // Unquoted and never closed.
  EXPECT_EQ(CSVReader::ReadCSV(big).at(0).at(0).size(), kTenMiB);
  EXPECT_EQ(CSVReader::ReadCSV("\"" + big).at(0).at(0).size(), kTenMiB + 1);

  const MultipleCommand cell = CSVReader::ParseCommand("say[" + big + "]:" + big, -1);
  ASSERT_EQ(cell.line.size(), 1u);
  EXPECT_EQ(cell.line[0].mainCommand.GetParameter().size(), kTenMiB);
  EXPECT_EQ(cell.line[0].GetSubCommand()->command.size(), kTenMiB);
  // ParseBracket keeps the two outer brackets, hence the + 2; GetParameter() above leaves them
  // out.
  EXPECT_EQ(CSVReader::ParseBracket("[" + big + "]")->size(), kTenMiB + 2);
  EXPECT_EQ(CSVReader::ParseSpilt(big + "|", -1, "|").at(0).size(), kTenMiB + 1);
}

TEST(ParserRobustness, BracketsNestedAHundredThousandDeep) {
  const std::string open(kDeep, '[');
  const std::string close(kDeep, ']');
  const std::string nested = open + close;

  // The match ends where the depth returns to zero, so [x] is left out. With one closing bracket
  // fewer, the depth never returns to zero and there is no result.
  EXPECT_EQ(CSVReader::ParseBracket(nested + "[x]"), nested);
  EXPECT_EQ(CSVReader::ParseBracket(open + close.substr(1)), std::nullopt);

  MultipleCommand cell = CSVReader::ParseCommand("a" + nested + "|b", -1);
  ASSERT_EQ(cell.line.size(), 2u);
  // Only the outermost pair is stripped; the other 99,999 pairs stay in the parameter's text.
  EXPECT_EQ(cell.line[0].mainCommand.GetParameter(), nested.substr(1, nested.size() - 2));
  EXPECT_EQ(cell.line[1].mainCommand.command, "b");

  engine::LogCapture log;
  EXPECT_TRUE(CSVReader::ParseCommand("a" + open, -1).line.empty());
  EXPECT_TRUE(CSVReader::ParseCommand("a" + close, -1).line.empty());
  // The unclosed brackets spoil only the part they stand in: x| was complete before them and is
  // kept.
  EXPECT_EQ(CSVReader::ParseSpilt("x|" + open + "|", -1, "|"), (std::vector<std::string>{"x|"}));
  // One of the two comes from ParseCommand and one from ParseSpilt, since both check the bracket
  // depth.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Open Bracket more than close Bracket"), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Open Bracket less than close Bracket"), 1);
}

TEST(ParserRobustness, AHundredThousandQualifiersAndCommands) {
  std::string qualifiers = "a";
  std::string commands;
  for (int i = 0; i < 100000; ++i) {
    qualifiers += ":b[1]";
    commands += "c[2]&";
  }
  const MultipleCommand cell = CSVReader::ParseCommand(qualifiers, -1);
  ASSERT_EQ(cell.line.size(), 1u);
  EXPECT_EQ(cell.line[0].subCommands.size(), 100000u);
  // Qualifiers are counted from 0, so 99999 is the last one.
  EXPECT_EQ(cell.line[0].GetSubCommand(99999)->GetParameter(), "1");
  engine::LogCapture log;  // the last, empty command warns
  // Each c[2] is followed by an operator, so one empty command comes after the last: 100,000 + 1.
  EXPECT_EQ(CSVReader::ParseCommand(commands, -1).line.size(), 100001u);
}

TEST(ParserRobustness, HostileTableStillBuilds) {
  std::vector<ContentFault> faults;
  TableBuilder builder("events.csv", &faults);
  const std::string deep = std::string(kDeep, '[');
  const EventData events = builder.BuildEvents(CSVTable::FromText(
      "EventId\n\xff\0,"s + deep + ",\"" + std::string(1000, ',') + "\",\n,,,,,,,,,,,,,,,,,,,,,,,,,x\n"));
  // The heading, the row of odd bytes and the row of commas. The last has an empty id but is not
  // dropped as blank, because a cell far to the right holds x.
  ASSERT_EQ(events.datas.size(), 3u);
  EXPECT_EQ(events.datas[1].EventId, "\xff\0"s);
  EXPECT_EQ(events.datas[2].EventId, "");
  EXPECT_FALSE(faults.empty());
}

}  // namespace
