#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

// Rasterized pictures kept on disk between runs, so an SVG is rasterized once
// per size and not again on the next visit or the next start. An entry is
// named by the file's content (a 64-bit hash) and the pixel size, and holds a
// small header (magic, version, size, content hash) and the ARGB8888 pixels.
// A damaged entry (short, of another size or version) is removed and built
// again, with one warning. The folder keeps under a byte cap by removing the
// entries used longest ago. A folder that cannot be written turns the cache
// off, with one warning: pictures are then rasterized in memory only.
// Safe to use from several threads.
class RasterCache {
 public:
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::uint64_t kDefaultCapBytes = 256ull << 20;

  // An empty folder turns the cache off (nothing on disk, no warning).
  explicit RasterCache(std::string folder, std::uint64_t capBytes = kDefaultCapBytes);

  // $XDG_CACHE_HOME/appFolder, or ~/.cache/appFolder; none without a folder name.
  static std::string DefaultFolder(std::string_view appFolder);

  const std::string& Folder() const { return folder_; }
  bool Enabled() const;
  // The picture at that size (an SVG rasterized to fit it; a PNG at its own
  // size) as a new ARGB8888 surface the caller frees, or null when the file
  // cannot be read. From the disk when an entry is there.
  SDL_Surface* Load(const std::string& path, int width, int height);
  // The entry file a picture of that content and size is kept in (tests).
  std::string EntryPath(const std::string& path, int width, int height);
  std::uint64_t Hits() const;
  std::uint64_t Misses() const;

 private:
  struct Source {
    std::uint64_t hash = 0;  // of the file's content, which itself is not kept
    bool read = false;
  };
  // The content hash of the file, read once; false when it cannot be read.
  bool HashOf(const std::string& path, std::uint64_t& hash);
  std::string EntryName(std::uint64_t hash, int width, int height) const;
  SDL_Surface* ReadEntry(const std::string& file, std::uint64_t hash, int width, int height);
  void WriteEntry(const std::string& file, std::uint64_t hash, SDL_Surface* pixels);
  void KeepUnderCap();
  void TurnOff(const std::string& why);

  std::string folder_;
  std::uint64_t capBytes_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Source> sources_;
  bool enabled_ = true;
  bool sizeKnown_ = false;
  std::uint64_t bytesOnDisk_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
};

}  // namespace engine
