#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class RichItemKind : std::uint8_t { Glyph, Icon, LineBreak };

// One shown thing of a rich text: a character, an inline icon or a line break,
// with the style the tags around it gave it.
struct RichItem {
  RichItemKind kind = RichItemKind::Glyph;
  bool bold = false;
  std::int16_t color = -1;   // index into RichText::colors; -1: the label's own colour
  char32_t codePoint = 0;    // glyphs only
  std::int32_t icon = -1;    // index into RichText::icons, icons only
  std::uint32_t sourceEnd = 0;  // code points of the source text up to the end of this item
};

// A text cut into what is shown. The tags understood are <b>, </b>,
// <color=#rrggbb> (or #rrggbbaa, quotes allowed), </color>,
// <sprite name=x> (or name="x"), <br> and the newline; &lt; &gt; and &amp;
// stand for their characters. Any other "<" is shown as it is written, so a
// text is never lost to a typo in its markup.
struct RichText {
  std::vector<RichItem> items;
  std::vector<Color> colors;
  std::vector<std::string> icons;

  void Clear();
  // Glyphs and icons: what a reveal counts. Tags and line breaks count nothing.
  int VisibleCount() const;
};

// Parses `text` into `out`. With `markup` false every character is shown
// literally (player-typed text) and only newlines break lines.
void ParseRichText(std::string_view text, bool markup, RichText& out);
RichText ParseRichText(std::string_view text, bool markup = true);

// Makes text that shows exactly the given characters inside rich text, for
// player-typed names put into marked-up sentences: "<b>Bob</b>" stays literal.
std::string EscapeRichText(std::string_view plain);

// The characters a rich text shows, without its styles: for places that show
// plain text only (the system's notifications). Icons are left out and line
// breaks become newlines.
std::string PlainText(std::string_view text);

// Visible characters of a rich text (glyphs and icons).
int CountVisibleCharacters(std::string_view text);
// Visible characters among the first `codePoints` code points of the source
// text: a tag or entity cut by that point counts as not reached, so a reveal
// that walks the source never shows part of a tag.
int VisibleCharactersInPrefix(std::string_view text, int codePoints);

}  // namespace engine
