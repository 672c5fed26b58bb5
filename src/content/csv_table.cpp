/*
 * Cuts a whole text into rows and tags each with the line it starts on. CSVReader::ParseCSVline
 * does the cutting and advances the shared position, which the loop relies on to end.
 */
#include "content/csv_table.h"

#include <algorithm>
#include <limits>

#include "content/csv_reader.h"
#include "engine/core/log.h"

namespace tumo {

CSVTable CSVTable::FromText(std::string_view text, char separator) {
  CSVTable table;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    engine::Log::Error("CSV Reader: text of " + std::to_string(text.size()) + " bytes is too long to read");
    return table;
  }
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t position = 0;
  std::int32_t line = 1;
  while (position < length) {
    const std::int32_t start = position;
    Row& row = table.rows.emplace_back();
    row.Line = line;
    row.cells = CSVReader::ParseCSVline(text, position, separator);
    line += static_cast<std::int32_t>(std::count(text.begin() + start, text.begin() + position, '\n'));
  }
  return table;
}

}  // namespace tumo
