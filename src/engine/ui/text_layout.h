#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/font_set.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is set into its box.
struct TextLayoutOptions {
  int fontSize = 40;
  bool bold = false;     // the whole text, on top of <b>
  bool wrap = true;      // break lines at the box width
  Vec2 box{};            // the box the text is aligned in; width 0 never wraps
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  float lineSpacing = 1; // multiplies the font's line distance
  // Width over height of an inline icon (1 when unset or unknown).
  std::function<float(const std::string& name)> iconAspect;
};

// A glyph set in place: the top left of its font's picture box, relative to
// the box's top left corner.
struct PlacedGlyph {
  TTF_Font* font = nullptr;
  char32_t codePoint = 0;
  Vec2 position{};
  std::int16_t color = -1;  // index into the RichText's colours; -1: the label's
  int visibleIndex = 0;     // its place among the text's visible characters
};

// An inline icon set in place, as tall as the line.
struct PlacedIcon {
  int icon = -1;            // index into the RichText's icon names
  Rect rect{};
  std::int16_t color = -1;
  int visibleIndex = 0;
};

// The result of a layout. Blanks take room but are not placed.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<PlacedIcon> icons;
  std::vector<float> lineWidths;  // trailing blanks left out
  float lineHeight = 0;
  Vec2 size{};        // the text's own extent: widest line by the lines' height
  Vec2 end{};         // where the next character would go (top of its line): the caret
  int visibleCount = 0;

  void Clear();
};

// Breaks `text` into lines and places every glyph and icon. Latin text breaks
// at blanks, Chinese between any two characters (keeping closing punctuation
// off a line's start), and a word longer than the line breaks where it must.
void LayOutText(FontSet& fonts, const RichText& text, const TextLayoutOptions& options, TextLayout& out);

}  // namespace engine
