/*
 * Tests the on-disk cache of rasterized pictures against real files in a scratch folder. Each test
 * writes an SVG, loads it at chosen sizes and reads hits, misses, pixels and captured log lines to
 * tell whether the result was drawn or read back. A new cache object over the same folder stands
 * for a later run, so whatever it finds must have come from disk. Surfaces returned by a load
 * belong to the caller, which frees them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/assets/raster_cache.h"
#include "engine/core/log.h"
#include "scratch_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One rectangle fills the whole picture, so a pixel read anywhere shows the fill colour. The w and
// h here are the picture's own size, separate from the size asked of the cache.
std::string Svg(const char* fill, int w = 40, int h = 20) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" fill=\"" + fill + "\"/></svg>";
}

// Rows lie pitch bytes apart, which may exceed the width times 4, so the row is found in bytes and
// only then indexed as 32-bit pixels. There is no bounds check: x and y must lie inside the
// surface.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Loads and frees, giving the size made (0 x 0 when nothing came back).
std::pair<int, int> LoadSize(RasterCache& cache, const std::string& path, int w, int h) {
  SDL_Surface* s = cache.Load(path, w, h);
  if (!s) return {0, 0};
  const std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

// Counts the files directly in the folder and does not descend. The iterator throws if the folder
// is missing, so a load must have created it first.
std::uint64_t FolderBytes(const fs::path& folder) {
  std::uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
  return total;
}

}  // namespace

TEST(RasterCache, RasterizesOncePerContentAndSizeAcrossRuns) {
  ScratchFolder folder;
  const std::string red = folder.Write("pics/red.svg", Svg("#ff0000"));
  const std::string cacheDir = folder / "cache";
  // Made before the caches, so a warning from any of the three runs reaches the zero check at the
  // end.
  LogCapture log;
  {
    RasterCache first(cacheDir);
    EXPECT_EQ(LoadSize(first, red, 80, 40), (std::pair{80, 40}));
    EXPECT_EQ(LoadSize(first, red, 20, 10), (std::pair{20, 10}));
    // Same content at two sizes gives two misses, because the size is part of what identifies an
    // entry.
    EXPECT_EQ(first.Misses(), 2u);
    EXPECT_TRUE(fs::exists(first.EntryPath(red, 80, 40)));
  }
  // A later run finds both sizes on disk, with the same pixels.
  RasterCache second(cacheDir);
  SDL_Surface* s = second.Load(red, 80, 40);
  ASSERT_NE(s, nullptr);
  // Opaque red with alpha in the top byte; (40, 20) is the middle of the 80 x 40 result, away from
  // any edge blending.
  EXPECT_EQ(PixelAt(s, 40, 20), 0xffff0000u);
  SDL_FreeSurface(s);
  EXPECT_EQ(LoadSize(second, red, 20, 10), (std::pair{20, 10}));
  EXPECT_EQ(second.Hits(), 2u);
  EXPECT_EQ(second.Misses(), 0u);
  // The key is the content: an edited picture is rasterized anew, never the stale one.
  std::ofstream(red, std::ios::trunc) << Svg("#0000ff");
  RasterCache third(cacheDir);
  s = third.Load(red, 80, 40);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(PixelAt(s, 40, 20), 0xff0000ffu);
  SDL_FreeSurface(s);
  EXPECT_EQ(third.Misses(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(RasterCache, DamagedEntriesAreThrownAwayAndBuiltAgainWithOneWarning) {
  ScratchFolder folder;
  const std::string pic = folder.Write("pic.svg", Svg("#00ff00"));
  const std::string cacheDir = folder / "cache";
  std::string entry;
  {
    RasterCache cache(cacheDir);
    ASSERT_EQ(LoadSize(cache, pic, 40, 20), (std::pair{40, 20}));
    entry = cache.EntryPath(pic, 40, 20);
  }
  std::string good;
  {
    std::ifstream in(entry, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // 24 bytes of header and 3,200 of pixels make 3,224. The edits below rely on this layout, so a
  // changed format stops the test here.
  ASSERT_EQ(good.size(), 24u + 40 * 20 * 4);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string otherVersion = good, otherSize = good, otherContent = good;
  otherVersion[4] = 99;
  // A width of 41 calls for 41 * 20 * 4 = 3,280 pixel bytes where only 3,200 follow.
  otherSize[8] = 41;  // says 41 pixels wide: the pixels do not add up
  // Flipping a bit changes the byte whatever it held. The length still fits, so only a comparison
  // with the picture's content can notice.
  otherContent[16] ^= 1;
  const std::vector<Case> cases{
      {"truncated", good.substr(0, good.size() - 7)},
      {"header only", good.substr(0, 10)},
      {"empty", ""},
      {"another version", otherVersion},
      {"another size", otherSize},
      {"another content", otherContent},
      {"bytes after the pixels", good + "xyz"},
      {"not ours", std::string(good.size(), 'x')},
  };
  for (const Case& c : cases) {
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << c.bytes;
    LogCapture log;
    // A new cache per case starts its counters at zero and has to read the damaged file just
    // written.
    RasterCache cache(cacheDir);
    SDL_Surface* s = cache.Load(pic, 40, 20);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(PixelAt(s, 5, 5), 0xff00ff00u) << c.what;
    SDL_FreeSurface(s);
    EXPECT_EQ(cache.Misses(), 1u) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning, "damaged"), 1) << c.what;
    // Together with the line above, this shows that the "damaged" warning is the sole one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    // Built again: the next load is a quiet hit.
    EXPECT_EQ(LoadSize(cache, pic, 40, 20), (std::pair{40, 20})) << c.what;
    EXPECT_EQ(cache.Hits(), 1u) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
  }
}

TEST(RasterCache, KeepsUnderItsCapByRemovingTheEntriesUsedLongestAgo) {
  ScratchFolder folder;
  const std::string pic = folder.Write("pic.svg", Svg("#123456", 100, 100));
  const fs::path cacheDir = folder / "cache";
  // Each 100 x 100 entry is 40,024 bytes: the cap holds four of them.
  RasterCache cache(cacheDir.string(), 4 * 40024 + 100);
  const std::string kept = cache.EntryPath(pic, 100, 100);
  ASSERT_EQ(LoadSize(cache, pic, 100, 100), (std::pair{100, 100}));
  // Sizes run from 99 down to 94. The kept entry plus 99, 98 and 97 take 155,352 bytes, under the
  // cap of 160,196. Adding 96 at i = 3 would make 192,240, so that is the first round in which
  // something has to go, and 99 is then the one used longest ago.
  for (int i = 0; i < 6; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));  // distinct times of use
    ASSERT_EQ(LoadSize(cache, pic, 100, 100), (std::pair{100, 100}));  // used again: stays newest
    ASSERT_EQ(LoadSize(cache, pic, 99 - i, 99 - i), (std::pair{99 - i, 99 - i}));
    EXPECT_LE(FolderBytes(cacheDir), 4u * 40024 + 100) << i;
  }
  EXPECT_TRUE(fs::exists(kept)) << "the entry used all along stays";
  EXPECT_TRUE(fs::exists(cache.EntryPath(pic, 94, 94))) << "the newest stays";
  EXPECT_FALSE(fs::exists(cache.EntryPath(pic, 99, 99))) << "the oldest went first";
}

TEST(RasterCache, AFolderThatCannotBeWrittenRasterizesInMemoryWithOneWarning) {
  ScratchFolder folder;
  const std::string pic = folder.Write("pic.svg", Svg("#ff00ff"));
  // A folder under a plain file can never be made (whoever runs the test).
  const std::string blocked = folder.Write("file", "x") + "/cache";
  LogCapture log;
  RasterCache cache(blocked);
  // Size 40 comes twice, so a repeated request must also work with no folder to store into.
  for (int size : {40, 20, 40, 10}) EXPECT_EQ(LoadSize(cache, pic, size, size / 2), (std::pair{size, size / 2}));
  EXPECT_FALSE(cache.Enabled());
  EXPECT_EQ(log.Count(LogLevel::Warning, "cannot write " + blocked), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // A missing picture gives nothing, and the cache folder is no reason to warn again.
  EXPECT_EQ(cache.Load(folder / "absent.svg", 10, 10), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
