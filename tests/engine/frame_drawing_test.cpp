#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/app/engine.h"
#include "engine/assets/raster_cache.h"
#include "engine/assets/sprite_sets.h"
#include "engine/render/frame_drawer.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "scratch_folder.h"
#include "ui_test_support.h"

using namespace engine;
using uitest::Place;

// A frame is skipped only when it would look the same: every change of what
// shows changes the fingerprint, and a step that changes nothing keeps it.
TEST(FrameFingerprint, ChangesExactlyWhenWhatShowsChanges) {
  Engine e(uitest::Options());
  auto* sprite = e.World().Add<SpriteRenderer>();
  sprite->sprite = e.Sprites().Get("sample", "coin");
  auto* canvas = e.Screen().Add<Canvas>();
  auto* panel = Place(canvas->Add<Image>(), 10, 10, 200, 100);
  auto* label = Place(canvas->Add<Label>(), 10, 200, 600, 100);
  label->text = "Hello there";
  label->maxVisibleCharacters = 3;
  FrameDrawer drawer;
  auto print = [&] { return drawer.Fingerprint(e.World(), e.MainCamera(), e.Screen()); };
  e.Step(1.f / 60);
  std::uint64_t last = print();
  e.Step(1.f / 60);
  EXPECT_EQ(print(), last) << "nothing changed";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes{
      {"a sprite moves", [&] { sprite->SetLocalPosition({0.5f, 0}); }},
      {"a sprite fades", [&] { sprite->color.a = 0.5f; }},
      {"the camera moves", [&] { e.MainCamera().position = {1, 0}; }},
      {"a panel's colour", [&] { panel->color = Color::Hex(0x336699); }},
      {"a panel's opacity", [&] { panel->opacity = 0.5f; }},
      {"one more letter shows", [&] { label->maxVisibleCharacters = 4; }},
      {"the text changes", [&] { label->text = "Jello there"; }},
      {"a node hides", [&] { panel->SetActive(false); }},
  };
  for (const Change& change : changes) {
    change.apply();
    e.Step(1.f / 60);
    const std::uint64_t now = print();
    EXPECT_NE(now, last) << change.what;
    last = now;
  }
}

// Offscreen, frames are drawn only when a screenshot asks, with that moment's state.
TEST(OffscreenRenderer, DrawsOnlyForAScreenshotWithTheStateOfThatMoment) {
  ScratchFolder folder;
  EngineOptions options = uitest::Options(Backend::Offscreen);
  options.rasterCacheDir = folder / "cache";
  Engine e(options);
  auto* canvas = e.Screen().Add<Canvas>();
  auto* box = Place(canvas->Add<Image>(), 0, 0, 100, 100);
  box->color = Color::Hex(0xff0000);
  for (int i = 0; i < 30; ++i) e.Step(1.f / 60);
  EXPECT_EQ(e.GetRenderer()->FramesDrawn(), 0u);
  box->color = Color::Hex(0x00ff00);  // after the last step
  int w = 0, h = 0;
  const std::string shot = folder / "shot.png";
  ASSERT_TRUE(e.Screenshot(shot, w, h, {0, 0, 10, 10}));
  EXPECT_EQ(e.GetRenderer()->FramesDrawn(), 1u);
  SDL_Surface* picture = IMG_Load(shot.c_str());
  ASSERT_NE(picture, nullptr);
  Uint8 r, g, b;
  SDL_GetRGB(*static_cast<Uint32*>(picture->pixels), picture->format, &r, &g, &b);
  SDL_FreeSurface(picture);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 255);
}

// Textures of pictures no longer shown are released, oldest first, down to
// the budget; a kept set's stay, and so does whatever the frame shows.
TEST(OffscreenRenderer, SpriteTexturesKeepWithinTheBudgetButKeptSetsStay) {
  ScratchFolder folder;
  auto svg = [](const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill=")") +
           fill + "\"/></svg>";
  };
  for (int i = 0; i < 6; ++i)
    folder.Write("assets/sprites/scene/pic" + std::to_string(i) + ".svg", svg(("#ff000" + std::to_string(i)).c_str()));
  folder.Write("assets/sprites/hud/icon.svg", svg("#0000ff"));
  EngineOptions options = uitest::Options(Backend::Offscreen);
  options.assetsDir = folder / "assets";
  options.rasterCacheDir = folder / "cache";
  options.textureBudgetBytes = 3 * 100 * 100 * 4;  // three pictures
  Engine e(options);
  SpriteTextureBudget budget;
  budget.bytes = options.textureBudgetBytes;
  budget.keptSets = {"hud"};
  e.GetRenderer()->SetTextureBudget(budget);
  auto* canvas = e.Screen().Add<Canvas>();
  auto* hud = Place(canvas->Add<Image>(), 0, 0, 100, 100);
  hud->sprite = e.Sprites().Get("hud", "icon");
  auto* shown = Place(canvas->Add<Image>(), 200, 0, 100, 100);
  int w = 0, h = 0;
  const std::string shot = folder / "shot.png";
  for (int i = 0; i < 6; ++i) {
    shown->sprite = e.Sprites().Get("scene", "pic" + std::to_string(i));
    ASSERT_TRUE(e.Screenshot(shot, w, h, {0, 0, 10, 10}));
  }
  hud->SetActive(false);  // the HUD hidden for a while: its picture stays all the same
  for (int i = 0; i < 6; ++i) {
    shown->sprite = e.Sprites().Get("scene", "pic" + std::to_string(i));
    ASSERT_TRUE(e.Screenshot(shot, w, h, {0, 0, 10, 10}));
  }
  // Frames after the first drew from the cache on disk, never from the SVG again.
  EXPECT_EQ(CurrentRasterCache()->Misses(), 7u);
  // Over the budget, every scene picture had been released and came back from the disk.
  EXPECT_EQ(CurrentRasterCache()->Hits(), 6u);
  hud->SetActive(true);
  ASSERT_TRUE(e.Screenshot(shot, w, h, {0, 0, 10, 10}));
  EXPECT_EQ(CurrentRasterCache()->Hits(), 6u) << "the kept set's texture was still there";
}

// The worker rasterizes ahead of drawing: a warm-up only fills the disk cache,
// and a scene's preparation comes back as textures, read from that cache.
TEST(SpritePreparation, WarmsTheDiskCacheThenHandsTexturesToTheRenderer) {
  ScratchFolder folder;
  for (const char* name : {"a", "b", "c"})
    folder.Write(std::string("assets/sprites/set/") + name + ".svg",
                 std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#)") +
                     name + name + "0000\"/></svg>");
  SpriteSets sets(folder / "assets");
  std::vector<SpritePtr> sprites;
  for (const char* name : {"a", "b", "c"}) sprites.push_back(sets.Get("set", name));
  RasterCache cache(folder / "cache");
  RasterCache* before = CurrentRasterCache();
  UseRasterCache(&cache);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);

  PrepareSprites(renderer, sprites, 0.5f, /*diskOnly=*/true);
  FinishPreparingSprites(renderer);
  EXPECT_EQ(BeginSpriteFrame(renderer), 0);
  EXPECT_EQ(CachedSpriteTextureCount(renderer), 0);
  EXPECT_EQ(cache.Misses(), 3u);
  for (const SpritePtr& s : sprites) EXPECT_TRUE(std::filesystem::exists(cache.EntryPath(s->path, 100, 50)));

  PrepareSprites(renderer, sprites, 0.5f);
  FinishPreparingSprites(renderer);
  EXPECT_EQ(BeginSpriteFrame(renderer), 3);
  EXPECT_EQ(CachedSpriteTextureCount(renderer), 3);
  EXPECT_EQ(CachedSpriteTextureBytes(renderer), 3u * 100 * 50 * 4);
  EXPECT_EQ(cache.Hits(), 3u);
  EXPECT_EQ(cache.Misses(), 3u);

  ReleaseSpriteTextures(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  UseRasterCache(before);
}
