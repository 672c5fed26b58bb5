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
  const float iconHeight = regular.Height();
  const std::size_t n = text.items.size();

  // Widths first: the breaking pass needs them, the placing pass reuses them.
  thread_local std::vector<float> advance;
  thread_local std::vector<GlyphInfo> info;
  advance.assign(n, 0);
  info.assign(n, GlyphInfo{});
  for (std::size_t i = 0; i < n; ++i) {
    const RichItem& item = text.items[i];
    if (item.kind == RichItemKind::Glyph) {
      info[i] = (item.bold ? bold : regular).Glyph(item.codePoint);
      advance[i] = info[i].advance;
    } else if (item.kind == RichItemKind::Icon) {
      float aspect = 1;
      if (options.iconAspect && item.icon >= 0) aspect = options.iconAspect(text.icons[item.icon]);
      if (!(aspect > 0)) aspect = 1;
      advance[i] = iconHeight * aspect;
    }
  }

  // Greedy breaking: fill each line, falling back to the last break chance,
  // or to the overflowing character when a word has none.
  thread_local std::vector<Line> lines;
  lines.clear();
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

  // Placing.
  const float textHeight = static_cast<float>(lines.size()) * out.lineHeight;
  // An empty text is aligned as one empty line, so a caret sits where typing will begin.
  const float alignedHeight = lines.empty() ? out.lineHeight : textHeight;
  float top = 0;
  if (options.vertical == VerticalAlign::Middle) top = (options.box.y - alignedHeight) / 2;
  else if (options.vertical == VerticalAlign::Bottom) top = options.box.y - alignedHeight;
  const auto alignX = [&](float lineWidth) {
    if (options.horizontal == HorizontalAlign::Center) return (options.box.x - lineWidth) / 2;
    if (options.horizontal == HorizontalAlign::Right) return options.box.x - lineWidth;
    return 0.f;
  };

  // Visible indices follow the source order, whatever the lines.
  thread_local std::vector<int> visibleIndex;
  visibleIndex.assign(n, 0);
  int visible = 0;
  for (std::size_t i = 0; i < n; ++i) {
    visibleIndex[i] = visible;
    if (text.items[i].kind != RichItemKind::LineBreak) ++visible;
  }
  out.visibleCount = visible;

  out.lineWidths.reserve(lines.size());
  out.glyphs.reserve(n);
  float y = top;
  float x = alignX(0);
  for (const Line& line : lines) {
    std::size_t shownEnd = line.end;
    while (shownEnd > line.begin && IsBlank(text.items[shownEnd - 1])) --shownEnd;
    float lineWidth = 0;
    for (std::size_t i = line.begin; i < shownEnd; ++i) lineWidth += advance[i];
    out.lineWidths.push_back(lineWidth);
    out.size.x = std::max(out.size.x, lineWidth);
    x = alignX(lineWidth);
    const float baseline = y + regular.Ascent();
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const RichItem& item = text.items[i];
      if (item.kind == RichItemKind::Glyph && !IsBlank(item) && info[i].font) {
        const float glyphTop = baseline - static_cast<float>(TTF_FontAscent(info[i].font));
        out.glyphs.push_back({info[i].font, item.codePoint, {x, glyphTop}, item.color, visibleIndex[i]});
      } else if (item.kind == RichItemKind::Icon) {
        out.icons.push_back({item.icon, {x, y + (out.lineHeight - iconHeight) / 2, advance[i], iconHeight}, item.color,
                             visibleIndex[i]});
      }
      x += advance[i];
    }
    out.end = {x, y};
    y += out.lineHeight;
  }
  if (lines.empty()) out.end = {alignX(0), top};
  out.size.y = textHeight;
}

}  // namespace engine
