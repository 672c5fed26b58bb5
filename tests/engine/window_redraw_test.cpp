#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/render/frame_damage.h"
#include "engine/render/frame_drawer.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "scoped_env.h"
#include "scratch_folder.h"
#include "ui_test_support.h"
#include "x_display.h"

using namespace engine;
using uitest::Place;

namespace {

DrawnArea At(float x, float y, float w, float h, std::uint64_t look = 1) { return {{x, y, w, h}, look}; }

bool Covers(const std::vector<SDL_Rect>& areas, Rect r) {
  // Every corner pixel of the rectangle lies in some area.
  const SDL_Point corners[] = {{int(r.x), int(r.y)},
                               {int(r.x + r.w) - 1, int(r.y)},
                               {int(r.x), int(r.y + r.h) - 1},
                               {int(r.x + r.w) - 1, int(r.y + r.h) - 1}};
  for (const SDL_Point& p : corners) {
    bool in = false;
    for (const SDL_Rect& a : areas) in = in || SDL_PointInRect(&p, &a);
    if (!in) return false;
  }
  return true;
}

// The largest difference of one colour channel between two pictures of one size (256 when their sizes differ).
int LargestChannelGap(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  if (a.size() != b.size()) return 256;
  int gap = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      gap = std::max(gap, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
  return gap;
}

struct DamageCase {
  const char* what;
  std::vector<DrawnArea> shown, next;
  std::vector<Rect> mustCover;  // what has to be drawn again
  long long mostPixels;          // the areas may cover no more than this
};

}  // namespace

// Only what changed is drawn again: a call whose look or place changed, or
// that came or went, and nothing for a frame that looks the same.
TEST(FrameDamage, CoversWhatChangedAndLittleElse) {
  const DrawnArea back = At(0, 0, 1080, 1920, 7), panel = At(100, 1500, 880, 300, 8);
  const std::vector<DamageCase> cases{
      {"the same frame", {back, panel}, {back, panel}, {}, 0},
      {"a marker's look changes", {back, At(900, 1700, 40, 40, 1), panel}, {back, At(900, 1700, 40, 40, 2), panel},
       {{900, 1700, 40, 40}}, 44 * 44},
      {"a marker moves", {back, At(900, 1700, 40, 40)}, {back, At(900, 1712, 40, 40)},
       {{900, 1700, 40, 40}, {900, 1712, 40, 40}}, 44 * 56},
      {"a marker moves far: two areas", {back, At(10, 10, 40, 40)}, {back, At(1000, 1800, 40, 40)},
       {{10, 10, 40, 40}, {1000, 1800, 40, 40}}, 2 * 44 * 44},
      {"a call comes", {back, panel}, {back, At(500, 500, 20, 20), panel}, {{500, 500, 20, 20}}, 24 * 24},
      {"a call goes", {back, At(500, 500, 20, 20), panel}, {back, panel}, {{500, 500, 20, 20}}, 24 * 24},
      {"half off the frame", {back, At(1070, -5, 40, 40)}, {back, At(1070, -5, 40, 40, 2)},
       {{1070, 0, 10, 35}}, 12 * 37},
      {"wholly off the frame", {back, At(2000, 100, 40, 40)}, {back, At(2000, 100, 40, 40, 2)}, {}, 0},
      {"the backdrop changes", {back, panel}, {At(0, 0, 1080, 1920, 9), panel}, {{0, 0, 1080, 1920}}, 1080 * 1920},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SDL_Rect> areas = FrameDamage::Between(c.shown, c.next);
    for (const Rect& r : c.mustCover) EXPECT_TRUE(Covers(areas, r));
    EXPECT_LE(FrameDamage::PixelsOf(areas), c.mostPixels);
    EXPECT_EQ(areas.empty(), c.mustCover.empty());
  }
}

// Changes scattered over the frame merge into a few areas that still cover them all.
TEST(FrameDamage, ManyChangesMergeIntoAFewAreas) {
  std::vector<DrawnArea> shown, next;
  std::vector<Rect> changed;
  for (int i = 0; i < 10; ++i) {
    const float x = 100.f * i, y = 180.f * i;
    shown.push_back(At(x, y, 30, 30, 1));
    next.push_back(At(x, y, 30, 30, 2));
    changed.push_back({x, y, 30, 30});
  }
  const std::vector<SDL_Rect> areas = FrameDamage::Between(shown, next);
  EXPECT_LE(areas.size(), static_cast<std::size_t>(FrameDamage::kMaxAreas));
  for (const Rect& r : changed) EXPECT_TRUE(Covers(areas, r));
}

namespace {

// A window of its own with SDL's software renderer, and a frame with a
// backdrop, a translucent panel, a label, a turned sprite and a clipped list.
class RedrawnWindow {
 public:
  RedrawnWindow() : x_("DISPLAY", display_.Name()), audio_("SDL_AUDIODRIVER", "dummy"), soft_("SDL_RENDER_DRIVER", "software") {
    EngineOptions o = uitest::Options(Backend::Window);
    o.rasterCacheDir = "none";
    engine_ = std::make_unique<Engine>(o);
    Engine& e = *engine_;
    auto* backdrop = e.World().Add<SpriteRenderer>();
    backdrop->sprite = e.Sprites().Get("sample", "backdrop");
    turned = e.World().Add<SpriteRenderer>();
    turned->sprite = e.Sprites().Get("sample", "coin");
    turned->SetLocalPosition({1.5f, 2});
    turned->SetLocalRotation(20);
    auto* canvas = e.Screen().Add<Canvas>();
    panel = Place(canvas->Add<Image>(), 80, 1400, 920, 420);
    panel->color = Color{1, 1, 1, 0.6f};
    label = Place(panel->Add<Label>(), 40, 40, 840, 200);
    label->text = "Tumo waits for a tap";
    label->fontSize = 48;
    label->maxVisibleCharacters = 6;
    marker = Place(panel->Add<Image>(), 840, 340, 48, 48);
    marker->sprite = e.Sprites().Get("sample", "coin");
    list = Place(canvas->Add<ScrollView>(), 100, 200, 400, 300);
    row = Place(list->Add<Image>(), 0, 250, 400, 100);
    row->color = Color::Hex(0x3366cc);
  }

  bool Ready() const { return display_.Ok() && engine_->Window() && engine_->GetRenderer(); }
  Engine& Game() { return *engine_; }

  // The window's pixels as they are now.
  std::vector<Uint32> Pixels() {
    SDL_Surface* s = SDL_GetWindowSurface(engine_->Window());
    std::vector<Uint32> out(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * s->w], static_cast<Uint8*>(s->pixels) + y * s->pitch, s->w * 4);
    return out;
  }

  SpriteRenderer* turned = nullptr;
  Image* panel = nullptr;
  Label* label = nullptr;
  Image* marker = nullptr;
  ScrollView* list = nullptr;
  Image* row = nullptr;

 private:
  XDisplay display_;
  ScopedEnv x_, audio_, soft_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace

// In software a small change draws only its own area, and the window then
// shows exactly what drawing the whole frame again shows.
TEST(WindowRedraw, ASmallChangeDrawsItsAreaAloneAndLooksAsAWholeFrame) {
  RedrawnWindow w;
  ASSERT_TRUE(w.Ready());
  Engine& e = w.Game();
  Renderer& renderer = *e.GetRenderer();
  for (int i = 0; i < 3; ++i) e.Step(1.f / 60);
  FinishPreparingSprites(SDL_GetRenderer(e.Window()));
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes{
      {"the marker bobs", [&] { w.marker->SetLocalPosition({840, 352}); }},
      {"one more letter shows", [&] { w.label->maxVisibleCharacters = 7; }},
      {"the turned sprite turns", [&] { w.turned->SetLocalRotation(35); }},
      {"a row scrolls inside its list", [&] { w.row->SetLocalPosition({0, 230}); }},
      {"the marker hides", [&] { w.marker->SetActive(false); }},
      {"the marker shows again", [&] { w.marker->SetActive(true); }},
  };
  const std::uint64_t frame = static_cast<std::uint64_t>(FrameArea::kFrameWidth) * FrameArea::kFrameHeight;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    e.Step(0);
    const std::uint64_t frames = renderer.FramesDrawn(), pixels = renderer.PixelsDrawn();
    change.apply();
    e.Step(0);
    EXPECT_EQ(renderer.FramesDrawn(), frames + 1);
    EXPECT_LT(renderer.PixelsDrawn() - pixels, frame / 10);
    const std::vector<Uint32> partial = w.Pixels();
    const std::uint64_t beforeWhole = renderer.PixelsDrawn();
    renderer.Invalidate();
    renderer.Render(e.World(), e.MainCamera(), e.Screen());  // the same moment, drawn whole
    EXPECT_EQ(renderer.PixelsDrawn() - beforeWhole, frame);
    const std::vector<Uint32> whole = w.Pixels();
    // A scaled picture cut at an area's edge may round a shade differently there, no more.
    EXPECT_LE(LargestChannelGap(partial, whole), 1);
  }
}

// A frame that looks as the last one draws nothing at all.
TEST(WindowRedraw, AnUnchangedFrameDrawsNothing) {
  RedrawnWindow w;
  ASSERT_TRUE(w.Ready());
  Engine& e = w.Game();
  for (int i = 0; i < 3; ++i) e.Step(1.f / 60);
  const std::uint64_t frames = e.GetRenderer()->FramesDrawn(), pixels = e.GetRenderer()->PixelsDrawn();
  for (int i = 0; i < 30; ++i) e.Step(1.f / 60);
  EXPECT_EQ(e.GetRenderer()->FramesDrawn(), frames);
  EXPECT_EQ(e.GetRenderer()->PixelsDrawn(), pixels);
}

// A small window keeps as many screens of pictures as a reference-size
// output, in its own smaller pixels: six full-screen pictures shown in turn
// leave at most the budget's three screens and the one on show.
TEST(WindowRedraw, TheTextureBudgetIsSizedToTheWindow) {
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  ScopedEnv x("DISPLAY", display.Name()), audio("SDL_AUDIODRIVER", "dummy"), soft("SDL_RENDER_DRIVER", "software");
  ScratchFolder folder;
  for (int i = 0; i < 6; ++i)
    folder.Write("assets/sprites/scene/pic" + std::to_string(i) + ".svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"><rect width="1080" height="1920" fill="#3366)" +
                     std::to_string(10 + i) + "\"/></svg>");
  EngineOptions o = uitest::Options(Backend::Window);
  o.assetsDir = folder / "assets";
  o.rasterCacheDir = "none";
  o.textureBudgetBytes = 3ull * 1080 * 1920 * 4;
  Engine e(o);
  ASSERT_NE(e.Window(), nullptr);
  auto* canvas = e.Screen().Add<Canvas>();
  auto* shown = Place(canvas->Add<Image>(), 0, 0, 1080, 1920);
  SDL_Renderer* sdl = SDL_GetRenderer(e.Window());
  for (int i = 0; i < 6; ++i) {
    shown->sprite = e.Sprites().Get("scene", "pic" + std::to_string(i));
    e.Step(1.f / 60);
    FinishPreparingSprites(sdl);
    e.Step(1.f / 60);
  }
  EXPECT_GE(e.GetRenderer()->FramesDrawn(), 6u) << "each picture was shown";
  const std::uint64_t screen = 450ull * 800 * 4;
  EXPECT_GE(CachedSpriteTextureBytes(sdl), screen);
  EXPECT_LE(CachedSpriteTextureBytes(sdl), 4 * screen);
}

// A frame whose pictures are not made yet (a scene's first visit) leaves the
// last frame on screen while the worker makes them, and is drawn once they
// are there; the window's very first frame shows at once.
TEST(WindowRedraw, AFrameWaitsForItsPicturesInsteadOfMakingThemItself) {
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  ScopedEnv x("DISPLAY", display.Name()), audio("SDL_AUDIODRIVER", "dummy"), soft("SDL_RENDER_DRIVER", "software");
  ScratchFolder folder;
  for (const char* name : {"first", "next"})
    folder.Write(std::string("assets/sprites/scene/") + name + ".svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"><circle cx="540" cy="960" r="500" fill="#884422"/></svg>)");
  EngineOptions o = uitest::Options(Backend::Window);
  o.assetsDir = folder / "assets";
  o.rasterCacheDir = "none";
  Engine e(o);
  ASSERT_NE(e.Window(), nullptr);
  Renderer& renderer = *e.GetRenderer();
  auto* canvas = e.Screen().Add<Canvas>();
  auto* shown = Place(canvas->Add<Image>(), 0, 0, 1080, 1920);
  shown->sprite = e.Sprites().Get("scene", "first");
  e.Step(1.f / 60);
  EXPECT_EQ(renderer.FramesDrawn(), 1u);
  EXPECT_EQ(renderer.FramesWaited(), 0u);

  SDL_Renderer* sdl = SDL_GetRenderer(e.Window());
  const int textures = CachedSpriteTextureCount(sdl);
  shown->sprite = e.Sprites().Get("scene", "next");
  e.Step(1.f / 60);
  EXPECT_EQ(renderer.FramesDrawn(), 1u) << "the frame waited";
  EXPECT_EQ(renderer.FramesWaited(), 1u);
  EXPECT_EQ(CachedSpriteTextureCount(sdl), textures) << "nothing was rasterized on the frame";
  FinishPreparingSprites(sdl);
  e.Step(1.f / 60);
  EXPECT_EQ(renderer.FramesDrawn(), 2u);
  EXPECT_EQ(renderer.FramesWaited(), 1u);
  EXPECT_EQ(CachedSpriteTextureCount(sdl), textures + 1);
}
