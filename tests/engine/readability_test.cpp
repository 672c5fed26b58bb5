#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "scratch_folder.h"
#include "ui_test_support.h"
#include "tumo_build_paths.h"

using namespace engine;
using uitest::Place;

namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  Uint8 r, g, b;
  SDL_GetRGB(row[x], s->format, &r, &g, &b);
  return {r, g, b};
}

Label* MakeLabel(Engine& e, Rect r, const std::string& text) {
  auto* label = Place(e.Screen().Add<Canvas>()->Add<Label>(), r.x, r.y, r.w, r.h);
  label->SetFontSet(&FontSet::ForAssets(TUMO_TEST_ASSETS));
  label->text = text;
  return label;
}

}  // namespace

// A label that follows the text size is set at the engine's text scale, and
// set again when the scale changes; its smallest size stays where it was put,
// so it shrinks back no further than that. Other labels keep the size they were given.
TEST(Readability, LabelsThatFollowTheTextSizeAreSetAtItsScale) {
  Engine e(uitest::Options());
  struct Case {
    float scale;
    bool follows;
    int expected;
  };
  const std::vector<Case> cases{
      {1.f, true, 40},  {1.25f, true, 50}, {1.5f, true, 60},
      {1.25f, false, 40}, {1.5f, false, 40},
  };
  Label* label = MakeLabel(e, {0, 0, 900, 400}, "Good morning");
  label->fontSize = 40;
  const float normalHeight = label->PreferredSize().y;
  for (const Case& c : cases) {
    e.Readability().textScale = c.scale;
    label->followsTextSize = c.follows;
    EXPECT_EQ(label->ShownFontSize(), c.expected) << c.scale << (c.follows ? " following" : " fixed");
    EXPECT_NEAR(label->PreferredSize().y / normalHeight, c.expected / 40.f, 0.15f) << c.scale;
  }

  // Shrinking to fit stops at the smallest size as given.
  e.Readability().textScale = 1.5f;
  label->followsTextSize = true;
  label->wrap = false;
  label->text = "A sentence far too long for a box this narrow";
  label->size = {200, 400};
  label->minFontSize = 40;
  EXPECT_EQ(label->ShownFontSize(), 40);
  label->text = "Hi";
  EXPECT_EQ(label->ShownFontSize(), 60) << "a text that fits is set at the full scale";
}

// In high contrast a label that follows the text size stands on a solid plate
// (white behind dark text) with a strong edge beyond its rectangle, and an
// outline is drawn twice as wide. Without high contrast neither shows.
TEST(Readability, HighContrastPlatesTextAndWidensOutlines) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.Path() / "sprites" / "solid");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  IMG_SavePNG(s, (folder / "sprites/solid/green.png").c_str());
  SDL_FreeSurface(s);
  SpriteSets solids(folder.Path().string());

  struct Case {
    const char* what;
    bool highContrast;
    int x, y;
    Rgb expected;
  };
  const std::vector<Case> cases{
      {"the picture under a plain label", false, 150, 190, {0, 0, 192}},
      {"the plate inside the label's rectangle", true, 150, 190, {255, 255, 255}},
      {"its dark edge just outside the rectangle", true, 150, 205, {0, 0, 0}},
      {"nothing past the edge", true, 150, 215, {0, 0, 192}},
      {"a label that does not follow has no plate", true, 650, 190, {0, 0, 192}},
      {"the outline at its width", false, 795, 960, {255, 255, 0}},
      {"nothing past the width", false, 805, 960, {0, 0, 0}},
      {"the outline twice as wide", true, 805, 960, {255, 255, 0}},
      {"nothing past twice the width", true, 820, 960, {0, 0, 0}},
  };
  for (bool highContrast : {false, true}) {
    Engine e(uitest::Options(Backend::Offscreen));
    ASSERT_NE(e.GetRenderer(), nullptr);
    e.Readability().highContrast = highContrast;
    auto* green = e.World().Add<SpriteRenderer>();
    green->sprite = solids.Get("solid", "green");
    green->SetLocalPosition({2, 0});  // x 690..790
    auto* outline = green->Add<Outline>();
    outline->enabled = true;
    outline->color = Color::Hex(0xffff00);
    outline->width = 0.1f;  // 10 reference pixels
    auto* canvas = e.Screen().Add<Canvas>();
    Place(canvas->Add<Image>(), 0, 0, 1080, 400)->color = Color::Hex(0x0000c0);
    for (float x : {100.f, 600.f}) {
      Label* label = MakeLabel(e, {x, 100, 300, 100}, "Hi");
      label->color = Color::Hex(0x4a3226);
      label->followsTextSize = x < 500;
    }
    e.Step(1.f / 60);
    const std::string file = folder / "shot.png";
    int width = 0, height = 0;
    ASSERT_TRUE(e.Screenshot(file, width, height));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (const Case& c : cases) {
      if (c.highContrast != highContrast) continue;
      const Rgb got = PixelAt(shot, c.x, c.y);
      EXPECT_NEAR(got.r, c.expected.r, 2) << c.what;
      EXPECT_NEAR(got.g, c.expected.g, 2) << c.what;
      EXPECT_NEAR(got.b, c.expected.b, 2) << c.what;
    }
    SDL_FreeSurface(shot);
  }
}
