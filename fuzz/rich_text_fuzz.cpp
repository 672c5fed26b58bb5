// Fuzzes the label's rich-text reader. For any text: every item points
// into the source in order; read as plain text (a player's name) each code
// point is one item; and the text escaped for markup shows exactly the same
// items as the plain reading, so a typed name can never become a tag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "property.h"
#include <string_view>

#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace {

bool SameItems(const engine::RichText& a, const engine::RichText& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (a.items[i].kind != b.items[i].kind || a.items[i].codePoint != b.items[i].codePoint) return false;
  return true;
}

void CheckOrder(const engine::RichText& text, std::size_t codePoints) {
  std::uint32_t last = 0;
  for (const engine::RichItem& item : text.items) {
    FUZZ_PROPERTY(item.sourceEnd >= last && item.sourceEnd <= codePoints);
    last = item.sourceEnd;
    FUZZ_PROPERTY(item.kind != engine::RichItemKind::Icon ||
                  (item.icon >= 0 && item.icon < static_cast<int>(text.icons.size())));
    FUZZ_PROPERTY(item.color < static_cast<int>(text.colors.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const std::size_t codePoints = static_cast<std::size_t>(engine::utf8::Length(source));
  const engine::RichText marked = engine::ParseRichText(source, true);
  CheckOrder(marked, codePoints);
  FUZZ_PROPERTY(marked.VisibleCount() == engine::CountVisibleCharacters(source));
  FUZZ_PROPERTY(engine::VisibleCharactersInPrefix(source, static_cast<int>(codePoints)) == marked.VisibleCount());

  const engine::RichText plain = engine::ParseRichText(source, false);
  CheckOrder(plain, codePoints);
  // Read plainly, each code point is one item (a tab a space), but for the other control characters, which show nothing.
  std::size_t shown = 0;
  for (std::size_t pos = 0; pos < source.size();) {
    const char32_t cp = engine::utf8::Next(source, pos);
    shown += cp == '\n' || cp == '\t' || (cp >= 0x20 && cp != 0x7F);
  }
  FUZZ_PROPERTY(plain.items.size() == shown);
  const engine::RichText escaped = engine::ParseRichText(engine::EscapeRichText(source), true);
  FUZZ_PROPERTY(SameItems(plain, escaped));
  return 0;
}
