/*
 * Turns the rows of a parsed CSV table into typed table assets and collects a content fault for
 * each problem it meets on the way. Each build function takes the usable rows from ContentRows,
 * fills one record per row by column position through Cell, Typed and Command, and finally passes
 * the gathered ids to CheckIds. Parser faults are first caught in a local ParseFaults and then
 * turned into ContentFaults that carry the table's file name and the row's line. A fault, even a
 * fatal one, does not stop a build: the record keeps a default and the remaining rows are still
 * read, so one run reports them all.
 */
#include "content/table_builder.h"

#include <algorithm>
#include <unordered_map>

#include "content/csv_reader.h"
#include "engine/core/int32_range.h"

namespace tumo {

namespace {

// Only the first character of the first cell counts, so a "#" in a later cell or after a leading
// blank is ordinary content.
bool IsComment(const CSVTable::Row& row) { return !row.cells.empty() && row.cells.front().starts_with("#"); }

// A row with no cells at all is blank too, since all_of holds for an empty range. A cell of spaces
// is not empty and makes the row content.
bool IsBlank(const CSVTable::Row& row) {
  return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return c.empty(); });
}

// Lets short rows be read without a bounds check at each call. The shared empty string is static
// because a reference to it is returned; otherwise the reference points into the row and lives as
// long as the table does.
const std::string& Cell(const CSVTable::Row& row, std::size_t column) {
  static const std::string kEmpty;
  return column < row.cells.size() ? row.cells[column] : kEmpty;
}

}  // namespace

// The fault list stays the caller's and must outlive the builder. It may be null, in which case
// faults are dropped and the tables are built just the same.
TableBuilder::TableBuilder(std::string file, std::vector<ContentFault>* faults)
    : file_(std::move(file)), faults_(faults) {}

void TableBuilder::Fault(std::int32_t line, bool fatal, std::string message) {
  if (faults_) faults_->push_back({file_, line, fatal, std::move(message)});
}

// The result points into table.rows, so the table must stay alive and unchanged while the rows are
// in use. The first row is dropped even when it does not match the headings: cells are read by
// position, so a mismatch is only a warning. Extra heading cells after the expected ones are
// accepted.
std::vector<const CSVTable::Row*> TableBuilder::ContentRows(const CSVTable& table,
                                                            std::span<const std::string_view> columns) {
  std::vector<const CSVTable::Row*> rows;
  if (table.rows.empty()) return rows;
  const CSVTable::Row& heading = table.rows.front();
  bool headingMatches = heading.cells.size() >= columns.size();
  for (std::size_t i = 0; headingMatches && i < columns.size(); ++i) headingMatches = heading.cells[i] == columns[i];
  if (!headingMatches) {
    std::string expected;
    for (std::string_view c : columns) expected += (expected.empty() ? "" : ",") + std::string(c);
    Fault(heading.Line, false, "the first row holds the column headings and is not read as content; expected " + expected);
  }
  rows.reserve(table.rows.size());
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const CSVTable::Row& row = table.rows[i];
    if (IsComment(row) || IsBlank(row)) continue;
    CheckShape(row, columns.size());
    rows.push_back(&row);
  }
  return rows;
}

// Shape faults are all warnings, because short and long rows can still be read. With 4 columns, a
// row of 6 cells passes silently if the last two are empty, and a row of 3 is reported and read
// with a default for the fourth.
void TableBuilder::CheckShape(const CSVTable::Row& row, std::size_t columns) {
  if (row.cells.size() < columns) {
    Fault(row.Line, false, "the row has " + std::to_string(row.cells.size()) + " cells of " + std::to_string(columns) +
                               "; the missing ones take their defaults");
  } else if (row.cells.size() > columns) {
    // A line feed after the last cell is normal; anything beyond the columns is not read.
    const bool onlyEmpty = std::all_of(row.cells.begin() + static_cast<std::ptrdiff_t>(columns), row.cells.end(),
                                       [](const std::string& c) { return c.empty(); });
    if (!onlyEmpty) {
      Fault(row.Line, false, "the row has " + std::to_string(row.cells.size()) + " cells; only the first " +
                                 std::to_string(columns) + " are read");
    }
  }
  for (std::size_t c = 0; c < row.cells.size() && c < columns; ++c) {
    if (row.cells[c] == "\"") {
      Fault(row.Line, false, "cell " + std::to_string(c + 1) +
                                 " reads as one double quote (written \"\"?); leave an empty cell empty");
    }
  }
}

// The fallback serves only a cell that the row does not have; a cell that is present but empty
// still goes to the parser. For TriggerChance, a row too short gives the fallback 100, while "abc"
// gives the parser's 0 and a fault. Every parser fault becomes fatal here, even one recorded as a
// warning. The parameter's type selects the overload that takes a ParseFaults, so nothing is
// logged directly.
template <class T>
T TableBuilder::Typed(const CSVTable::Row& row, std::size_t column, T (*parse)(std::string_view, int, ParseFaults&),
                      T fallback) {
  if (column >= row.cells.size()) return fallback;
  ParseFaults faults;
  T value = parse(row.cells[column], row.Line, faults);
  for (const ParseFault& fault : faults.List()) Fault(row.Line, true, fault.message);
  return value;
}

// Unlike Typed, this keeps the parser's own level: errors are fatal and warnings are not. A
// missing cell reads as empty text and so yields no commands.
MultipleCommand TableBuilder::Command(const CSVTable::Row& row, std::size_t column, std::string_view table,
                                      std::string_view heading) {
  MultipleCommand cell;
  const std::string& text = Cell(row, column);
  ParseFaults faults;
  CSVReader::ParseCommand(text, row.Line, cell, faults);
  // An empty cell means "no commands": its empty-word warning is no fault.
  for (const ParseFault& fault : faults.List()) {
    if (text.empty() && !fault.error) continue;
    Fault(row.Line, fault.error, fault.message);
  }
  // The checks see the parsed commands even when parsing reported faults, so one cell can gather
  // faults from both.
  if (!cellChecks_.empty() && !text.empty()) {
    const CellSite site{table, heading, row.Line};
    const FaultReport report = [&](bool fatal, std::string message) { Fault(row.Line, fatal, std::move(message)); };
    for (const CellCheck& check : cellChecks_) check(site, cell, report);
  }
  return cell;
}

// A blank id is only a warning whatever the fatal flag says, and is left out of the comparison, so
// two blank ids do not count as a repeat.
void TableBuilder::CheckIds(std::string_view what, const std::vector<std::pair<std::string, std::int32_t>>& ids,
                            bool fatal) {
  // The keys are views into the strings of ids, which must not change while the map is in use.
  std::unordered_map<std::string_view, std::int32_t> firstLine;
  for (const auto& [id, line] : ids) {
    if (id.empty()) {
      Fault(line, false, std::string(what) + " without an id");
      continue;
    }
    auto [it, fresh] = firstLine.emplace(id, line);
    if (!fresh) {
      Fault(line, fatal, std::string(what) + " id [" + id + "] is used again (first at line " +
                             std::to_string(it->second) + ")");
    }
  }
}

EventData TableBuilder::BuildEvents(const CSVTable& table) {
  EventData asset;
  // Needed before the heading is read below, as front() on an empty list is undefined.
  if (table.rows.empty()) return asset;
  const std::vector<const CSVTable::Row*> rows = ContentRows(table, kEventColumns);
  asset.datas.reserve(rows.size() + 1);
  // Index 0 stands for the heading row.
  EventTriggerData& heading = asset.datas.emplace_back();
  heading.EventId = Cell(table.rows.front(), 0);
  heading.SourceLine = table.rows.front().Line;

  // The heading's record is not entered here, so it takes no part in the check for repeated ids.
  std::vector<std::pair<std::string, std::int32_t>> ids;
  ids.reserve(rows.size());
  for (const CSVTable::Row* row : rows) {
    EventTriggerData& e = asset.datas.emplace_back();
    e.EventId = Cell(*row, 0);
    e.SourceLine = row->Line;
    e.TriggerTime = Typed(*row, 1, CSVReader::ParseGameTime, e.TriggerTime);
    e.TriggerSource = Command(*row, 2, "events", kEventColumns[2]);
    e.TriggerEffect = Command(*row, 3, "events", kEventColumns[3]);
    e.TriggerCondition = Command(*row, 4, "events", kEventColumns[4]);
    e.IsCritical = Typed(*row, 5, CSVReader::ParseBoolean, e.IsCritical);
    e.IsSpecial = Command(*row, 6, "events", kEventColumns[6]);
    e.TriggerChance = Typed(*row, 7, CSVReader::ParseFloat, e.TriggerChance);
    e.Priority = Typed(*row, 8, CSVReader::ParseInt, e.Priority);
    e.Repeatable = Typed(*row, 9, CSVReader::ParseBoolean, e.Repeatable);
    e.IsAuto = Typed(*row, 10, CSVReader::ParseBoolean, e.IsAuto);
    e.LockByDefault = Typed(*row, 11, CSVReader::ParseBoolean, e.LockByDefault);
    ids.emplace_back(e.EventId, e.SourceLine);
  }
  CheckIds("event", ids, true);
  return asset;
}

DialogueData TableBuilder::BuildDialogues(const CSVTable& table) {
  DialogueData asset;
  const std::vector<const CSVTable::Row*> rows = ContentRows(table, kDialogueColumns);
  asset.datas.reserve(rows.size());
  std::vector<std::pair<std::string, std::int32_t>> ids;
  for (const CSVTable::Row* row : rows) {
    SingleDialogue& d = asset.datas.emplace_back();
    d.DialogueId = Cell(*row, 0);
    d.SourceLine = row->Line;
    d.MustPickTriggerCount = Typed(*row, 1, CSVReader::ParseInt, d.MustPickTriggerCount);
    d.type = Typed(*row, 2, ParseDialogueType, d.type);
    // The order must follow kDialogueColumns from index 3 on: cells[0] is column 3 (Condition) and
    // cells[10] is column 13 (EffectC4).
    MultipleCommand* cells[] = {&d.Condition, &d.PreEffect, &d.Effect,   &d.Choice1,  &d.Choice2,  &d.Choice3,
                                &d.Choice4,   &d.EffectC1,  &d.EffectC2, &d.EffectC3, &d.EffectC4};
    for (std::size_t i = 0; i < std::size(cells); ++i) *cells[i] = Command(*row, 3 + i, "dialogues", kDialogueColumns[3 + i]);
    ids.emplace_back(d.DialogueId, d.SourceLine);
  }
  // Dialogues are found by the first row with the id; a later one is dead content.
  CheckIds("dialogue", ids, false);
  return asset;
}

IAPData TableBuilder::BuildProducts(const CSVTable& table) {
  IAPData asset;
  const std::vector<const CSVTable::Row*> rows = ContentRows(table, kProductColumns);
  asset.datas.reserve(rows.size());
  std::vector<std::pair<std::string, std::int32_t>> ids;
  for (const CSVTable::Row* row : rows) {
    SingleIAPData& p = asset.datas.emplace_back();
    p.ProductId = Cell(*row, 0);
    p.SourceLine = row->Line;
    p.productType = Typed(*row, 1, CSVReader::ParseProductType, p.productType);
    p.OrderPriorityInPanel = Typed(*row, 2, CSVReader::ParseInt, p.OrderPriorityInPanel);
    p.AvailableByDefault = Typed(*row, 3, CSVReader::ParseBoolean, p.AvailableByDefault);
    p.OneTimeOnly = Typed(*row, 4, CSVReader::ParseBoolean, p.OneTimeOnly);
    ids.emplace_back(p.ProductId, p.SourceLine);
  }
  // A repeated product id is a warning, while a repeated mini-game or event id is fatal.
  CheckIds("product", ids, false);
  return asset;
}

MiniGameData TableBuilder::BuildMiniGames(const CSVTable& table) {
  MiniGameData asset;
  const std::vector<const CSVTable::Row*> rows = ContentRows(table, kMiniGameColumns);
  asset.datas.reserve(rows.size());
  std::vector<std::pair<std::string, std::int32_t>> ids;
  for (const CSVTable::Row* row : rows) {
    SingleMiniGameData& m = asset.datas.emplace_back();
    m.MiniGameId = Cell(*row, 0);
    m.SourceLine = row->Line;
    m.EnergyCost = Typed(*row, 1, CSVReader::ParseInt, m.EnergyCost);
    m.RewardRange = Typed(*row, 2, ParseRewardRange, m.RewardRange);
    m.UnlockedByDefault = Typed(*row, 3, CSVReader::ParseBoolean, m.UnlockedByDefault);
    ids.emplace_back(m.MiniGameId, m.SourceLine);
  }
  CheckIds("mini-game", ids, true);
  return asset;
}

SingleDialogue::Type TableBuilder::ParseDialogueType(std::string_view plaintext, int Line, ParseFaults& faults) {
  if (auto named = TryParseEnum<SingleDialogue::Type>(plaintext)) return *named;
  // The digit is the enum's stored value, so "3" gives M. The bounds must follow the enum, as the
  // cast itself checks nothing.
  if (plaintext.size() == 1 && plaintext[0] >= '0' && plaintext[0] <= '4') {
    return static_cast<SingleDialogue::Type>(plaintext[0] - '0');
  }
  faults.Warning(Line, "CSV Line(" + std::to_string(Line) + "): Invalid Dialogue Type [" + std::string(plaintext) +
                           "], expected N, O, G, M or C.");
  return SingleDialogue::Type::N;
}

// "10|50" splits at index 2 into x = 10 and y = 50. Text without exactly one bar gives the default
// range.
engine::Vec2 TableBuilder::ParseRewardRange(std::string_view plaintext, int Line, ParseFaults& faults) {
  const std::size_t bar = plaintext.find('|');
  if (bar == std::string_view::npos || plaintext.find('|', bar + 1) != std::string_view::npos) {
    faults.Warning(Line, "CSV Line(" + std::to_string(Line) + "): Invalid Reward Range [" + std::string(plaintext) +
                             "], expected two numbers as x|y.");
    return {};
  }
  // Both halves are parsed before anything is decided, so each bad half gets its own fault. "a|50"
  // gives 0 and 50 with one fault.
  const float x = CSVReader::ParseFloat(plaintext.substr(0, bar), Line, faults);
  const float y = CSVReader::ParseFloat(plaintext.substr(bar + 1), Line, faults);
  // The reward is paid as a whole amount of money: both ends must be amounts the purse can hold.
  if (!engine::FitsInt32(x) || !engine::FitsInt32(y)) {
    faults.Warning(Line, "CSV Line(" + std::to_string(Line) + "): Reward Range [" + std::string(plaintext) +
                             "], expected amounts of money within 32-bit whole numbers.");
    return {};
  }
  return {x, y};
}

}  // namespace tumo
