// Fuzzes the bracket reader and the bracket-aware split. The first byte picks
// how many of the following bytes are split characters (0 to 3).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/csv_reader.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  if (size == 0) return 0;
  const std::size_t charCount = std::min<std::size_t>(data[0] % 4, size - 1);
  const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view chars = all.substr(0, charCount);
  const std::string_view text = all.substr(charCount);

  if (const auto group = tumo::CSVReader::ParseBracket(text)) {
    // A group is a prefix of the text, from "[" to its matching "]".
    if (!text.starts_with(*group) || group->front() != '[' || group->back() != ']') std::abort();
    long depth = 0;
    for (std::size_t i = 0; i < group->size(); ++i) {
      depth += (*group)[i] == '[' ? 1 : (*group)[i] == ']' ? -1 : 0;
      if (depth == 0 && i + 1 != group->size()) std::abort();
    }
    if (depth != 0) std::abort();
  }

  // The pieces, joined, are the start of the text; each ends with a split character.
  std::size_t at = 0;
  for (const std::string& piece : tumo::CSVReader::ParseSpilt(text, -1, chars)) {
    if (piece.empty() || chars.find(piece.back()) == std::string_view::npos) std::abort();
    if (text.substr(at, piece.size()) != piece) std::abort();
    at += piece.size();
  }
  return 0;
}
