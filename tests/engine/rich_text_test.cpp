#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

using namespace engine;

namespace {

// A parsed text written back one character per item: "*" before a bold one,
// "{rrggbb}" before one with a colour, "[name]" for an icon, "|" for a break.
std::string Describe(const RichText& t) {
  std::string out;
  for (const RichItem& item : t.items) {
    if (item.kind == RichItemKind::LineBreak) {
      out += '|';
      continue;
    }
    if (item.bold) out += '*';
    if (item.color >= 0) {
      const Color c = t.colors[item.color];
      char hex[16];
      std::snprintf(hex, sizeof hex, "{%02x%02x%02x}", static_cast<int>(c.r * 255 + 0.5f),
                    static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
      out += hex;
    }
    if (item.kind == RichItemKind::Icon) out += "[" + t.icons[item.icon] + "]";
    else utf8::Append(out, item.codePoint);
  }
  return out;
}

}  // namespace

TEST(RichText, TagsStyleWhatTheyEnclose) {
  struct Case {
    const char* source;
    const char* shown;
  };
  const std::vector<Case> cases{
      {"a<b>bc</b>d", "a*b*cd"},
      {"<B>x</B>", "*x"},
      {"<b>a<b>b</b>c</b>d", "*a*b*cd"},  // nested bold ends with the outer close
      {"a<color=#ff0000>b</color>c", "a{ff0000}bc"},
      {"<color=\"#00FF00\">g</color>", "{00ff00}g"},
      {"<color=#0000ff80>h", "{0000ff}h"},  // with alpha; unclosed runs to the end
      {"<color=#ff0000>r<color=#00ff00>g</color>r</color>x", "{ff0000}r{00ff00}g{ff0000}rx"},
      {"<b><color=#ff0000>both</color></b>", "*{ff0000}b*{ff0000}o*{ff0000}t*{ff0000}h"},
      {"coin <sprite name=coin> 5", "coin [coin] 5"},
      {"<sprite name=\"gold\">", "[gold]"},
      {"<sprite name=money><sprite name=energy>", "[money][energy]"},
      {"<b><sprite name=coin></b>", "*[coin]"},
      {"one\ntwo<br>three\r\nfour", "one|two|three|four"},
      {"</b>stray</color>", "stray"},  // a close with nothing open does nothing
      {"tab\there", "tab here"},
      {"&lt;b&gt; &amp;", "<b> &"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.source)), c.shown) << c.source;
}

// Anything that is not one of our tags is shown as written, never lost.
TEST(RichText, UnknownAndMalformedTagsShowLiterally) {
  const std::vector<const char*> literal{
      "<Unknown>",        // the child's placeholder name, in bold tags elsewhere
      "<i>x</i>",         "a < b",           "a <b",        "<color=#ff00>x",
      "<color=#gg0000>x", "<color=red>x",    "<sprite>",    "<sprite name=>",
      "<sprite name=\"a>", "<sprite=coin>",   "<bold>",      "<>",
      "x >y",             "&lt",             "& ;",
  };
  for (const char* source : literal) EXPECT_EQ(Describe(ParseRichText(source)), source) << source;
  // A "<" that cannot start a tag does not swallow the real tag after it.
  EXPECT_EQ(Describe(ParseRichText("1 < 2 <b>yes</b>")), "1 < 2 *y*e*s");
  EXPECT_EQ(Describe(ParseRichText("<b><Unknown></b>")), "*<*U*n*k*n*o*w*n*>");
}

TEST(RichText, PlainTextIsNeverMarkup) {
  const std::string typed = "<b>Bob</b> <color=#ff0000>&lt;<sprite name=x>";
  RichText plain;
  ParseRichText(typed, false, plain);
  EXPECT_EQ(Describe(plain), typed);
  EXPECT_TRUE(plain.icons.empty());
  EXPECT_TRUE(plain.colors.empty());

  // Escaped into a marked-up sentence, a typed name keeps every character.
  for (const std::string name : {"<b>Bob</b>", "&lt;x&gt;", "<sprite name=coin>", "A&B", "小<猪>"}) {
    const std::string sentence = "Hi <b>" + EscapeRichText(name) + "</b>!";
    std::string bold;
    for (std::size_t i = 0; i < name.size();) {
      bold += '*';
      const std::size_t start = i;
      utf8::Next(name, i);
      bold += name.substr(start, i - start);
    }
    EXPECT_EQ(Describe(ParseRichText(sentence)), "Hi " + bold + "!") << name;
  }
}

TEST(RichText, RevealCountsGlyphsNotBytesOrTags) {
  const std::string text = "ab<b>猪c</b><sprite name=coin>\nd";
  EXPECT_EQ(CountVisibleCharacters(text), 6);  // a b 猪 c icon d; the break counts nothing
  struct Case {
    int codePoints;  // how far a reveal has walked the source
    int visible;
  };
  // Source code points: "ab" 1-2, "<b>" 3-5, "猪c" 6-7, "</b>" 8-11,
  // "<sprite name=coin>" 12-29, the break 30, "d" 31.
  const std::vector<Case> cases{
      {0, 0}, {2, 2}, {3, 2}, {4, 2}, {5, 2},  // inside "<b>": nothing of it yet
      {6, 3}, {7, 4}, {9, 4}, {11, 4},         // the close tag shows nothing
      {12, 4}, {28, 4}, {29, 5},               // no half icon: it comes with its ">"
      {30, 5}, {31, 6}, {999, 6}, {-5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleCharactersInPrefix(text, c.codePoints), c.visible) << c.codePoints;
}

// Any bytes at all parse; broken sequences show as U+FFFD, one per bad byte.
TEST(RichText, InvalidUtf8NeverBreaksParsing) {
  struct Case {
    std::string bytes;
    int glyphs;
  };
  const std::vector<Case> cases{
      {"\xff", 1},
      {"a\xe7\x8c", 3},             // a cut three-byte sequence: two bad bytes
      {"\xc0\xaf", 2},              // overlong "/"
      {"\xed\xa0\x80", 3},          // a surrogate
      {"\xf4\x90\x80\x80", 4},      // past U+10FFFF
      {"<b>\x80</b>", 1},
      {"<sprite name=\xff>", 1},    // an icon whose name is not text still parses
      {std::string("a\0b", 3), 2},  // control characters show nothing
  };
  for (const Case& c : cases) {
    const RichText t = ParseRichText(c.bytes);
    EXPECT_EQ(t.VisibleCount(), c.glyphs) << Describe(t);
    for (const RichItem& item : t.items) {
      if (item.kind == RichItemKind::Glyph) {
        EXPECT_LE(item.codePoint, 0x10FFFFu);
      }
    }
  }
  EXPECT_EQ(ParseRichText("\xe7\x8c\xaa").items.at(0).codePoint, U'猪');
  EXPECT_EQ(ParseRichText("\xe7\x8c").items.at(0).codePoint, 0xFFFDu);
}

TEST(Utf8, PopBackRemovesOneWholeCharacter) {
  struct Case {
    std::string before;
    std::string after;
  };
  const std::vector<Case> cases{
      {"ab", "a"},
      {"a猪", "a"},
      {"猪小", "猪"},
      {"a\xf0\x9f\x90\xb7", "a"},  // a four-byte character
      {"é", ""},
      {"a\x80", "a"},             // a stray continuation byte goes alone
      {"\xe7\x8c", "\xe7"},       // a cut sequence goes a byte at a time
  };
  for (const Case& c : cases) {
    std::string s = c.before;
    EXPECT_TRUE(utf8::PopBack(s));
    EXPECT_EQ(s, c.after) << c.before;
  }
  std::string empty;
  EXPECT_FALSE(utf8::PopBack(empty));
  EXPECT_EQ(utf8::Length("猪a\xf0\x9f\x90\xb7"), 3);
}
