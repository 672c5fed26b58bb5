#include "dialogue/text_reveal.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/utf8.h"

namespace tumo {

namespace {

bool IsTagNameChar(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Word characters, blanks and "=": what may stand between a tag's name and its ">".
// Letters beyond ASCII count as word characters.
bool IsTagBodyChar(char32_t c) {
  return IsTagNameChar(c) || c == '_' || c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
         c == '\v' || c >= 0x80;
}

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

TextReveal::TextReveal(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) text_ += engine::utf8::Next(text, pos);
}

bool TextReveal::FindOpeningTag(int from, int& start, int& length, std::u32string& name) const {
  const int n = Length();
  for (int i = std::max(from, 0); i < n; ++i) {
    if (text_[i] != '<') continue;
    int j = i + 1;
    while (j < n && IsTagNameChar(text_[j])) ++j;
    if (j == i + 1) continue;
    name = text_.substr(i + 1, j - i - 1);
    while (j < n && IsTagBodyChar(text_[j])) ++j;
    if (j < n && text_[j] == '>') {
      start = i;
      length = j - i + 1;
      return true;
    }
  }
  return false;
}

int TextReveal::Find(const std::u32string& what, int from) const {
  const std::size_t at = text_.find(what, static_cast<std::size_t>(std::max(from, 0)));
  return at == std::u32string::npos ? -1 : static_cast<int>(at);
}

int TextReveal::Step(bool skip) {
  if (done_ || position_ >= static_cast<float>(Length()) || skip) {
    done_ = true;
    return Length();
  }
  int shown = RoundHalfEven(position_);
  int start = 0, length = 0;
  std::u32string name;
  if (FindOpeningTag(shown, start, length, name)) {
    const int closing = Find(U"</" + name + U">", shown);
    // Offsets within the rest of the text that begins at the shown point.
    const int advance = closing >= 0 ? closing - shown + static_cast<int>(name.size()) + 3 : start - shown + length;
    position_ += static_cast<float>(advance);
    shown = RoundHalfEven(position_);
  }
  return std::clamp(shown, 0, Length());
}

void TextReveal::Advance(float seconds, float speed) {
  position_ = std::clamp(position_ + seconds * speed, 0.f, static_cast<float>(Length()));
}

}  // namespace tumo
