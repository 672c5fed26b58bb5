// Fuzzes the table reader: any bytes, read as a file would be, with the
// separator taken from the first byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/csv_reader.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  if (size == 0) return 0;
  const char separator = static_cast<char>(data[0]);
  const std::string text = tumo::CSVReader::TextFromFileBytes(
      std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::size_t fieldBytes = 0;
  for (const auto& row : tumo::CSVReader::ReadCSV(text, separator)) {
    if (row.empty()) std::abort();  // every row has at least one field
    for (const auto& field : row) fieldBytes += field.size();
  }
  if (fieldBytes > text.size()) std::abort();  // fields are pieces of the text
  return 0;
}
