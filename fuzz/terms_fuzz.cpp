// Fuzzes the terms table. Whatever table loads, written back as CSV (cells
// with a comma or a line break quoted), loads again with the same languages
// and the same text for every key in every language. The table's quoting
// cannot write every cell that holds a quote mark back (a doubled quote
// before the closing one reads as the end), so tables with one are only
// loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "property.h"
#include <string>
#include <vector>

#include "content/csv_reader.h"
#include "engine/core/log.h"
#include "localization/localization_package.h"

namespace {

std::string Written(const std::string& cell) {
  return cell.find_first_of(",\n") == std::string::npos ? cell : "\"" + cell + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  const std::string text = tumo::CSVReader::TextFromFileBytes(std::string(reinterpret_cast<const char*>(data), size));
  tumo::LocalizationPackage first;
  if (!first.LoadText(text, "fuzz")) return 0;
  const std::vector<std::vector<std::string>> rows = tumo::CSVReader::ReadCSV(text);
  for (const std::vector<std::string>& row : rows)
    for (const std::string& cell : row)
      if (cell.find('"') != std::string::npos) return 0;
  std::string written;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) written += (c ? "," : "") + Written(row[c]);
    written += "\n";
  }
  tumo::LocalizationPackage second;
  FUZZ_PROPERTY(second.LoadText(written, "fuzz again"));
  FUZZ_PROPERTY(second.TermCount() == first.TermCount());
  FUZZ_PROPERTY(second.EnabledLanguages() == first.EnabledLanguages());
  for (std::size_t c = 1; c < rows[0].size(); ++c) {
    first.SetCurrentLanguage(rows[0][c]);
    second.SetCurrentLanguage(rows[0][c]);
    for (std::size_t r = 1; r < rows.size(); ++r) {
      if (rows[r].empty()) continue;
      FUZZ_PROPERTY(first.GetTranslation(rows[r][0]) == second.GetTranslation(rows[r][0]));
    }
  }
  return 0;
}
