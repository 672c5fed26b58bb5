/*
 * Tests loading sprites by set and name, with their sizes, pivots and scale, and the warnings for
 * those that fail. One test reads the sample set through a whole engine; the others fill a
 * temporary asset folder and point a SpriteSets at it directly. Files are written before the first
 * Get, because a sprite is read once and then shared, and failures are likewise reported once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/core/log.h"
#include "scratch_folder.h"
#include "ui_test_support.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh asset folder with one sprite set, "set", for a test to fill.
struct TempAssets {
  fs::path root;
  fs::path set;
  // The process id keeps test processes running side by side apart, and the name does so for two
  // folders within one process. Clearing first removes leftovers of an earlier process that had
  // the same id.
  explicit TempAssets(const std::string& name) {
    root = fs::temp_directory_path() / ("tumo_sprites_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    set = root / "sprites" / "set";
    fs::create_directories(set);
  }
  ~TempAssets() { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text) const { std::ofstream(set / file) << text; }
};

}  // namespace

TEST(SpriteSets, SampleSpritesKnowTheirSizeWithoutARenderer) {
  Engine e(uitest::Options());
  LogCapture log;
  SpritePtr tumo = e.Sprites().Get("sample", "tumo");
  SpritePtr coin = e.Sprites().Find("sample/coin");
  ASSERT_TRUE(tumo);
  ASSERT_TRUE(coin);
  EXPECT_EQ(tumo->pixelSize, (Vec2{512, 512}));
  EXPECT_EQ(tumo->pivot, (Vec2{0.5f, 0}));  // from the set's sprites.json
  EXPECT_EQ(coin->pixelSize, (Vec2{64, 64}));
  // 64 pixels / 64 per unit = 1 unit each way.
  EXPECT_EQ(coin->WorldSize(), (Vec2{1, 1}));  // 64 pixels per unit
  EXPECT_EQ(coin->pivot, (Vec2{0.5f, 0.5f}));  // not set: the centre
  // Compares pointers, not contents: the second Get must return the very same sprite.
  EXPECT_EQ(e.Sprites().Get("sample", "tumo"), tumo) << "a sprite is read once and shared";
  EXPECT_EQ(e.Sprites().Set("sample").Names(), (std::vector<std::string>{"backdrop", "coin", "tumo"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SpriteSets, BadSpritesWarnOnceNamingThePathAndYieldNothing) {
  TempAssets assets("bad");
  assets.Write("broken.png", "this is not a picture");
  assets.Write("empty.svg", "");
  // A good picture outside the asset folder, linked into the set.
  ScratchFolder elsewhere;
  // The picture itself is valid, so its location is the only ground for refusing it.
  const std::string outside = elsewhere.Write("outside.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#00ff00"/></svg>)");
  fs::create_symlink(outside, assets.set / "link.svg");
  struct Case {
    const char* name;
    std::string pathInWarning;
  };
  // For "absent" the expected path has no extension, as no file was found to name.
  const std::vector<Case> cases{
      {"absent", (assets.set / "absent").string()},
      {"broken", (assets.set / "broken.png").string()},
      {"empty", (assets.set / "empty.svg").string()},
      {"../escape", "refused \"../escape\""},
      {"link", "refused " + (assets.set / "link.svg").string() + " leads outside"},
  };
  // One object serves all cases, so a warning about one sprite must not silence the warning about
  // the next.
  SpriteSets sets(assets.root.string());
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(sets.Get("set", c.name), nullptr) << c.name;
    EXPECT_EQ(sets.Get("set", c.name), nullptr) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.pathInWarning), 1) << c.name;
  }
}

TEST(SpriteSets, SettingsFileSetsPivotAndPixelsPerUnitAndBadOnesAreReported) {
  TempAssets assets("settings");
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"><rect width="200" height="50" fill="#ff0000"/></svg>)";
  assets.Write("bar.svg", svg);
  assets.Write("plain.svg", svg);
  // Written before the sprites are asked for. The entry for plain holds a negative scale, which
  // must be rejected without affecting bar.
  assets.Write("sprites.json", R"({"bar": {"pivot": [0, 1], "pixelsPerUnit": 50}, "plain": {"pixelsPerUnit": -3}})");
  LogCapture log;
  SpriteSets sets(assets.root.string());
  SpritePtr bar = sets.Get("set", "bar");
  SpritePtr plain = sets.Get("set", "plain");
  ASSERT_TRUE(bar && plain);
  EXPECT_EQ(bar->pixelSize, (Vec2{200, 50}));
  EXPECT_EQ(bar->pivot, (Vec2{0, 1}));
  // 200 x 50 pixels at 50 per unit give 4 x 1 units.
  EXPECT_EQ(bar->WorldSize(), (Vec2{4, 1}));
  EXPECT_EQ(plain->pixelsPerUnit, 100) << "a bad value keeps the default";
  EXPECT_EQ(log.Count(LogLevel::Warning, "pixelsPerUnit of plain"), 1);

  // Needs a name of its own: the first folder is still alive, and the constructor wipes whatever
  // is at its path.
  TempAssets broken("broken_settings");
  broken.Write("bar.svg", svg);
  broken.Write("sprites.json", "{ not json");
  SpriteSets brokenSets(broken.root.string());
  ASSERT_TRUE(brokenSets.Get("set", "bar"));
  EXPECT_EQ(brokenSets.Get("set", "bar")->pivot, (Vec2{0.5f, 0.5f}));
  // The capture also covers the first half of the test, so the count looks for this file's path.
  EXPECT_EQ(log.Count(LogLevel::Warning, (broken.set / "sprites.json").string()), 1);
}
