// Every picture under assets/sprites must come out of the rasterizer the game
// uses (SDL_image) as a non-empty picture, be drawn only with what that
// rasterizer understands, and be handed out by its sprite set.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite_sets.h"
#include "engine/core/log.h"
#include "tumo_build_paths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(TUMO_TEST_ASSETS) / "sprites";

// Directory iteration has no set order, so the list is sorted to make failures come out in the
// same sequence on each run. The extension check is case-sensitive: only a lowercase .svg is
// picked up.
std::vector<fs::path> AllSvgs() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(kSprites))
    if (entry.path().extension() == ".svg") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Each folder directly under the sprites folder counts as one set and its folder name is the set's
// name; loose files beside the folders are skipped.
std::vector<std::string> SetNames() {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(kSprites))
    if (entry.is_directory()) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether any pixel of the picture is not fully transparent.
bool HasPaint(SDL_Surface* surface) {
  // RGBA32 lays the bytes out in memory as R, G, B, A on either byte order, which is what lets the
  // loop find alpha at a fixed offset. The converted copy belongs to this function and is freed
  // below; the caller keeps its own surface.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool painted = false;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && !painted; ++y) {
    // Rows are reached through pitch, the bytes from one row to the next, because padding can make
    // it larger than w * 4.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    // Alpha is the fourth byte of a pixel: for x = 2 that is byte 11. Both loops stop at the first
    // painted pixel.
    for (int x = 0; x < rgba->w && !painted; ++x) painted = row[x * 4 + 3] != 0;
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return painted;
}

}  // namespace

TEST(SpriteArt, EverySvgRasterizesToAPaintedPicture) {
  const std::vector<fs::path> svgs = AllSvgs();
  // Without a minimum count, an empty folder would let the loop below pass having checked nothing.
  ASSERT_GT(svgs.size(), 100u) << "the art is missing from " << kSprites;
  for (const fs::path& path : svgs) {
    SCOPED_TRACE(path.string());
    SDL_Surface* surface = IMG_Load(path.c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_GT(surface->w, 0);
    EXPECT_GT(surface->h, 0);
    EXPECT_TRUE(HasPaint(surface)) << "the rasterizer drew nothing";
    SDL_FreeSurface(surface);
  }
}

TEST(SpriteArt, EverySvgUsesOnlyWhatTheRasterizerDraws) {
  // No text, filters, masks or clip paths; colours as #rrggbb; and gradients
  // laid over the shape's box give their coordinates in percent, since plain
  // fractions are read as pixels and the gradient collapses to its last stop.
  const std::regex unsupported(R"(<(text|filter|mask|clipPath|image|use|style)[\s>/])");
  // Group 2 captures the attribute's value. The re delimiter is needed because the pattern itself
  // contains a parenthesis followed by a quote, which would end a plain raw string.
  const std::regex colour(R"re((fill|stroke|stop-color)="([^"]*)")re");
  // Used with regex_match, so the whole value has to fit: #ffcc00 passes, while #fc0 and a colour
  // name such as red do not.
  const std::regex goodColour(R"(none|#[0-9a-fA-F]{6}|url\(#\w+\))");
  const std::regex gradient(R"(<(linear|radial)Gradient\b[^>]*>)");
  // The closing quote must follow the digits directly, so x1="0.5" is caught and x1="50%" is not.
  // A bare "0" is caught too and has to be written as 0%.
  const std::regex fraction(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="-?[0-9.]+")re");
  for (const fs::path& path : AllSvgs()) {
    SCOPED_TRACE(path.string());
    const std::string text = ReadAll(path);
    EXPECT_FALSE(std::regex_search(text, unsupported));
    for (std::sregex_iterator it(text.begin(), text.end(), colour), end; it != end; ++it)
      EXPECT_TRUE(std::regex_match((*it)[2].str(), goodColour)) << (*it)[0];
    for (std::sregex_iterator it(text.begin(), text.end(), gradient), end; it != end; ++it) {
      const std::string tag = (*it)[0];
      // With userSpaceOnUse the coordinates are in the drawing's own units, so plain numbers are
      // correct there.
      if (tag.find("userSpaceOnUse") != std::string::npos) continue;
      EXPECT_FALSE(std::regex_search(tag, fraction)) << tag;
    }
  }
}

TEST(SpriteArt, EverySetHandsOutItsPicturesWithTheirSettings) {
  const std::vector<std::string> sets = SetNames();
  ASSERT_FALSE(sets.empty());
  // Capturing starts before the sprite sets exist, so the warning count at the end covers their
  // construction as well as every lookup.
  LogCapture log;
  SpriteSets sprites(TUMO_TEST_ASSETS);
  for (const std::string& set : sets) {
    SCOPED_TRACE(set);
    for (const std::string& name : sprites.Set(set).Names()) {
      SpritePtr sprite = sprites.Get(set, name);
      ASSERT_TRUE(sprite) << name;
      EXPECT_GT(sprite->pixelSize.x, 0) << name;
      EXPECT_GT(sprite->pixelSize.y, 0) << name;
    }
    const fs::path settings = kSprites / set / "sprites.json";
    if (!fs::exists(settings)) continue;
    // With exceptions turned off, malformed JSON yields a discarded value, which the is_object
    // check then reports together with the file's path.
    const nlohmann::json doc = nlohmann::json::parse(ReadAll(settings), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << settings;
    for (const auto& [name, entry] : doc.items()) {
      EXPECT_TRUE(sprites.Set(set).Has(name)) << "settings for a missing sprite " << name;
      if (!entry.contains("pivot")) continue;
      SpritePtr sprite = sprites.Get(set, name);
      ASSERT_TRUE(sprite) << name;
      EXPECT_EQ(sprite->pivot.x, entry["pivot"][0].get<float>()) << name;
      EXPECT_EQ(sprite->pivot.y, entry["pivot"][1].get<float>()) << name;
      EXPECT_TRUE(sprite->pivot.x >= 0 && sprite->pivot.x <= 1 && sprite->pivot.y >= 0 && sprite->pivot.y <= 1)
          << name;
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
