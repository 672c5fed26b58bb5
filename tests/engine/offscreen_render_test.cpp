/*
 * Draws one frame into an offscreen target, saves it as a PNG and checks single pixels of it. The
 * scene mixes world sprites with screen nodes, placed so that each probed point depends on one
 * rule: sorting layers, outline, opacity, clipping, or the screen lying over the world. Moving a
 * node therefore means working out its probe points again. The headless backend is checked to give
 * no screenshot.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "ui_test_support.h"

using namespace engine;
using uitest::Place;
namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

void WriteSolidPng(const fs::path& file, int size, Rgb c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Expects a 32-bit surface. The pitch counts bytes, so the row offset is added to a byte pointer
// before the cast to pixels.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  Uint8 r, g, b;
  SDL_GetRGB(row[x], s->format, &r, &g, &b);
  return {r, g, b};
}

SpriteRenderer* Square(Node& world, SpritePtr sprite, Vec2 at, const char* layer, int order) {
  auto* r = world.Add<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->SetLocalPosition(at);
  r->SetSortingLayer(layer);
  r->orderInLayer = order;
  return r;
}

}  // namespace

TEST(OffscreenRenderer, ScreenshotShowsTheWorldThenTheScreen) {
  // The process id in the name keeps test runs at the same time apart; remove_all clears what an
  // earlier run with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("tumo_render_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "sprites" / "solid");
  WriteSolidPng(root / "sprites" / "solid" / "red.png", 100, {255, 0, 0});
  WriteSolidPng(root / "sprites" / "solid" / "blue.png", 100, {0, 0, 255});
  WriteSolidPng(root / "sprites" / "solid" / "green.png", 100, {0, 255, 0});
  // A separate sprite source over the temporary folder; the engine's own Sprites() still serves
  // the "sample" set below.
  SpriteSets solids(root.string());

  Engine e(uitest::Options(Backend::Offscreen));
  ASSERT_NE(e.GetRenderer(), nullptr);
  Node& world = e.World();
  // World (0,0) is screen (540, 960); 100 reference pixels a unit.
  Square(world, solids.Get("solid", "red"), {-2, 0}, "Default", 0);          // x 290..390 (centre pivot)
  Square(world, solids.Get("solid", "blue"), {-1.5f, 0}, "Background", 99);  // x 340..440, drawn behind red
  auto* green = Square(world, solids.Get("solid", "green"), {2, 0}, "Default", 0);  // x 690..790
  auto* outline = green->Add<Outline>();
  outline->enabled = true;
  outline->color = Color::Hex(0xffff00);
  outline->width = 0.1f;  // 10 reference pixels
  // World y points up and screen y down, so -5 units lands 500 pixels below the centre: 960 + 500
  // = 1460.
  Square(world, e.Sprites().Get("sample", "tumo"), {0, -5}, "Default", 0);  // bottom centre at (540, 1460)

  auto* canvas = e.Screen().Add<Canvas>();
  Place(canvas->Add<Image>(), 0, 0, 200, 200)->color = Color::Hex(0x00c0c0);
  Place(canvas->Add<Image>(), 340, 990, 30, 20)->color = Color::Hex(0xff00ff);  // over the red square
  auto* faded = Place(canvas->Add<UiNode>(), 300, 0, 100, 100);
  // Set on the parent only, so the white child shows whether opacity is inherited: 255 * 0.5 over
  // black gives about 128.
  faded->opacity = 0.5f;
  Place(faded->Add<Image>(), 0, 0, 100, 100);  // white at half opacity over black
  auto* view = Place(canvas->Add<ScrollView>(), 600, 0, 200, 100);
  // The content is 300 tall in a view of 100, so a point at y 150 lies on the image but below the
  // view and must stay black.
  view->Content()->size = {200, 300};
  Place(view->Content()->Add<Image>(), 0, 0, 200, 300)->color = Color::Hex(0x808000);

  e.Step(1.f / 60);
  const std::string file = (root / "shot.png").string();
  int width = 0, height = 0;
  ASSERT_TRUE(e.Screenshot(file, width, height));
  EXPECT_EQ(width, 1080);
  EXPECT_EQ(height, 1920);

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loader picks its own pixel format for a PNG, while PixelAt reads 32-bit pixels, hence the
  // conversion.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);

  struct Case {
    const char* what;
    int x, y;
    Rgb expected;
  };
  // The points follow from the placements above. Red covers x 290 to 390 and blue 340 to 440, so
  // 365 is in the overlap and 415 on blue alone. Green ends at 790 and its outline at 800, so 780,
  // 795 and 820 fall on the sprite, in the outline and past it.
  const std::vector<Case> cases{
      {"a plain colour image", 100, 100, {0, 192, 192}},
      {"a higher sorting layer covers a higher order", 365, 960, {255, 0, 0}},
      {"the lower layer shows beside it", 415, 960, {0, 0, 255}},
      {"the screen is drawn over the world", 355, 1000, {255, 0, 255}},
      {"opacity multiplies down the tree", 350, 50, {128, 128, 128}},
      {"scroll view content inside the view", 700, 50, {128, 128, 0}},
      {"scroll view content outside the view is clipped", 700, 150, {0, 0, 0}},
      {"the outlined sprite", 780, 960, {0, 255, 0}},
      {"its outline around it", 795, 960, {255, 255, 0}},
      {"nothing beyond the outline", 820, 960, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Rgb got = PixelAt(shot, c.x, c.y);
    // A tolerance of 2 absorbs rounding in blending, such as 127.5 becoming 127 or 128.
    EXPECT_NEAR(got.r, c.expected.r, 2) << c.what;
    EXPECT_NEAR(got.g, c.expected.g, 2) << c.what;
    EXPECT_NEAR(got.b, c.expected.b, 2) << c.what;
  }
  // Tumo's forehead, from the SVG rasterized at its drawn size: pink skin.
  const Rgb skin = PixelAt(shot, 540, 1128);
  // Compares channels instead of one exact colour, so small differences in rasterizing the SVG do
  // not matter: red is strong and green is the weakest.
  EXPECT_GT(skin.r, 200);
  EXPECT_GT(skin.r, skin.g);
  EXPECT_GT(skin.b, skin.g);
  SDL_FreeSurface(shot);
  fs::remove_all(root);
}

TEST(OffscreenRenderer, HeadlessHasNoScreenshot) {
  Engine e(uitest::Options(Backend::Headless));
  e.Step(1.f / 60);
  int width = 0, height = 0;
  // Even after a full step there is no picture to save, and the caller learns it from the false
  // result.
  EXPECT_FALSE(e.Screenshot("/tmp/never.png", width, height));
}
