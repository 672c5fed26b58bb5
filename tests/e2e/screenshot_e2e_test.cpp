#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/png.h"
#include "e2e/run_tumo.h"

using nlohmann::json;

namespace {

json Screenshot(const std::string& path, const json& rect) {
  json command = {{"cmd", "screenshot"}, {"path", path}};
  if (!rect.is_null()) command["rect"] = rect;
  return command;
}

}  // namespace

TEST(Screenshot, ARectWritesThatAreaOfTheFramePixelForPixel) {
  const std::string whole = TempPath("whole.png"), part = TempPath("part.png"), corner = TempPath("corner.png");
  // Two areas of Home once started, from the same frame as the whole one.
  auto run = RunTumoAfterStart({Screenshot(whole, nullptr).dump(), Screenshot(part, {300, 1200, 400, 500}).dump(),
                                Screenshot(corner, {1079, 1919, 1, 1}).dump()},
                               "--offscreen --clock 2026-03-02T08:00:00");
  ASSERT_EQ(run.answers.size(), 3u);
  EXPECT_EQ(run.answers[0], json({{"ok", true}, {"width", 1080}, {"height", 1920}}));
  EXPECT_EQ(run.answers[1], json({{"ok", true}, {"width", 400}, {"height", 500}}));
  EXPECT_EQ(run.answers[2], json({{"ok", true}, {"width", 1}, {"height", 1}}));

  Surface frame = LoadPng(whole), area = LoadPng(part), last = LoadPng(corner);
  ASSERT_TRUE(frame && area && last) << IMG_GetError();
  ASSERT_EQ(area->w, 400);
  ASSERT_EQ(area->h, 500);
  int differing = 0;
  for (int y = 0; y < area->h; y += 7)
    for (int x = 0; x < area->w; x += 7) differing += PixelAt(area.get(), x, y) != PixelAt(frame.get(), 300 + x, 1200 + y);
  EXPECT_EQ(differing, 0) << "the area is the frame's pixels at its offset";
  // Bottom right, last row and column: the area's far edges are the frame's.
  EXPECT_EQ(PixelAt(area.get(), 399, 499), PixelAt(frame.get(), 699, 1699));
  EXPECT_EQ(PixelAt(last.get(), 0, 0), PixelAt(frame.get(), 1079, 1919));
}

TEST(Screenshot, ARectOutsideTheFrameOrEmptyOrMalformedIsRefused) {
  const std::string shot = TempPath("refused.png");
  const std::vector<json> rects{
      {-1, 0, 10, 10},     // starts left of the frame
      {0, -1, 10, 10},     // above it
      {1000, 0, 81, 10},   // reaches past the right edge
      {0, 1900, 10, 21},   // past the bottom
      {0, 0, 0, 10},       // empty
      {0, 0, 10, -5},      // negative
      {0, 0, 10},          // three numbers
      {0, 0, 10.5, 10},    // not whole
      {"0", 0, 10, 10},    // not a number
      {4294967296LL, 0, 10, 10},  // wraps to 0 in 32 bits
      json::object(),      // not a list
  };
  std::vector<std::string> lines;
  for (const json& rect : rects) lines.push_back(Screenshot(shot, rect).dump());
  lines.push_back(Screenshot(shot, {0, 0, 1080, 1920}).dump());
  auto run = RunTumo(lines, "--offscreen");
  ASSERT_EQ(run.answers.size(), rects.size() + 1);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_EQ(run.answers[i]["ok"], false) << rects[i].dump();
    EXPECT_TRUE(run.answers[i]["error"].is_string()) << rects[i].dump();
  }
  EXPECT_EQ(run.answers.back(), json({{"ok", true}, {"width", 1080}, {"height", 1920}})) << "the whole frame as a rect";
}
