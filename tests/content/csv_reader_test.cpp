/*
 * Checks how CSVReader turns raw text into rows, and single cells into phases, booleans, numbers,
 * sizes, groups and pieces. The tests run through tables of cases, and those that count messages
 * open a new LogCapture for each case so that the counts do not add up. A cell that cannot be read
 * gives a default value and a warning that names the line passed in, while unbalanced brackets are
 * an error. The last test ties together the two forms of the parsers, one that logs and one that
 * fills a ParseFaults list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/csv_reader.h"
#include "engine/core/log.h"

using namespace tumo;
using engine::LogCapture;
using engine::LogLevel;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct CsvCase {
  // Printed when a case fails, since the text itself may hold line feeds and quotes.
  const char* name;
  std::string text;
  Rows rows;
};

TEST(CSVReader, ReadsRowsAndFields) {
  // A comma before a line feed opens one more, empty field, but a comma that ends the text does
  // not: "a,b,\n" has three fields and "a,b," has two. A quote in the middle of a field stays in
  // the text and still shields the comma after it, so ab"c,d"e is one field. A quote that is never
  // closed takes in the rest of the text, line feeds included.
  const std::vector<CsvCase> cases = {
      {"empty text", "", {}},
      {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"quoted separator", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
      {"doubled quotes around a word", "\"\"\"word\"\"\"", {{"\"word\""}}},
      {"doubled quote at the end", "\"a\"\"\",b", {{"a\"", "b"}}},
      {"empty quoted field reads as one quote", "a,\"\",b", {{"a", "\"", "b"}}},
      {"line feed inside quotes", "\"x\ny\",z\nw", {{"x\ny", "z"}, {"w"}}},
      {"separator inside quotes across lines", "\"1,\n2\"\n3", {{"1,\n2"}, {"3"}}},
      {"trailing separator and line feed", "a,b,\n", {{"a", "b", ""}}},
      {"trailing separator at the very end", "a,b,", {{"a", "b"}}},
      {"empty line", "a\n\nb", {{"a"}, {""}, {"b"}}},
      {"empty fields between separators", ",,x", {{"", "", "x"}}},
      {"quote inside a field", "ab\"c,d\"e,f", {{"ab\"c,d\"e", "f"}}},
      {"unclosed quote runs to the end", "a,\"b\nc", {{"a", "\"b\nc"}}},
      {"blanks are kept", " a , b ", {{" a ", " b "}}},
  };
  for (const CsvCase& c : cases) EXPECT_EQ(CSVReader::ReadCSV(c.text), c.rows) << c.name;
}

TEST(CSVReader, OtherSeparator) {
  // With another separator the comma is an ordinary character.
  EXPECT_EQ(CSVReader::ReadCSV("a;b,c\n", ';'), (Rows{{"a", "b,c"}}));
}

TEST(CSVReader, ParseCSVlineAdvancesPastTheRow) {
  const std::string text = "a,\"b\nc\"\nd";
  // Both input and output: the row is read from here, and the position is left at the start of the
  // next one. The first row covers indexes 0 to 7, its line feed included, so the next starts at
  // 8; after the last row the position is 9, the length of the text.
  std::int32_t position = 0;
  EXPECT_EQ(CSVReader::ParseCSVline(text, position), (std::vector<std::string>{"a", "b\nc"}));
  EXPECT_EQ(position, 8);
  EXPECT_EQ(CSVReader::ParseCSVline(text, position), (std::vector<std::string>{"d"}));
  EXPECT_EQ(position, 9);
}

TEST(CSVReader, LineEndsAreNormalised) {
  // Only \r followed by \n counts as one line end. In the other order they are two, and "\r\r\n\n"
  // is a lone \r, a pair and a lone \n, which gives three.
  const std::pair<const char*, const char*> ends[] = {
      {"a\r\nb\rc\r\r\nd\n", "a\nb\nc\n\nd\n"}, {"\r", "\n"},          {"\r\n", "\n"},
      {"x\r", "x\n"},                        {"\r\r\n\n", "\n\n\n"}, {"no ends", "no ends"},
      {"\n\r", "\n\n"},                      {"", ""},
  };
  for (const auto& [text, normalised] : ends) EXPECT_EQ(CSVReader::NormalizeLineEnds(text), normalised) << text;
  const auto path = std::filesystem::temp_directory_path() / "tumo_csv_reader_test.csv";
  {
    // The inner block closes the file before it is read back. Binary mode keeps the \r characters
    // as written on every platform.
    std::ofstream file(path, std::ios::binary);
    file << "\xEF\xBB\xBF" << "a,b\rc,d\r\ne";
  }
  const std::optional<std::string> text = CSVReader::ReadCSVfile(path);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(CSVReader::ReadCSV(*text), (Rows{{"a", "b"}, {"c", "d"}, {"e"}}));
  // The removal also sets up the next check: a file that is not there gives no value, which
  // differs from an empty text.
  std::filesystem::remove(path);
  EXPECT_FALSE(CSVReader::ReadCSVfile(path).has_value());
}

TEST(CSVReader, ParseGameTime) {
  struct Case {
    const char* text;
    std::int32_t set;
    int warnings;
  };
  // Phases are bits that add up: "ms" is 1 and "ee" is 32, hence 33. Order matters with "all",
  // which sets the value to 63 and drops what came before it, so "tu|all" is 63, while "all|tu"
  // adds 128 and gives 191. An unknown or empty piece costs one warning and leaves the other
  // pieces in force.
  const Case cases[] = {
      {"ms|ee", 33, 0}, {"tu|all", 63, 0},  {"all|tu", 191, 0}, {"ms| me", 1, 1}, {"gg", 64, 0},
      {"as|ae|es", 28, 0}, {"", 0, 1},      {"MS", 0, 1},       {"ms||me", 3, 1}, {"x|y|ms", 1, 2},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(static_cast<std::int32_t>(CSVReader::ParseGameTime(c.text, 7)), c.set) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.text;
  }
  LogCapture log;
  CSVReader::ParseGameTime("ms| me", 4);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "CSV Line(4): Wrong Trigger Time Type [ me].");
}

// Only one of the day's phases by itself has a short name here. Combined phases, none at all, and
// the tutorial and mini-game values give "-", so the text cannot always be parsed back.
TEST(CSVReader, ParseGameTimeStr) {
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::MorningStart), "ms");
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::EveningEnd), "ee");
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::AfternoonEnd), "ae");
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::Tutorial), "-");
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::MiniGameEnd), "-");
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::None), "-");
  EXPECT_EQ(CSVReader::ParseGameTimeStr(GameTime::MorningStart | GameTime::MorningEnd), "-");
}

TEST(CSVReader, ParseBoolean) {
  struct Case {
    const char* text;
    bool value;
    bool warns;
  };
  // The cell must be exactly one character, 0 or 1. Blanks are not trimmed, unlike in ParseInt,
  // and whatever else stands there reads as false.
  const Case cases[] = {{"1", true, false}, {"0", false, false}, {"true", false, true},
                        {" 1", false, true}, {"", false, true},   {"01", false, true}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSVReader::ParseBoolean(c.text, 3), c.value) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Warning, "CSV Line(3): Only accept 0 or 1 for Boolean Type."), c.warns ? 1 : 0)
        << c.text;
  }
}

TEST(CSVReader, ParseInt) {
  struct Case {
    const char* text;
    std::int32_t value;
    bool valid;
  };
  // Blanks around the number and one sign are accepted. A value one past the 32-bit range becomes
  // 0 with a warning; it is neither clamped nor wrapped.
  const Case cases[] = {
      {"42", 42, true},          {" -7 ", -7, true},       {"+5", 5, true},         {"2147483647", 2147483647, true},
      {"-2147483648", INT32_MIN, true}, {"2147483648", 0, false}, {"1.5", 0, false},     {"", 0, false},
      {"abc", 0, false},         {"+-5", 0, false},        {"--5", 0, false},       {"5 5", 0, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSVReader::ParseInt(c.text, 2), c.value) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.valid ? 0 : 1) << c.text;
  }
  LogCapture log;
  CSVReader::ParseInt("x1", 9);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The message puts a blank on each side of the text, so these blanks are not part of the cell.
  EXPECT_EQ(log.Lines()[0].text, "CSV Line(9): Invalid integer string \" x1 \".");
}

TEST(CSVReader, ParseFloat) {
  struct Case {
    const char* text;
    float value;
    bool valid;
  };
  // A decimal comma, infinity, "nan" and a number too large for a float are all refused and read
  // as 0. The values are compared exactly, so "0.8" must give the very float that 0.8f is.
  const Case cases[] = {
      {"0.8", 0.8f, true}, {"-1.5", -1.5f, true}, {" 100 ", 100.f, true}, {"1e2", 100.f, true},
      {".5", 0.5f, true},  {"+2.5", 2.5f, true},  {"", 0, false},          {"abc", 0, false},
      {"1,5", 0, false},   {"inf", 0, false},     {"nan", 0, false},       {"1e99", 0, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSVReader::ParseFloat(c.text, 5), c.value) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Warning, "CSV Line(5): Invalid float string."), c.valid ? 0 : 1) << c.text;
  }
}

TEST(CSVReader, ParseProductType) {
  struct Case {
    const char* text;
    ProductSize size;
    bool valid;
  };
  // Accepts the exact name or its number. Case matters, and what is not recognised becomes Normal.
  const Case cases[] = {{"Normal", ProductSize::Normal, true}, {"Large", ProductSize::Large, true},
                        {"0", ProductSize::Normal, true},      {"1", ProductSize::Large, true},
                        {"large", ProductSize::Normal, false}, {"2", ProductSize::Normal, false}};
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSVReader::ParseProductType(c.text, 6), c.size) << c.text;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.valid ? 0 : 1) << c.text;
  }
  LogCapture log;
  CSVReader::ParseProductType("Huge", 6);
  EXPECT_EQ(log.Lines().at(0).text, "CSV Line(6): Invalid Product Type [Huge].");
}

TEST(CSVReader, ParseBracket) {
  struct Case {
    const char* text;
    std::optional<std::string> group;
  };
  const Case cases[] = {
      {"[a]", "[a]"},           {"[a[b]c]d[e]", "[a[b]c]"}, {"[a][b]", "[a]"}, {"[]", "[]"},
      {"a[b]", std::nullopt},   {"", std::nullopt},          {"[a", std::nullopt}, {"[[a]", std::nullopt},
      {"]", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CSVReader::ParseBracket(c.text), c.group) << c.text;
}

TEST(CSVReader, ParseSpilt) {
  struct Case {
    const char* text;
    const char* chars;
    std::vector<std::string> pieces;
    const char* error;
  };
  // A separator splits only where as many brackets have closed as opened. In "x|a]|[b|" the count
  // is -1 at the second |, so that one is passed over, and "[" brings it back to 0 before the
  // last. Only a count that is still off at the end of the text is an error, and the pieces found
  // until then are kept.
  const Case cases[] = {
      {"a|[b|c]|d", "|", {"a|", "[b|c]|"}, nullptr},
      {"a|b&c|", "|&", {"a|", "b&", "c|"}, nullptr},
      {"||", "|", {"|", "|"}, nullptr},
      {"", "|", {}, nullptr},
      {"a|[b|c|", "|", {"a|"}, "CSV Line(8): Open Bracket more than close Bracket"},
      {"a]|b|", "|", {}, "CSV Line(8): Open Bracket less than close Bracket"},
      {"x|a]|[b|", "|", {"x|", "a]|[b|"}, nullptr},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(CSVReader::ParseSpilt(c.text, 8, c.chars), c.pieces) << c.text;
    if (c.error) {
      // Stops here on a wrong count, as the next line reads the first message.
      ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.text;
      EXPECT_EQ(log.Lines()[0].text, c.error);
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
  }
}

// Each parser's fault-list form logs nothing and hands back, in order and at
// its level, exactly the lines that its logging form writes.
TEST(CSVReader, FaultsAreTheLinesTheLoggingFormsWrite) {
  using Both = std::function<void(ParseFaults&)>;
  struct Case {
    const char* name;
    Both withFaults;
    std::function<void()> logging;
  };
  const Case cases[] = {
      {"int", [](ParseFaults& f) { CSVReader::ParseInt("x1", 9, f); }, [] { CSVReader::ParseInt("x1", 9); }},
      {"float", [](ParseFaults& f) { CSVReader::ParseFloat("1,5", 4, f); }, [] { CSVReader::ParseFloat("1,5", 4); }},
      {"boolean", [](ParseFaults& f) { CSVReader::ParseBoolean("true", 3, f); },
       [] { CSVReader::ParseBoolean("true", 3); }},
      {"phases", [](ParseFaults& f) { CSVReader::ParseGameTime("ms| me||zz", 6, f); },
       [] { CSVReader::ParseGameTime("ms| me||zz", 6); }},
      {"product", [](ParseFaults& f) { CSVReader::ParseProductType("Huge", 2, f); },
       [] { CSVReader::ParseProductType("Huge", 2); }},
      {"split", [](ParseFaults& f) { CSVReader::ParseSpilt("a]|b|", 8, "|", f); },
       [] { CSVReader::ParseSpilt("a]|b|", 8, "|"); }},
      {"command", [](ParseFaults& f) { CSVReader::ParseCommand("|a:|b[", 7, f); },
       [] { CSVReader::ParseCommand("|a:|b[", 7); }},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ParseFaults faults;
    c.withFaults(faults);
    // Has to come before the logging form runs, or its lines would be taken for those of the list
    // form.
    EXPECT_TRUE(log.Lines().empty()) << c.name;
    ASSERT_FALSE(faults.empty()) << c.name;
    c.logging();
    // Takes the lines out of the capture, so the last check counts only what faults.Log() writes.
    const std::vector<engine::LogLine> lines = log.Take();
    ASSERT_EQ(lines.size(), faults.size()) << c.name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, faults.List()[i].message) << c.name;
      EXPECT_EQ(lines[i].level, faults.List()[i].error ? LogLevel::Error : LogLevel::Warning) << c.name;
      // Reads the number after the first bracket of the message, "CSV Line(9): ..." giving 9, and
      // stoi stops at the closing one. This ties the stored line to the one in the text.
      EXPECT_EQ(faults.List()[i].line, std::stoi(lines[i].text.substr(lines[i].text.find('(') + 1))) << c.name;
    }
    faults.Log();
    EXPECT_EQ(log.Lines().size(), lines.size()) << c.name;
  }
}

}  // namespace
