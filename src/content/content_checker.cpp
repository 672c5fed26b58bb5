/*
 * Converts the four tables of an assets folder and gathers their faults in one list with a fixed
 * order. Run builds each table with the registered cell checks, then hands all tables to the
 * assets checks, and last sorts the whole list. The registered checks stay for a later Run, while
 * the faults start afresh.
 */
#include "content/content_checker.h"

#include <algorithm>

#include "content/csv_reader.h"

namespace tumo {

ContentChecker::Tables ContentChecker::Run(const std::filesystem::path& assets) {
  faults_.clear();
  Tables tables;
  auto build = [&](std::string_view relative, auto convert) {
    const std::filesystem::path path = assets / relative;
    // The builder writes straight into the shared list, so faults from all tables collect there.
    TableBuilder builder(path.string(), &faults_);
    for (const CellCheck& check : cellChecks_) builder.AddCellCheck(check);
    std::optional<std::string> text = CSVReader::ReadCSVfile(path);
    if (!text) {
      faults_.push_back({path.string(), 0, true, "cannot read the table; the game gets an empty one"});
      return;
    }
    // Marks where this table's faults begin, so the sort below leaves those of earlier tables
    // alone.
    const std::size_t first = faults_.size();
    convert(builder, CSVTable::FromText(*text));
    // Id checks report after the rows; authors read faults in line order.
    std::stable_sort(faults_.begin() + static_cast<std::ptrdiff_t>(first), faults_.end(),
                     [](const ContentFault& a, const ContentFault& b) { return a.line < b.line; });
  };
  build(kEventsCsv, [&](TableBuilder& b, const CSVTable& t) { tables.events = b.BuildEvents(t); });
  build(kDialoguesCsv, [&](TableBuilder& b, const CSVTable& t) { tables.dialogues = b.BuildDialogues(t); });
  build(kProductsCsv, [&](TableBuilder& b, const CSVTable& t) { tables.products = b.BuildProducts(t); });
  build(kMiniGamesCsv, [&](TableBuilder& b, const CSVTable& t) { tables.miniGames = b.BuildMiniGames(t); });
  const TablesFault report = [&](std::string_view csv, std::int32_t line, bool fatal, std::string message) {
    faults_.push_back({(assets / csv).string(), line, fatal, std::move(message)});
  };
  // Runs after all four builds, so a check can compare ids across tables; an unreadable table is
  // seen as an empty one.
  for (const AssetsCheck& check : assetsChecks_) check(tables, assets, report);
  // Faults of the whole-table checks join their file's faults, in line order.
  auto fileRank = [&](const std::string& file) {
    const std::string_view order[] = {kEventsCsv, kDialoguesCsv, kProductsCsv, kMiniGamesCsv};
    for (std::size_t i = 0; i < 4; ++i)
      if (file == (assets / order[i]).string()) return i;
    // Files other than the four tables share the last rank and are then ordered by name.
    return std::size_t{4};
  };
  // Stable, so faults on the same line of a file keep the order in which they were reported.
  std::stable_sort(faults_.begin(), faults_.end(), [&](const ContentFault& a, const ContentFault& b) {
    const std::size_t ra = fileRank(a.file), rb = fileRank(b.file);
    if (ra != rb) return ra < rb;
    if (ra == 4 && a.file != b.file) return a.file < b.file;
    return a.line < b.line;
  });
  return tables;
}

bool ContentChecker::AnyFatal() const {
  return std::any_of(faults_.begin(), faults_.end(), [](const ContentFault& f) { return f.fatal; });
}

}  // namespace tumo
