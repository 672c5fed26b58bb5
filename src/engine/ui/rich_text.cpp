/*
 * Cuts marked-up text into a flat list of glyphs, icons and line breaks. One pass tries a tag,
 * then an entity, then a single code point at each position, and each new item is stamped with the
 * bold and colour in force and with how much source was read by its end. Items point by index into
 * the colour and icon lists beside them. Counting and plain text work from that list, while
 * escaping does the opposite on raw bytes.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower needs values in the unsigned char range, and bytes of UTF-8 text can be negative
  // as char.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A value after "=": optionally quoted with " or '.
std::optional<std::string_view> Unquote(std::string_view v) {
  v = Trim(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) {
    if (v.back() != v.front()) return std::nullopt;
    v = v.substr(1, v.size() - 2);
  }
  // An empty value, a blank or a stray quote is refused even inside quotes, so name="big star"
  // makes no tag and shows as written.
  if (v.empty()) return std::nullopt;
  for (char c : v)
    if (IsBlank(c) || c == '"' || c == '\'' || c == '<') return std::nullopt;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHexColor(std::string_view v) {
  if (v.empty() || v.front() != '#') return std::nullopt;
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // The length is even here, so a second digit is always there. #ff8000 gives 1, 128 / 255 = 0.502
  // and 0, and the alpha stays at the preset 1.
  for (std::size_t i = 0; i < v.size(); i += 2) {
    const int hi = HexDigit(v[i]);
    const int lo = HexDigit(v[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = (hi * 16 + lo) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Splits "name=value" (blanks allowed around "=").
bool SplitAttribute(std::string_view body, std::string_view& name, std::string_view& value) {
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  name = Trim(body.substr(0, eq));
  value = body.substr(eq + 1);
  return true;
}

enum class TagKind { None, BoldOpen, BoldClose, ColorOpen, ColorClose, Sprite, Break };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  std::string_view sprite;
};

// Reads the text between "<" and ">" as one of our tags.
Tag ReadTag(std::string_view body) {
  // The kind stays None for whatever is not fully understood, and the caller then shows the text
  // as written. The sprite name is a view into the source, not a copy.
  Tag tag;
  const std::string_view trimmed = Trim(body);
  if (EqualsNoCase(trimmed, "b")) tag.kind = TagKind::BoldOpen;
  else if (EqualsNoCase(trimmed, "/b")) tag.kind = TagKind::BoldClose;
  else if (EqualsNoCase(trimmed, "/color")) tag.kind = TagKind::ColorClose;
  else if (trimmed.size() >= 2 && EqualsNoCase(trimmed.substr(0, 2), "br")) {
    // "br", "br/" and "br /" are breaks; "brown" leaves "own" here and stays None.
    const std::string_view rest = Trim(trimmed.substr(2));
    if (rest.empty() || rest == "/") tag.kind = TagKind::Break;
  }
  if (tag.kind != TagKind::None) return tag;

  std::string_view name, value;
  // The size test guards trimmed[6], and the blank keeps "sprites" out. A second attribute lands
  // in the value, where its blank makes Unquote refuse the tag.
  if (trimmed.size() > 6 && EqualsNoCase(trimmed.substr(0, 6), "sprite") && IsBlank(trimmed[6])) {
    if (!SplitAttribute(trimmed.substr(7), name, value) || !EqualsNoCase(name, "name")) return tag;
    if (const auto v = Unquote(value)) {
      tag.kind = TagKind::Sprite;
      tag.sprite = *v;
    }
    return tag;
  }
  if (SplitAttribute(trimmed, name, value) && EqualsNoCase(name, "color")) {
    const auto v = Unquote(value);
    if (!v) return tag;
    if (const auto c = ParseHexColor(*v)) {
      tag.kind = TagKind::ColorOpen;
      tag.color = *c;
    }
  }
  return tag;
}

// Reads "&lt;", "&gt;" or "&amp;" at the start of `s`; 0 when it is none of them.
char32_t ReadEntity(std::string_view s, std::size_t& length) {
  static constexpr struct {
    std::string_view text;
    char32_t cp;
  } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  for (const auto& e : kEntities) {
    if (s.substr(0, e.text.size()) == e.text) {
      length = e.text.size();
      return e.cp;
    }
  }
  return 0;
}

// Walks a text once, item by item, keeping the style its tags have set so far.
class RichTextParser {
 public:
  RichTextParser(std::string_view text, bool markup, RichText& out) : text_(text), markup_(markup), out_(out) {}

  void Run() {
    while (pos_ < text_.size()) {
      // A decoded character is not read again, so "&amp;lt;" shows as "&lt;" and not as the
      // bracket.
      if (TryTag() || TryEntity()) continue;
      TakeCharacter();
    }
  }

 private:
  // Adds an item in the current style.
  void Push(RichItemKind kind, char32_t cp, std::int32_t icon) {
    RichItem item;
    item.kind = kind;
    item.bold = bold_ > 0;
    // The innermost open colour wins; closing it brings back the one around it.
    item.color = colorStack_.empty() ? -1 : colorStack_.back();
    item.codePoint = cp;
    item.icon = icon;
    item.sourceEnd = source_;
    out_.items.push_back(item);
  }

  // A tag at the read position: applied and passed over. False when there is
  // none there, and the "<" is a character.
  bool TryTag() {
    if (!markup_ || text_[pos_] != '<') return false;
    const std::size_t close = text_.find('>', pos_ + 1);
    // A tag body never holds another "<": "a < b <b>c" shows "a < b " then bold c.
    const std::size_t nextOpen = text_.find('<', pos_ + 1);
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) return false;
    const Tag tag = ReadTag(text_.substr(pos_ + 1, close - pos_ - 1));
    if (tag.kind == TagKind::None) return false;
    // Counted before Apply, because Push stamps source_ on the item. With a four-character br tag
    // between "a" and "b", the three items end at 1, 5 and 6.
    source_ += static_cast<std::uint32_t>(utf8::Length(text_.substr(pos_, close + 1 - pos_)));
    pos_ = close + 1;
    Apply(tag);
    return true;
  }

  void Apply(const Tag& tag) {
    switch (tag.kind) {
      // A depth, not a flag: bold opened twice and closed once is still bold. A stray close is
      // ignored.
      case TagKind::BoldOpen: ++bold_; break;
      case TagKind::BoldClose: if (bold_ > 0) --bold_; break;
      case TagKind::ColorOpen:
        // The colour stays in the list after its close, since items keep its index.
        out_.colors.push_back(tag.color);
        colorStack_.push_back(static_cast<std::int16_t>(out_.colors.size() - 1));
        break;
      case TagKind::ColorClose: if (!colorStack_.empty()) colorStack_.pop_back(); break;
      case TagKind::Sprite:
        out_.icons.emplace_back(tag.sprite);
        Push(RichItemKind::Icon, 0, static_cast<std::int32_t>(out_.icons.size() - 1));
        break;
      case TagKind::Break: Push(RichItemKind::LineBreak, '\n', -1); break;
      case TagKind::None: break;
    }
  }

  // An entity at the read position: its character added and the entity passed over.
  bool TryEntity() {
    if (!markup_ || text_[pos_] != '&') return false;
    std::size_t length = 0;
    const char32_t cp = ReadEntity(text_.substr(pos_), length);
    if (!cp) return false;
    pos_ += length;
    source_ += static_cast<std::uint32_t>(length);
    Push(RichItemKind::Glyph, cp, -1);
    return true;
  }

  // One code point as it is shown: a glyph, a line break or nothing.
  void TakeCharacter() {
    const char32_t cp = utf8::Next(text_, pos_);
    // Counted even when nothing is shown, so ends stay positions in the source: in "a\r\nb" the
    // break ends at 3 and b at 4.
    ++source_;
    if (cp == '\r') return;  // "\r\n" is one break
    if (cp == '\n') Push(RichItemKind::LineBreak, '\n', -1);
    else if (cp == '\t') Push(RichItemKind::Glyph, ' ', -1);
    else if (cp < 0x20 || cp == 0x7F) return;  // other control characters show nothing
    else Push(RichItemKind::Glyph, cp, -1);
  }

  std::string_view text_;
  bool markup_;
  RichText& out_;
  int bold_ = 0;
  std::vector<std::int16_t> colorStack_;
  std::uint32_t source_ = 0;  // code points read so far
  std::size_t pos_ = 0;
};

}  // namespace

void RichText::Clear() {
  items.clear();
  colors.clear();
  icons.clear();
}

int RichText::VisibleCount() const {
  int n = 0;
  for (const RichItem& item : items)
    if (item.kind != RichItemKind::LineBreak) ++n;
  return n;
}

void ParseRichText(std::string_view text, bool markup, RichText& out) {
  out.Clear();
  RichTextParser(text, markup, out).Run();
}

RichText ParseRichText(std::string_view text, bool markup) {
  RichText out;
  ParseRichText(text, markup, out);
  return out;
}

std::string EscapeRichText(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  // Going byte by byte is enough, as no byte of a multi-byte UTF-8 character equals one of these
  // three. The ampersand is escaped too, or a typed "&lt;" would come out as a bracket.
  for (char c : plain) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

std::string PlainText(std::string_view text) {
  std::string out;
  // The loop keeps the temporary alive because items is a plain member of it; a call returning a
  // reference in between might not.
  for (const RichItem& item : ParseRichText(text).items) {
    if (item.kind == RichItemKind::Glyph) utf8::Append(out, item.codePoint);
    else if (item.kind == RichItemKind::LineBreak) out += '\n';
  }
  return out;
}

int CountVisibleCharacters(std::string_view text) { return ParseRichText(text).VisibleCount(); }

int VisibleCharactersInPrefix(std::string_view text, int codePoints) {
  const RichText parsed = ParseRichText(text);
  int n = 0;
  for (const RichItem& item : parsed.items) {
    // Ends never decrease, so the first one past the limit stops the count. With a three-character
    // bold tag before "hi", h ends at 4 and i at 5, so 3 code points give 0 and 4 give 1. A
    // negative limit counts as 0.
    if (item.sourceEnd > static_cast<std::uint32_t>(std::max(codePoints, 0))) break;
    if (item.kind != RichItemKind::LineBreak) ++n;
  }
  return n;
}

}  // namespace engine
