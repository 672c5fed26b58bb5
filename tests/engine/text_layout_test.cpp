#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font_set.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "scratch_folder.h"
#include "tumo_build_paths.h"

using namespace engine;

namespace {

const std::string kFonts = std::string(TUMO_TEST_ASSETS) + "/fonts";

// The fonts of the build's asset folder, opened once for these tests.
FontSet& Fonts() {
  static FontSet fonts(kFonts);
  return fonts;
}

// Width of a plain text in the regular 40 px font.
float WidthOf(const std::string& s) {
  float w = 0;
  for (std::size_t pos = 0; pos < s.size();) w += Fonts().At(40, FontStyle::Regular).Glyph(utf8::Next(s, pos)).advance;
  return w;
}

// The shown lines of a layout, one string each; a blank stands where blanks were skipped.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::map<int, std::map<int, char32_t>> byLine;  // line, visible index, character
  for (const PlacedGlyph& g : layout.glyphs) {
    const int line = static_cast<int>(std::floor(g.position.y / layout.lineHeight + 0.5f));
    byLine[line][g.visibleIndex] = g.codePoint;
  }
  std::vector<std::string> out;
  for (const auto& [line, glyphs] : byLine) {
    std::string s;
    int last = -1;
    for (const auto& [index, cp] : glyphs) {
      if (last >= 0 && index > last + 1) s += ' ';
      utf8::Append(s, cp);
      last = index;
    }
    out.push_back(s);
  }
  return out;
}

std::string FamilyOf(TTF_Font* font) { return font ? TTF_FontFaceFamilyName(font) : "none"; }

}  // namespace

TEST(TextLayout, WrapsLatinAtBlanksAndChineseAnywhere) {
  struct Case {
    const char* text;
    const char* boxAsWide;  // the box is as wide as this text; "" never wraps
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {"aaa aaa aaa", "aaaaaaa", {"aaa aaa", "aaa"}},
      {"aaa   aaa", "aaa", {"aaa", "aaa"}},              // blanks at a line's end take no room
      {"aaaaaaaaaa", "aaaa", {"aaaa", "aaaa", "aa"}},     // a word longer than the line is cut
      {"a aaaaaa", "aaaa", {"a", "aaaa", "aa"}},          // ... after moving down first
      {"猪猪猪猪猪", "猪猪", {"猪猪", "猪猪", "猪"}},
      {"ab猪猪", "ab猪", {"ab猪", "猪"}},                 // Latin then Chinese may break between
      {"猪猪，猪", "猪猪", {"猪", "猪，", "猪"}},         // a comma never starts a line
      {"<b>aaa</b> <color=#ff0000>aaa</color>", "aaaa", {"aaa", "aaa"}},  // tags take no room
      {"one\ntwo", "", {"one", "two"}},
      {"aaa aaa", "", {"aaa aaa"}},
  };
  for (const Case& c : cases) {
    const RichText text = ParseRichText(c.text);
    TextLayoutOptions options;
    options.box = {*c.boxAsWide ? WidthOf(c.boxAsWide) : 0.f, 500};
    TextLayout layout;
    LayOutText(Fonts(), text, options, layout);
    EXPECT_EQ(Lines(layout), c.lines) << c.text;
    if (*c.boxAsWide) {
      for (float w : layout.lineWidths) EXPECT_LE(w, options.box.x + 0.5f) << c.text;
    }
  }
}

TEST(TextLayout, ChineseGlyphsFallBackToTheChineseFont) {
  ASSERT_EQ(Fonts().LoadedFileCount(), 3);
  struct Case {
    const char* text;
    bool bold;
    std::vector<std::string> families;
  };
  const std::vector<Case> cases{
      {"A猪b。", false, {"DejaVu Sans", "WenQuanYi Micro Hei", "DejaVu Sans", "WenQuanYi Micro Hei"}},
      {"<b>A猪</b>", false, {"DejaVu Sans", "WenQuanYi Micro Hei"}},
      {"é小", true, {"DejaVu Sans", "WenQuanYi Micro Hei"}},
  };
  for (const Case& c : cases) {
    TextLayoutOptions options;
    options.bold = c.bold;
    TextLayout layout;
    LayOutText(Fonts(), ParseRichText(c.text), options, layout);
    std::vector<std::string> families;
    for (const PlacedGlyph& g : layout.glyphs) families.push_back(FamilyOf(g.font));
    EXPECT_EQ(families, c.families) << c.text;
  }
  // Bold runs take the bold cut of DejaVu.
  TextLayout layout;
  LayOutText(Fonts(), ParseRichText("a<b>a</b>"), {}, layout);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_STREQ(TTF_FontFaceStyleName(layout.glyphs[0].font), "Book");
  EXPECT_STREQ(TTF_FontFaceStyleName(layout.glyphs[1].font), "Bold");
  EXPECT_GT(layout.glyphs[1].position.x, layout.glyphs[0].position.x);
}

TEST(TextLayout, IconsTakeRoomInTheLine) {
  TextLayoutOptions options;
  options.iconAspect = [](const std::string& name) { return name == "wide" ? 2.f : 0.f; };  // 0: unknown
  TextLayout layout;
  LayOutText(Fonts(), ParseRichText("a<sprite name=wide>b<sprite name=other>c"), options, layout);
  ASSERT_EQ(layout.icons.size(), 2u);
  ASSERT_EQ(layout.glyphs.size(), 3u);
  const Rect wide = layout.icons[0].rect;
  const Rect other = layout.icons[1].rect;
  EXPECT_FLOAT_EQ(wide.w, 2 * wide.h);
  EXPECT_FLOAT_EQ(other.w, other.h);
  EXPECT_GT(wide.h, 0);
  EXPECT_FLOAT_EQ(wide.x, WidthOf("a"));
  EXPECT_FLOAT_EQ(layout.glyphs[1].position.x, wide.x + wide.w);
  EXPECT_FLOAT_EQ(layout.glyphs[2].position.x, other.x + other.w);
  EXPECT_EQ(layout.icons[1].visibleIndex, 3);
  EXPECT_EQ(layout.visibleCount, 5);
}

// A missing font file is told once, by its path; the text still lays out with what is left.
TEST(TextLayout, MissingFontFilesWarnOnceAndLayoutGoesOn) {
  ScratchFolder onlyLatin;
  std::filesystem::copy_file(kFonts + "/" + FontSet::kRegularFile, onlyLatin / FontSet::kRegularFile);
  ScratchFolder none;
  struct Case {
    std::string dir;
    std::vector<std::string> missing;
    std::size_t glyphs;  // of "a猪"
  };
  const std::vector<Case> cases{
      {onlyLatin.Path().string(), {FontSet::kBoldFile, FontSet::kChineseFile}, 2},  // 猪 as the missing box
      {none.Path().string(), {FontSet::kRegularFile, FontSet::kBoldFile, FontSet::kChineseFile}, 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    FontSet fonts(c.dir);
    TextLayout layout;
    for (int size : {20, 40}) {
      TextLayoutOptions options;
      options.fontSize = size;
      LayOutText(fonts, ParseRichText("a<b>猪</b>"), options, layout);
      LayOutText(fonts, ParseRichText("a猪"), options, layout);
    }
    EXPECT_EQ(layout.glyphs.size(), c.glyphs) << c.dir;
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.missing.size())) << c.dir;
    for (const std::string& file : c.missing) EXPECT_EQ(log.Count(LogLevel::Warning, c.dir + "/" + file), 1) << file;
    EXPECT_EQ(fonts.LoadedFileCount(), 3 - static_cast<int>(c.missing.size()));
  }
}

// Broken bytes lay out as replacement marks of the Latin font, one per bad byte.
TEST(TextLayout, BrokenBytesLayOutAsReplacementMarks) {
  const std::vector<std::string> broken{"\xff\xfe", "a\xe7\x8c", "<b>\xed\xa0\x80</b>", "\xf4\x90\x80\x80\n\xc0"};
  for (const std::string& bytes : broken) {
    const RichText text = ParseRichText(bytes);
    TextLayoutOptions options;
    options.box = {WidthOf("a"), 500};  // wraps at every character
    TextLayout layout;
    LayOutText(Fonts(), text, options, layout);
    ASSERT_EQ(static_cast<int>(layout.glyphs.size()), text.VisibleCount());
    for (const PlacedGlyph& g : layout.glyphs) {
      EXPECT_EQ(FamilyOf(g.font), "DejaVu Sans");
      EXPECT_TRUE(g.codePoint == 'a' || g.codePoint == 0xFFFD) << static_cast<int>(g.codePoint);
    }
  }
}
