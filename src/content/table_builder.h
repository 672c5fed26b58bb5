#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_fault.h"
#include "content/csv_table.h"
#include "content/dialogue_data.h"
#include "content/event_data.h"
#include "content/iap_data.h"
#include "content/mini_game_data.h"
#include "content/parse_faults.h"

namespace tumo {

// Where a command cell stands, for checks that know the command words.
struct CellSite {
  std::string_view table;   // "events", "dialogues", "products", "minigames"
  std::string_view column;  // the column heading, "TriggerCondition"
  std::int32_t line = 0;
};
// Reports one fault of a cell: fatal or not, and what is wrong.
using FaultReport = std::function<void(bool fatal, std::string message)>;
// A check of one parsed command cell (the event engine knows the words).
using CellCheck = std::function<void(const CellSite&, const MultipleCommand&, const FaultReport&)>;

// Converts authored tables into table assets. The first row of every file
// holds the column headings; rows whose first cell starts with "#" and rows
// with only empty cells are skipped. Each cell goes through the parser of its
// type; every fault a parser hands back becomes a fault with the file and line.
class TableBuilder {
 public:
  static constexpr std::array<std::string_view, 12> kEventColumns{
      "EventId",  "TriggerTime", "TriggerSource", "TriggerEffect", "TriggerCondition", "IsCritical",
      "IsSpecial", "TriggerChance", "Priority",   "Repeatable",    "IsAuto",           "LockByDefault"};
  static constexpr std::array<std::string_view, 14> kDialogueColumns{
      "DialogueId", "MustPickTriggerCount", "Type",    "Condition", "PreEffect", "Effect",   "Choice1",
      "Choice2",    "Choice3",              "Choice4", "EffectC1",  "EffectC2",  "EffectC3", "EffectC4"};
  static constexpr std::array<std::string_view, 5> kProductColumns{
      "ProductId", "ProductType", "OrderPriorityInPanel", "AvailableByDefault", "OneTimeOnly"};
  static constexpr std::array<std::string_view, 4> kMiniGameColumns{"MiniGameId", "EnergyCost", "RewardRange",
                                                                    "UnlockedByDefault"};

  // file names the faults; faults (may be null) collects them.
  TableBuilder(std::string file, std::vector<ContentFault>* faults);
  void AddCellCheck(CellCheck check) { cellChecks_.push_back(std::move(check)); }

  // The heading row becomes the event table's first record, which the event
  // engine never offers, so no authored event is lost to that rule.
  EventData BuildEvents(const CSVTable& table);
  DialogueData BuildDialogues(const CSVTable& table);
  IAPData BuildProducts(const CSVTable& table);
  MiniGameData BuildMiniGames(const CSVTable& table);

  // "Open Bracket more than close Bracket" and friends: parse one cell as the
  // builder does, turning the parser's faults into content faults.
  MultipleCommand Command(const CSVTable::Row& row, std::size_t column, std::string_view table,
                          std::string_view heading);

  static SingleDialogue::Type ParseDialogueType(std::string_view plaintext, int Line, ParseFaults& faults);
  static engine::Vec2 ParseRewardRange(std::string_view plaintext, int Line, ParseFaults& faults);

 private:
  void Fault(std::int32_t line, bool fatal, std::string message);
  // Rows that carry content: not the heading, not comments, not blank.
  std::vector<const CSVTable::Row*> ContentRows(const CSVTable& table, std::span<const std::string_view> columns);
  void CheckShape(const CSVTable::Row& row, std::size_t columns);
  template <class T>
  T Typed(const CSVTable::Row& row, std::size_t column, T (*parse)(std::string_view, int, ParseFaults&), T fallback);
  void CheckIds(std::string_view what, const std::vector<std::pair<std::string, std::int32_t>>& ids, bool fatal);

  std::string file_;
  std::vector<ContentFault>* faults_;
  std::vector<CellCheck> cellChecks_;
};

}  // namespace tumo
