#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/app/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "scoped_env.h"
#include "x_display.h"
#include "tumo_build_paths.h"

using namespace engine;

namespace {

struct WindowCase {
  int width, height;  // the window
  int x, y;           // a point in it
  float refX, refY;   // where that point lies in reference pixels
};

// The frame fills the 450 x 800 and 900 x 1600 windows; the wide one has
// 275-pixel bars at its sides, whose points lie outside the frame.
const WindowCase kCases[] = {
    {450, 800, 225, 400, 540, 960},     {450, 800, 100, 700, 240, 1680},  {900, 1600, 450, 800, 540, 960},
    {900, 1600, 90, 1500, 108, 1800},   {1000, 800, 500, 400, 540, 960},  {1000, 800, 375, 100, 240, 240},
    {1000, 800, 100, 400, -420, 960},   {1000, 800, 900, 400, 1500, 960},
};

std::unique_ptr<Engine> OpenWindow(int width, int height) {
  EngineOptions o;
  o.backend = Backend::Window;
  o.assetsDir = TUMO_TEST_ASSETS;
  o.windowWidth = width;
  o.windowHeight = height;
  return std::make_unique<Engine>(o);
}

// Pushes the event as the platform layer would (SDL's event watchers, the
// renderer's among them, see it) and runs the frame that reads it.
const PointerState& Deliver(Engine& engine, SDL_Event event) {
  SDL_PushEvent(&event);
  engine.Step(1.f / 60);
  return engine.Pointer();
}

}  // namespace

// Mouse buttons and fingers from the window reach the reference pixel under
// them, at every window size, bars included. Runs in a real window on a
// virtual X server.
TEST(WindowPointer, MouseAndFingersMapToTheReferencePixelUnderThem) {
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  ScopedEnv x("DISPLAY", display.Name());
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");

  for (const WindowCase& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    auto engine = OpenWindow(c.width, c.height);
    ASSERT_NE(engine->Window(), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(engine->Window(), &w, &h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    engine->Step(1.f / 60);  // one frame drawn, as before any click

    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.windowID = SDL_GetWindowID(engine->Window());
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = SDL_PRESSED;
    button.button.clicks = 1;
    button.button.x = c.x;
    button.button.y = c.y;
    const PointerState& down = Deliver(*engine, button);
    EXPECT_TRUE(down.downThisFrame);
    EXPECT_NEAR(down.position.x, c.refX, 0.01f);
    EXPECT_NEAR(down.position.y, c.refY, 0.01f);
    button.type = SDL_MOUSEBUTTONUP;
    button.button.state = SDL_RELEASED;
    const PointerState& up = Deliver(*engine, button);
    EXPECT_TRUE(up.upThisFrame);
    EXPECT_NEAR(up.position.x, c.refX, 0.01f);
    EXPECT_NEAR(up.position.y, c.refY, 0.01f);

    // Fingers come as fractions of the window.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = SDL_GetWindowID(engine->Window());
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 1;
    finger.tfinger.x = static_cast<float>(c.x) / c.width;
    finger.tfinger.y = static_cast<float>(c.y) / c.height;
    const PointerState& touched = Deliver(*engine, finger);
    EXPECT_TRUE(touched.downThisFrame);
    EXPECT_NEAR(touched.position.x, c.refX, 0.05f);
    EXPECT_NEAR(touched.position.y, c.refY, 0.05f);
    finger.type = SDL_FINGERUP;
    const PointerState& lifted = Deliver(*engine, finger);
    EXPECT_TRUE(lifted.upThisFrame);
    EXPECT_NEAR(lifted.position.x, c.refX, 0.05f);
  }
}

// The mouse wheel scrolls the list under the pointer (the store, the diary), a
// notch at a time, down towards the list's end and back up, within its bounds.
TEST(WindowPointer, TheMouseWheelScrollsTheListUnderThePointer) {
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  ScopedEnv x("DISPLAY", display.Name());
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  auto engine = OpenWindow(450, 800);
  ASSERT_NE(engine->Window(), nullptr);
  auto* canvas = engine->Screen().Add<Canvas>("List");
  auto* list = canvas->Add<ScrollView>();
  list->Stretch();
  list->Content()->size = {1080, 1920 + 3 * kWheelStep};
  auto* row = list->Content()->Add<Image>("Row");
  row->size = {1080, 200};
  engine->Step(1.f / 60);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(engine->Window());
  motion.motion.x = 225;
  motion.motion.y = 400;
  Deliver(*engine, motion);
  const auto turn = [&](float notches) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(engine->Window());
    wheel.wheel.y = static_cast<Sint32>(notches);
    wheel.wheel.preciseY = notches;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Deliver(*engine, wheel);
    return list->ScrollPosition();
  };
  // Towards the player (negative) scrolls down; the end of the list stops it.
  EXPECT_FLOAT_EQ(turn(-1), kWheelStep);
  EXPECT_FLOAT_EQ(turn(-1), 2 * kWheelStep);
  EXPECT_FLOAT_EQ(turn(-2), 3 * kWheelStep);
  EXPECT_FLOAT_EQ(turn(1), 2 * kWheelStep);
  EXPECT_FLOAT_EQ(turn(5), 0);
}
