#include "engine/ui/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {

bool IsBlank(const RichItem& item) {
  return item.kind == RichItemKind::Glyph && (item.codePoint == ' ' || item.codePoint == 0x3000);
}

// Scripts written without blanks between words: a line may break around any of their characters.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that closes something and so never starts a line.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kClosing[] = {
      U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'）', U'」', U'』', U'】', U'〉', U'》', U'〕', U'…', U'～',
      U'．', U'］', U'｝', U'·', ',', '.', '!', '?', ';', ':', ')', ']', '}', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ',
      U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Punctuation that opens something and so never ends a line.
bool NoBreakAfter(char32_t c) {
  static constexpr char32_t kOpening[] = {U'（', U'「', U'『', U'【', U'〈', U'《', U'〔', U'［', U'｛', '(', '[', '{'};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

// Whether a line may break between two neighbouring items without a blank.
bool CanBreakBetween(const RichItem& a, const RichItem& b) {
  if (a.kind != RichItemKind::Glyph || b.kind != RichItemKind::Glyph) return false;
  if (!IsCjk(a.codePoint) && !IsCjk(b.codePoint)) return false;
  return !NoBreakBefore(b.codePoint) && !NoBreakAfter(a.codePoint);
}

struct Line {
  std::size_t begin;
  std::size_t end;  // one past the last item shown on it
};

// What the layout knows of each item before placing it.
struct ItemMeasures {
  std::vector<float> advance;     // the room it takes on its line
  std::vector<GlyphInfo> info;    // a glyph's font and metrics
  std::vector<int> visibleIndex;  // its place among the visible characters
  float iconHeight = 0;
};

// Widths first: the breaking pass needs them, the placing pass reuses them.
void MeasureItems(const RichText& text, FontSet::Sized& regular, FontSet::Sized& bold,
                  const TextLayoutOptions& options, ItemMeasures& m) {
  const std::size_t n = text.items.size();
  m.iconHeight = regular.Height();
  m.advance.assign(n, 0);
  m.info.assign(n, GlyphInfo{});
  for (std::size_t i = 0; i < n; ++i) {
    const RichItem& item = text.items[i];
    if (item.kind == RichItemKind::Glyph) {
      m.info[i] = (item.bold ? bold : regular).Glyph(item.codePoint);
      m.advance[i] = m.info[i].advance;
    } else if (item.kind == RichItemKind::Icon) {
      float aspect = 1;
      if (options.iconAspect && item.icon >= 0) aspect = options.iconAspect(text.icons[item.icon]);
      if (!(aspect > 0)) aspect = 1;
      m.advance[i] = m.iconHeight * aspect;
    }
  }
}

// Visible indices follow the source order, whatever the lines. Returns how
// many visible characters there are.
int NumberVisibleItems(const RichText& text, std::vector<int>& visibleIndex) {
  const std::size_t n = text.items.size();
  visibleIndex.assign(n, 0);
  int visible = 0;
  for (std::size_t i = 0; i < n; ++i) {
    visibleIndex[i] = visible;
    if (text.items[i].kind != RichItemKind::LineBreak) ++visible;
  }
  return visible;
}

// Greedy breaking: fill each line, falling back to the last break chance,
// or to the overflowing character when a word has none.
void BreakLines(const RichText& text, const std::vector<float>& advance, const TextLayoutOptions& options,
                std::vector<Line>& lines) {
  lines.clear();
  const std::size_t n = text.items.size();
  const bool wrap = options.wrap && options.box.x > 0;
  const float maxWidth = options.box.x + 0.01f;
  std::size_t lineBegin = 0;
  std::size_t breakAt = 0;  // where the next line would start; 0: no chance yet on this line
  float width = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const RichItem& item = text.items[i];
    if (item.kind == RichItemKind::LineBreak) {
      lines.push_back({lineBegin, i});
      lineBegin = i + 1;
      breakAt = 0;
      width = 0;
      continue;
    }
    // Moving a word down may still leave this character too wide: then it starts a line itself.
    while (wrap && !IsBlank(item) && i > lineBegin && width + advance[i] > maxWidth) {
      const std::size_t next = breakAt > lineBegin ? breakAt : i;
      lines.push_back({lineBegin, next});
      lineBegin = next;
      breakAt = 0;
      width = 0;
      for (std::size_t k = next; k < i; ++k) width += advance[k];
    }
    width += advance[i];
    if (IsBlank(item)) breakAt = i + 1;
    else if (i + 1 < n && CanBreakBetween(item, text.items[i + 1])) breakAt = i + 1;
  }
  // The last line; after a closing line break it is an empty one.
  if (n > 0) lines.push_back({lineBegin, n});
}

// Where a line of that width starts in the box.
float AlignedLeft(const TextLayoutOptions& options, float lineWidth) {
  if (options.horizontal == HorizontalAlign::Center) return (options.box.x - lineWidth) / 2;
  if (options.horizontal == HorizontalAlign::Right) return options.box.x - lineWidth;
  return 0.f;
}

// Where lines of that height start in the box.
float AlignedTop(const TextLayoutOptions& options, float height) {
  if (options.vertical == VerticalAlign::Middle) return (options.box.y - height) / 2;
  if (options.vertical == VerticalAlign::Bottom) return options.box.y - height;
  return 0;
}

// A line's width without its trailing blanks.
float ShownWidth(const RichText& text, const Line& line, const std::vector<float>& advance) {
  std::size_t shownEnd = line.end;
  while (shownEnd > line.begin && IsBlank(text.items[shownEnd - 1])) --shownEnd;
  float lineWidth = 0;
  for (std::size_t i = line.begin; i < shownEnd; ++i) lineWidth += advance[i];
  return lineWidth;
}

// Places a line's glyphs and icons from x on the line whose top is y; returns
// where the line ends.
float PlaceLine(const RichText& text, const Line& line, const ItemMeasures& m, float ascent, float x, float y,
                TextLayout& out) {
  const float baseline = y + ascent;
  for (std::size_t i = line.begin; i < line.end; ++i) {
    const RichItem& item = text.items[i];
    if (item.kind == RichItemKind::Glyph && !IsBlank(item) && m.info[i].font) {
      const float glyphTop = baseline - static_cast<float>(TTF_FontAscent(m.info[i].font));
      out.glyphs.push_back({m.info[i].font, item.codePoint, {x, glyphTop}, item.color, m.visibleIndex[i]});
    } else if (item.kind == RichItemKind::Icon) {
      out.icons.push_back({item.icon, {x, y + (out.lineHeight - m.iconHeight) / 2, m.advance[i], m.iconHeight},
                           item.color, m.visibleIndex[i]});
    }
    x += m.advance[i];
  }
  return x;
}

// Places every line in the box, and the layout's size and caret.
void PlaceLines(const RichText& text, const std::vector<Line>& lines, const ItemMeasures& m, float ascent,
                const TextLayoutOptions& options, TextLayout& out) {
  const float textHeight = static_cast<float>(lines.size()) * out.lineHeight;
  // An empty text is aligned as one empty line, so a caret sits where typing will begin.
  const float top = AlignedTop(options, lines.empty() ? out.lineHeight : textHeight);
  out.lineWidths.reserve(lines.size());
  out.glyphs.reserve(text.items.size());
  float y = top;
  for (const Line& line : lines) {
    const float lineWidth = ShownWidth(text, line, m.advance);
    out.lineWidths.push_back(lineWidth);
    out.size.x = std::max(out.size.x, lineWidth);
    const float x = PlaceLine(text, line, m, ascent, AlignedLeft(options, lineWidth), y, out);
    out.end = {x, y};
    y += out.lineHeight;
  }
  if (lines.empty()) out.end = {AlignedLeft(options, 0), top};
  out.size.y = textHeight;
}

}  // namespace

void TextLayout::Clear() {
  glyphs.clear();
  icons.clear();
  lineWidths.clear();
  lineHeight = 0;
  size = {};
  end = {};
  visibleCount = 0;
}

void LayOutText(FontSet& fonts, const RichText& text, const TextLayoutOptions& options, TextLayout& out) {
  out.Clear();
  FontSet::Sized& regular = fonts.At(options.fontSize, options.bold ? FontStyle::Bold : FontStyle::Regular);
  FontSet::Sized& bold = fonts.At(options.fontSize, FontStyle::Bold);
  out.lineHeight = regular.LineSkip() * options.lineSpacing;
  // Kept from call to call: labels lay out often, and the buffers only grow.
  thread_local ItemMeasures measures;
  thread_local std::vector<Line> lines;
  MeasureItems(text, regular, bold, options, measures);
  BreakLines(text, measures.advance, options, lines);
  out.visibleCount = NumberVisibleItems(text, measures.visibleIndex);
  PlaceLines(text, lines, measures, regular.Ascent(), options, out);
}

}  // namespace engine
