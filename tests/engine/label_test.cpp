#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "scratch_folder.h"
#include "ui_test_support.h"
#include "tumo_build_paths.h"

using namespace engine;
using uitest::Place;

namespace {

void WritePng(const std::string& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// An asset folder with one icon set, "Icons": a magenta "wide" picture twice as wide as tall.
// Labels in it use the build's fonts.
struct IconAssets {
  ScratchFolder folder;
  FontSet& fonts = FontSet::ForAssets(TUMO_TEST_ASSETS);
  IconAssets() {
    folder.Write("sprites/Icons/.keep", "");
    WritePng(folder / "sprites/Icons/wide.png", 80, 40, 255, 0, 255);
  }
  EngineOptions Options(Backend backend = Backend::Headless) {
    EngineOptions o = uitest::Options(backend);
    o.assetsDir = folder.Path().string();
    return o;
  }
  Label* MakeLabel(Engine& e, const std::string& text) {
    auto* label = Place(e.Screen().Add<Canvas>()->Add<Label>(), 100, 100, 800, 400);
    label->SetFontSet(&fonts);
    label->iconSet = "Icons";
    label->text = text;
    return label;
  }
};

}  // namespace

TEST(Label, InlineIconsComeFromTheLabelsSpriteSet) {
  IconAssets assets;
  Engine e(assets.Options());
  LogCapture log;
  Label* label = assets.MakeLabel(e, "a<sprite name=wide>b<sprite name=gone>");
  const TextLayout& layout = label->Layout();
  ASSERT_EQ(layout.icons.size(), 2u);
  EXPECT_FLOAT_EQ(layout.icons[0].rect.w, 2 * layout.icons[0].rect.h);  // the picture's own shape
  EXPECT_FLOAT_EQ(layout.icons[1].rect.w, layout.icons[1].rect.h);      // missing: a square gap
  // The missing icon is told once, by the file looked for, however often the label lays out.
  label->fontSize = 30;
  label->Layout();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "sprites/Icons/gone"), 1);

  // Labels look in "CommonUI" unless told otherwise.
  EXPECT_EQ(Label().iconSet, "CommonUI");
}

// A reveal counts what is seen: a tag is there whole or not at all, and lines never move.
TEST(Label, RevealShowsWholeCharactersAndTags) {
  IconAssets assets;
  Engine e(assets.Options());
  Label* label = assets.MakeLabel(e, "Hi <b>猪猪</b>\n<color=#ff0000><sprite name=wide>5</color>");
  EXPECT_EQ(label->VisibleCharacterCount(), 7);
  struct Case {
    int max;
    std::string shown;
  };
  const std::vector<Case> cases{
      {0, ""},
      {3, "Hi "},
      {4, "Hi 猪"},
      {5, "Hi 猪猪"},  // the line break waits for what follows it
      {6, "Hi 猪猪\n<sprite name=wide>"},
      {7, "Hi 猪猪\n<sprite name=wide>5"},
      {99, "Hi 猪猪\n<sprite name=wide>5"},
      {-1, "Hi 猪猪\n<sprite name=wide>5"},
  };
  for (const Case& c : cases) {
    label->maxVisibleCharacters = c.max;
    EXPECT_EQ(label->ShownText(), c.shown) << c.max;
  }
  EXPECT_EQ(label->LayoutCount(), 1);
}

TEST(Label, PlainTextShowsMarkupAsTyped) {
  IconAssets assets;
  Engine e(assets.Options());
  const std::string typed = "<b>Bob</b><sprite name=wide>&lt;";
  Label* label = assets.MakeLabel(e, typed);
  label->richText = false;
  EXPECT_EQ(label->ShownText(), typed);
  EXPECT_TRUE(label->Layout().icons.empty());
  EXPECT_EQ(label->VisibleCharacterCount(), static_cast<int>(typed.size()));
  // Switching markup on reads the same text again.
  label->richText = true;
  EXPECT_EQ(label->ShownText(), "Bob<sprite name=wide><");
}

// On screen: run colours, the label's own colour, icons in their own colours, and the reveal cut.
TEST(Label, DrawsColoursIconsAndOnlyWhatIsRevealed) {
  IconAssets assets;
  Engine e(assets.Options(Backend::Offscreen));
  ASSERT_NE(e.GetRenderer(), nullptr);
  // Full blocks fill their cell, so their middle shows the colour drawn.
  Label* label = assets.MakeLabel(e, "█<color=#00ff00>█</color><sprite name=wide>█");
  label->fontSize = 100;
  label->color = Color::Hex(0x0000ff);
  label->maxVisibleCharacters = 3;
  e.Step(1.f / 60);
  const std::string file = assets.folder / "shot.png";
  int width = 0, height = 0;
  ASSERT_TRUE(e.Screenshot(file, width, height));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);

  const TextLayout& layout = label->Layout();
  ASSERT_EQ(layout.glyphs.size(), 3u);
  ASSERT_EQ(layout.icons.size(), 1u);
  const Rect at = label->ScreenRect();
  const auto middleOfGlyph = [&](int i) {
    const PlacedGlyph& g = layout.glyphs[i];
    return Vec2{at.x + g.position.x + 25, at.y + layout.lineHeight / 2};
  };
  const Rect icon = layout.icons[0].rect;
  struct Case {
    const char* what;
    Vec2 point;
    Uint8 r, g, b;
  };
  const std::vector<Case> cases{
      {"the label's colour", middleOfGlyph(0), 0, 0, 255},
      {"a colour run", middleOfGlyph(1), 0, 255, 0},
      {"the icon", {at.x + icon.x + icon.w / 2, at.y + icon.y + icon.h / 2}, 255, 0, 255},
      {"past the reveal", middleOfGlyph(2), 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) +
                                                      static_cast<int>(c.point.y) * shot->pitch);
    Uint8 r, g, b;
    SDL_GetRGB(row[static_cast<int>(c.point.x)], shot->format, &r, &g, &b);
    EXPECT_NEAR(r, c.r, 2) << c.what;
    EXPECT_NEAR(g, c.g, 2) << c.what;
    EXPECT_NEAR(b, c.b, 2) << c.what;
  }
  SDL_FreeSurface(shot);
}

// With no font at all a label lays out nothing and draws nothing, and the game goes on.
TEST(Label, WithoutFontsDrawsNothing) {
  ScratchFolder noFonts;
  LogCapture log;
  FontSet fonts(noFonts.Path().string());
  EXPECT_EQ(log.Count(LogLevel::Warning, noFonts.Path().string() + "/"), 3);
  IconAssets assets;
  Engine e(assets.Options(Backend::Offscreen));
  Label* label = assets.MakeLabel(e, "<b>猪</b> a");
  label->SetFontSet(&fonts);
  e.Step(1.f / 60);
  EXPECT_TRUE(label->Layout().glyphs.empty());
  EXPECT_EQ(label->ShownText(), "猪 a");
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// A label with a smallest size shrinks a text that does not fit its rectangle,
// no further than it must and never below that size; one without stays as set.
TEST(Label, ShrinksToFitNoFurtherThanItsSmallestSize) {
  IconAssets assets;
  Engine e(assets.Options());
  Label* label = assets.MakeLabel(e, "Vending machine");
  label->wrap = false;
  label->fontSize = 60;
  label->size = {label->PreferredSize().x * 0.8f, 100};
  EXPECT_EQ(label->ShownFontSize(), 60) << "no smallest size: set as asked";
  EXPECT_GT(label->PreferredSize().x, label->size.x);

  label->minFontSize = 30;
  const int shown = label->ShownFontSize();
  EXPECT_LT(shown, 60);
  EXPECT_GE(shown, 30);
  EXPECT_LE(label->PreferredSize().x, label->size.x + 0.5f);
  label->fontSize = shown + 1;  // one point larger would not fit
  label->minFontSize = 0;
  EXPECT_GT(label->PreferredSize().x, label->size.x + 0.5f);

  label->fontSize = 60;
  label->minFontSize = 58;  // too little room even at the smallest size: it stops there
  EXPECT_EQ(label->ShownFontSize(), 58);
  label->text = "Hi";  // a short text keeps its size
  EXPECT_EQ(label->ShownFontSize(), 60);
}
