#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/csv_reader.h"
#include "engine/core/log.h"

using namespace tumo;
using engine::LogCapture;
using engine::LogLevel;

namespace {

SingleCommand Cmd(std::string word, std::vector<std::string> parameters = {}, std::vector<SubCommand> subs = {},
                  BooleanOp op = BooleanOp::OR) {
  return {{std::move(word), std::move(parameters)}, std::move(subs), op};
}

// Takes the command by value and returns the changed copy, so it can wrap a Cmd call inside an
// initialiser list. The operator sits on the command before the sign: "a&b" is And(a), then b with
// OR.
SingleCommand And(SingleCommand command) {
  command.op = BooleanOp::And;
  return command;
}

const char* kEmptyWord = "CSV Reader Line(3): Main Command should not be empty.";
const char* kEmptyQualifier = "CSV Line(3): Sub command must be follow after ':'.";
const char* kOpenMore = "CSV Line(3): Open Bracket more than close Bracket";
const char* kOpenLess = "CSV Line(3): Open Bracket less than close Bracket";

TEST(ParseCommand, ReadsCells) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<SingleCommand> line;
    std::vector<std::string> logs;  // in order
  };
  // Brackets shield what they hold, so a separator inside a group does not split. An imbalance
  // drops the piece it is found in and all that follows, but not the commands before it:
  // "a[1]|b[2|c" still gives a.
  const std::vector<Case> cases = {
      {"empty text", "", {Cmd("")}, {kEmptyWord}},
      {"word alone", "IsWeekday", {Cmd("IsWeekday")}, {}},
      {"two groups", "changeResource[money][-10]", {Cmd("changeResource", {"money", "-10"})}, {}},
      {"leading blank: the word is not read and the rest is ignored", " a[1]", {Cmd("")}, {kEmptyWord}},
      {"blank after a separator", "a| b", {Cmd("a"), Cmd("")}, {kEmptyWord}},
      {"doubled separator gives an empty command", "a||b", {Cmd("a"), Cmd(""), Cmd("b")}, {kEmptyWord}},
      {"separator inside a group", "Check[IsWeekday|IsWeekend&x]", {Cmd("Check", {"IsWeekday|IsWeekend&x"})}, {}},
      {"word, blank, group: no parameter", "a [1]", {Cmd("a")}, {}},
      {"nested group kept verbatim", "a[b[1]:c[ 2 ]]", {Cmd("a", {"b[1]:c[ 2 ]"})}, {}},
      {"empty group is an empty parameter", "a[]", {Cmd("a", {""})}, {}},
      {"qualifiers", "a[1]:q[2][3]:r", {Cmd("a", {"1"}, {{"q", {"2", "3"}}, {"r", {}}})}, {}},
      {"empty qualifier word", "a:[2]", {Cmd("a", {}, {{"", {}}})}, {kEmptyQualifier}},
      {"qualifiers of an empty word still read", ":q[1]", {Cmd("", {}, {{"q", {"1"}}})}, {kEmptyWord}},
      {"And then the last is OR", "a[1]&b[2]", {And(Cmd("a", {"1"})), Cmd("b", {"2"})}, {}},
      {"OR, And, OR", "a|b&c", {Cmd("a"), And(Cmd("b")), Cmd("c")}, {}},
      {"trailing & gives an empty last command", "a&", {And(Cmd("a")), Cmd("")}, {kEmptyWord}},
      {"text after the groups is ignored", "a[1]x[2]", {Cmd("a", {"1"})}, {}},
      {"a group that does not close ends the parameters", "a[1][2", {}, {kOpenMore}},
      {"imbalance after the first command loses the rest", "a[1]|b[2|c", {Cmd("a", {"1"})}, {kOpenMore}},
      {"a closing bracket too many", "a]|b", {}, {kOpenLess}},
      {"letters beyond ASCII make words", "吃饭[早餐]&café", {And(Cmd("吃饭", {"早餐"})), Cmd("café")}, {}},
      {"full-width punctuation ends a word", "a，b[1]", {Cmd("a")}, {}},
      {"underscore and digits", "go_2[x]", {Cmd("go_2", {"x"})}, {}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    MultipleCommand cell;
    cell.line.push_back(Cmd("stale"));  // ParseCommand always stores a fresh cell
    CSVReader::ParseCommand(c.text, 3, cell);
    EXPECT_EQ(cell.line, c.line) << c.name;
    std::vector<std::string> logs;
    for (const auto& line : log.Lines()) logs.push_back(line.text);
    EXPECT_EQ(logs, c.logs) << c.name;
  }
}

TEST(ParseCommand, ImbalanceIsAnErrorEmptyWordsAreWarnings) {
  LogCapture log;
  CSVReader::ParseCommand("a[", 3);
  EXPECT_EQ(log.Count(LogLevel::Error, kOpenMore), 1);
  // Without this, the bracket error of the first parse would still be there for the zero-error
  // check below.
  log.Clear();
  // The text splits at | into "" and ":". Both have an empty main word, which gives two warnings,
  // and the colon without a word gives the third.
  CSVReader::ParseCommand("|:", 3);
  EXPECT_EQ(log.Count(LogLevel::Warning, kEmptyWord), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, kEmptyQualifier), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// In "a&" the empty command after the sign is the one that ends with OR, and in "x[&]&y[|]" only
// the middle sign separates.
TEST(ParseCommand, EveryCellEndsWithOR) {
  for (const char* text : {"a", "a&b", "a&b&c", "a|b", "a&", "x[&]&y[|]"}) {
    const MultipleCommand cell = CSVReader::ParseCommand(text, -1);
    ASSERT_FALSE(cell.line.empty()) << text;
    EXPECT_EQ(cell.line.back().op, BooleanOp::OR) << text;
  }
}

TEST(ParseCommand, LookUpsOutOfRangeGiveDefaults) {
  const MultipleCommand cell = CSVReader::ParseCommand("a[1]:q[2]|b", -1);
  ASSERT_EQ(cell.line.size(), 2u);
  const SingleCommand& a = cell.line[0];
  EXPECT_EQ(a.mainCommand.GetParameter(), "1");
  // An index past the end or below zero gives an empty text here, but a null pointer from
  // GetSubCommand, so callers must test that one before they use it.
  EXPECT_EQ(a.mainCommand.GetParameter(5), "");
  EXPECT_EQ(a.mainCommand.GetParameter(-1), "");
  ASSERT_NE(a.GetSubCommand(0), nullptr);
  EXPECT_EQ(a.GetSubCommand(0)->GetParameter(0), "2");
  EXPECT_EQ(a.GetSubCommand(1), nullptr);
  EXPECT_EQ(a.GetSubCommand(-1), nullptr);
  EXPECT_EQ(cell.line[1].GetSubCommand(0), nullptr);
  EXPECT_EQ(SingleCommand{}.op, BooleanOp::OR);
  EXPECT_TRUE(MultipleCommand{}.line.empty());
}

}  // namespace
