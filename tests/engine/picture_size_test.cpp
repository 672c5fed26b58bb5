/*
 * Compares the size ReadPictureSize finds in a file with a known answer: for shipped svg and png
 * files the size IMG_Load decodes, for small files written to a scratch folder a size given by
 * hand. Files that state no usable size must give an empty result.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/assets/picture_size.h"
#include "scratch_folder.h"
#include "tumo_build_paths.h"

using namespace engine;
namespace fs = std::filesystem;

// The header's size is the size the decoder makes: checked on every shipped picture.
TEST(PictureSize, HeaderSizeIsTheDecodedSizeOfEveryShippedSprite) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TUMO_TEST_ASSETS) / "sprites")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".svg" && ext != ".png") continue;
    const std::string path = entry.path().string();
    SDL_Surface* decoded = IMG_Load(path.c_str());
    ASSERT_NE(decoded, nullptr) << path;
    const auto size = ReadPictureSize(path);
    ASSERT_TRUE(size) << path;
    EXPECT_EQ(*size, (Vec2{static_cast<float>(decoded->w), static_cast<float>(decoded->h)})) << path;
    SDL_FreeSurface(decoded);
    ++checked;
  }
  // An empty sprites folder would pass the loop without checking anything.
  EXPECT_GT(checked, 100);
}

TEST(PictureSize, ReadsUnitsViewBoxAndPngHeadersAndRefusesJunk) {
  ScratchFolder folder;
  struct Case {
    const char* file;
    std::string content;
    std::optional<Vec2> size;
  };
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
  // Units count 96 pixels to the inch and 72 points to the inch, so 72pt and 1in both give 96.
  // Fractions go up to the next whole pixel: 10.2 gives 11 and 3.5 gives 4. A stroke-width must
  // not be taken for the width, and percentages with no viewBox give no size.
  const std::vector<Case> cases{
      {"plain.svg", svg + R"(width="200" height="50"><rect/></svg>)", Vec2{200, 50}},
      {"units.svg", svg + R"(width='72pt' height="1in">)", Vec2{96, 96}},
      {"fraction.svg", svg + R"(width="10.2px" height="3.5">)", Vec2{11, 4}},
      {"viewbox.svg", "<?xml version=\"1.0\"?>\n" + svg + R"(viewBox="0,0 300 120">)", Vec2{300, 120}},
      {"stroke.svg", svg + R"(stroke-width="3" viewBox="0 0 30 20">)", Vec2{30, 20}},
      {"percent.svg", svg + R"(width="100%" height="100%">)", std::nullopt},
      {"none.svg", svg + ">", std::nullopt},
      {"empty.svg", "", std::nullopt},
      {"text.png", "this is not a picture", std::nullopt},
      {"picture.txt", "<svg width=\"1\" height=\"1\">", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto size = ReadPictureSize(folder.Write(c.file, c.content));
    EXPECT_EQ(size.has_value(), c.size.has_value()) << c.file;
    // EXPECT_EQ goes on after a mismatch, so both are tested before either is dereferenced.
    if (size && c.size) {
      EXPECT_EQ(*size, *c.size) << c.file;
    }
  }
  // A PNG written by SDL_image: its IHDR gives the size.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 19, 32, SDL_PIXELFORMAT_ARGB8888);
  const std::string png = folder / "made.png";
  ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(ReadPictureSize(png), (std::optional<Vec2>{Vec2{37, 19}}));
}
