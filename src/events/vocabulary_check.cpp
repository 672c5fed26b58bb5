/*
 * Registers a check that holds the command cells of the event and dialogue tables to their
 * columns' vocabularies. When the checker runs it, the ids found in the loaded tables are
 * collected first. Then the rows of each table are walked column by column, and each filled cell
 * goes to its vocabulary together with those ids. A complaint from the vocabulary comes back
 * through a callback, which adds the csv, the row's source line and the column heading before
 * passing it to the checker.
 */
#include "events/vocabulary_check.h"

#include "content/content_checker.h"
#include "content/csv_reader.h"
#include "events/command_vocabulary.h"
#include "events/effect_vocabulary.h"

namespace tumo {

namespace {

// The headings must match the names CellOf compares with: a heading it does not know yields null,
// and CheckRows then skips that column without a word. Vocabularies are held as functions, so they
// are fetched when a check runs and not while this table is initialised.
constexpr VocabularyColumn kColumns[] = {
    {"events", "TriggerSource", &SourceVocabulary},
    {"events", "TriggerCondition", &ConditionVocabulary},
    {"events", "IsSpecial", &ConditionVocabulary},
    {"dialogues", "Condition", &ConditionVocabulary},
    {"events", "TriggerEffect", &EffectVocabulary},
    {"dialogues", "PreEffect", &EffectVocabulary},
    {"dialogues", "Effect", &EffectVocabulary},
    {"dialogues", "EffectC1", &EffectVocabulary},
    {"dialogues", "EffectC2", &EffectVocabulary},
    {"dialogues", "EffectC3", &EffectVocabulary},
    {"dialogues", "EffectC4", &EffectVocabulary},
};

// The cell of a row under a column heading, or null when the row has no such cell.
const MultipleCommand* CellOf(const EventTriggerData& row, std::string_view column) {
  if (column == "TriggerSource") return &row.TriggerSource;
  if (column == "TriggerEffect") return &row.TriggerEffect;
  if (column == "TriggerCondition") return &row.TriggerCondition;
  if (column == "IsSpecial") return &row.IsSpecial;
  return nullptr;
}

const MultipleCommand* CellOf(const SingleDialogue& row, std::string_view column) {
  if (column == "Condition") return &row.Condition;
  if (column == "PreEffect") return &row.PreEffect;
  if (column == "Effect") return &row.Effect;
  for (int i = 1; i <= 4; ++i)
    if (column == "EffectC" + std::to_string(i)) return row.GetChoiceEffect(i);
  return nullptr;
}

// An empty cell parses as one command with an empty word: it holds no words to check.
bool IsEmptyCell(const MultipleCommand& cell) {
  // Parsed once, on the first call, with its faults thrown away; later calls only compare against
  // it.
  static const MultipleCommand empty = [] {
    ParseFaults ignored;
    return CSVReader::ParseCommand("", -1, ignored);
  }();
  return cell.line.empty() || cell == empty;
}

KnownIds IdsOf(const ContentChecker::Tables& tables) {
  KnownIds ids;
  // Starting at 1 also covers an empty table: the loop body does not run.
  for (std::size_t i = 1; i < tables.events.datas.size(); ++i) ids.events.insert(tables.events.datas[i].EventId);
  for (const SingleDialogue& d : tables.dialogues.datas) {
    ids.dialogues.insert(d.DialogueId);
    // The group id: the row id without its "_<variant>".
    const std::size_t cut = d.DialogueId.rfind('_');
    // Only a tail made wholly of digits counts as a variant: "greet_12" adds "greet_12" and
    // "greet", while "greet_a" and "greet_" add just themselves.
    if (cut != std::string::npos && cut + 1 < d.DialogueId.size() &&
        d.DialogueId.find_first_not_of("0123456789", cut + 1) == std::string::npos)
      ids.dialogues.insert(d.DialogueId.substr(0, cut));
  }
  for (const SingleMiniGameData& m : tables.miniGames.datas) ids.miniGames.insert(m.MiniGameId);
  for (const SingleIAPData& p : tables.products.datas) ids.products.insert(p.ProductId);
  return ids;
}

// The row type picks the CellOf overload, so one loop serves both tables; `first` lets the caller
// skip leading records.
template <class Row>
void CheckRows(const std::vector<Row>& rows, std::size_t first, std::string_view table, std::string_view csv,
               const KnownIds& ids, const ContentChecker::TablesFault& fault) {
  for (const VocabularyColumn& column : VocabularyColumns()) {
    if (column.table != table) continue;
    const CommandVocabulary& vocabulary = column.vocabulary();
    for (std::size_t i = first; i < rows.size(); ++i) {
      const MultipleCommand* cell = CellOf(rows[i], column.column);
      if (!cell || IsEmptyCell(*cell)) continue;
      vocabulary.Check(*cell, ids, [&](std::string message) {
        fault(csv, rows[i].SourceLine, true, std::string(column.column) + ": " + message);
      });
    }
  }
}

}  // namespace

std::span<const VocabularyColumn> VocabularyColumns() { return kColumns; }

void AddVocabularyChecks(ContentChecker& checker) {
  checker.AddTablesCheck([](const ContentChecker::Tables& tables, const ContentChecker::TablesFault& fault) {
    // Collected before any row is checked, so a cell may name an id that is defined further down
    // or in another table.
    const KnownIds ids = IdsOf(tables);
    // The event table's first record is the heading row, never an event.
    CheckRows(tables.events.datas, 1, "events", ContentChecker::kEventsCsv, ids, fault);
    CheckRows(tables.dialogues.datas, 0, "dialogues", ContentChecker::kDialoguesCsv, ids, fault);
  });
}

}  // namespace tumo
