#include "characters/character_name.h"

#include "engine/ui/utf8.h"

namespace tumo {

namespace {
// C0 and C1 controls, DEL, and the line and paragraph separators: anything
// that would break a one-line label.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}
}  // namespace

std::string CleanName(std::string_view name) {
  std::string out;
  int count = 0;
  for (std::size_t pos = 0; pos < name.size() && count < kNameLimit;) {
    const std::size_t start = pos;
    const char32_t cp = engine::utf8::Next(name, pos);
    const std::string_view bytes = name.substr(start, pos - start);
    // Next reads a broken byte as U+FFFD; a real U+FFFD is three bytes of its own.
    if (cp == 0xFFFD && bytes != "\xEF\xBF\xBD") continue;
    if (IsControl(cp)) continue;
    out.append(bytes);
    ++count;
  }
  return out;
}

}  // namespace tumo
