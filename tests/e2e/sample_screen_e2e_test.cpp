/*
 * Drives the game binary with scripts of JSON commands and checks the sample screen through the
 * answers and through screenshots read back from disk. Each test expects one answer per command,
 * so an index into run.answers is a position in its script. Pictures are judged by counting pixels
 * that differ clearly from the backdrop or from an earlier shot. Logs are judged by exact text,
 * which works because a "log" command reports only what was logged since the previous one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/run_tumo.h"

using nlohmann::json;

namespace {

struct Rgb {
  int r, g, b;
  // Sums the three channel differences: 8 + 8 + 7 = 23 is still near, 8 + 8 + 8 = 24 is not.
  bool Near(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b) < 24; }
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  // Converting gives every picture four bytes per pixel, which PixelAt relies on. A failed load or
  // conversion ends as an empty Surface, so callers test it before use.
  SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  return Surface(rgb, SDL_FreeSurface);
}

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
  // the cast to 32-bit pixels. x and y must lie inside the surface.
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  Uint8 r, g, b;
  SDL_GetRGB(row[x], s->format, &r, &g, &b);
  return {r, g, b};
}

// Pixels of the rectangle that are not the colour of the same row at x = 20:
// the backdrop only changes from top to bottom, so these are what is drawn over it.
int PixelsOverTheBackdrop(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  int count = 0;
  // The right and bottom edges are excluded, and the rectangle should not cover column 20, whose
  // pixels would match themselves.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += !PixelAt(s, x, y).Near(PixelAt(s, 20, y));
  return count;
}

// Pixels that differ between two pictures of the same size inside a rectangle.
int ChangedPixels(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += !PixelAt(a, x, y).Near(PixelAt(b, x, y));
  return count;
}

json Screenshot(const std::string& path) { return {{"cmd", "screenshot"}, {"path", path}}; }

std::vector<std::string> LogTexts(const json& answer) {
  std::vector<std::string> texts;
  for (const json& line : answer["lines"]) texts.push_back(line["text"]);
  return texts;
}

// The band of the sample screen's label, in reference pixels.
constexpr int kLabelTop = 140, kLabelBottom = 440, kLabelLeft = 60, kLabelRight = 1020;

}  // namespace

TEST(SampleScreen, AnOffscreenScreenshotShowsTheLabelTheButtonAndTumo) {
  const std::string before = TempPath("sample_before.png"), after = TempPath("sample_after.png");
  // The frames let the screen draw before the first picture. The log read ahead of the tap takes
  // the startup lines, leaving only the click for the second one.
  auto run = RunTumo({R"({"cmd":"frames","n":2})", Screenshot(before).dump(), R"({"cmd":"log"})",
                      R"({"cmd":"tapNode","name":"SampleButton"})", R"({"cmd":"log"})", Screenshot(after).dump()},
                     "--offscreen");
  EXPECT_EQ(run.status, 0);
  // Stops the test here, as the indexing below needs all six answers.
  ASSERT_EQ(run.answers.size(), 6u);
  EXPECT_EQ(run.answers[1], json({{"ok", true}, {"width", 1080}, {"height", 1920}}));
  for (const json& line : run.answers[2]["lines"])
    EXPECT_EQ(line["level"], "info") << "the sample screen builds without a warning: " << line["text"];

  Surface shot = LoadPng(before);
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 1920);
  // The button's face (clear of its caption) and Tumo's face are not the backdrop.
  EXPECT_FALSE(PixelAt(shot.get(), 290, 1550).Near(PixelAt(shot.get(), 20, 1550)));
  EXPECT_FALSE(PixelAt(shot.get(), 540, 1080).Near(PixelAt(shot.get(), 20, 1080)));
  // The label band is 960 by 300, or 288000 pixels, so 5000 asks for under two percent of it.
  EXPECT_GT(PixelsOverTheBackdrop(shot.get(), kLabelLeft, kLabelTop, kLabelRight, kLabelBottom), 5000)
      << "the label's text and coin icon";

  // The click is logged and the label shows another text.
  EXPECT_EQ(run.answers[3]["ok"], true);
  EXPECT_EQ(LogTexts(run.answers[4]), std::vector<std::string>{"Sample: SampleButton clicked 1"});
  Surface clicked = LoadPng(after);
  ASSERT_TRUE(clicked) << IMG_GetError();
  EXPECT_GT(ChangedPixels(shot.get(), clicked.get(), kLabelLeft, kLabelTop, kLabelRight, kLabelBottom), 2000);
}

TEST(SampleScreen, TapNodeClicksTheButtonAndTellsWhyItCannotTap) {
  auto run = RunTumo({R"({"cmd":"log"})", R"({"cmd":"tapNode","name":"Nobody"})",
                      R"({"cmd":"tapNode","name":"SampleThanks"})",
                      R"({"cmd":"tapNode","name":"SampleButton"})", R"({"cmd":"tapNode","name":"SampleButton"})",
                      R"({"cmd":"log"})", R"({"cmd":"tapNode","name":"SampleThanks"})"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 7u);
  EXPECT_EQ(run.answers[1], json({{"ok", false}, {"error", "not found"}}));
  EXPECT_EQ(run.answers[2], json({{"ok", false}, {"error", "not visible"}})) << "hidden until the first click";
  EXPECT_EQ(run.answers[3]["ok"], true);
  // The answer also tells where the tap landed, in the 1080 by 1920 reference frame.
  EXPECT_EQ(run.answers[3]["x"], 540);
  EXPECT_EQ(run.answers[3]["y"], 1600);
  // No log is read between the two taps, so both clicks arrive together, in order and with a
  // rising count.
  EXPECT_EQ(LogTexts(run.answers[5]),
            (std::vector<std::string>{"Sample: SampleButton clicked 1", "Sample: SampleButton clicked 2"}));
  EXPECT_EQ(run.answers[6]["ok"], true) << "shown by the click";
}

TEST(SampleScreen, ATapOnTumoBouncesItAndATapBesideItDoesNot) {
  // Both taps share y = 1000 and differ only in x, so the horizontal position alone decides
  // whether Tumo is hit.
  auto run = RunTumo({R"({"cmd":"log"})", R"({"cmd":"tap","x":100,"y":1000})", R"({"cmd":"log"})",
                      R"({"cmd":"tap","x":540,"y":1000})", R"({"cmd":"log"})"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.answers.size(), 5u);
  // The first "log" also tells what the game logged while starting.
  EXPECT_FALSE(LogTexts(run.answers[0]).empty());
  EXPECT_EQ(run.answers[2]["lines"], json::array());
  EXPECT_EQ(LogTexts(run.answers[4]), std::vector<std::string>{"Sample: Tumo bounces"});
}
