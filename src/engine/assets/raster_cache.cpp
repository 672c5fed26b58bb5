/*
 * Loads pictures as ARGB8888 surfaces and keeps the pixels in files named by content hash and
 * size. Load hashes the source, tries ReadEntry, and on a miss decodes the picture and hands it to
 * WriteEntry, which calls KeepUnderCap to trim the folder. One mutex guards the hashes, counters,
 * on/off flag and running byte count; source reading, decoding and entry reading and writing run
 * outside it.
 */
#include "engine/assets/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'T', 'T', 'R', 'C'};
// Magic at 0, version at 4, width at 8, height at 12, content hash at 16: 24 bytes in all, with
// the numbers in the machine's own byte order. A change of layout needs a new kVersion, so that
// old entries are refused.
constexpr std::size_t kHeaderSize = 4 + 4 + 4 + 4 + 8;

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

bool IsSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}

// Decodes the picture: an SVG drawn to fit width x height, a PNG at its own size.
SDL_Surface* Decode(const std::string& path, const std::string& bytes, int width, int height) {
  // The stream reads straight from bytes, which must stay alive until it is closed. IMG_Load_RW
  // gets 0 so that it leaves the closing to the line below.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* decoded = IsSvg(path) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!decoded) return nullptr;
  if (decoded->format->format == SDL_PIXELFORMAT_ARGB8888) return decoded;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return argb;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void PutU32(char* at, std::uint32_t v) { std::memcpy(at, &v, 4); }
std::uint32_t GetU32(const char* at) {
  std::uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

}  // namespace

// folder_ is declared before enabled_, so it is already filled when enabled_ tests it; the
// parameter has been moved from by then.
RasterCache::RasterCache(std::string folder, std::uint64_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes), enabled_(!folder_.empty()) {}

// A variable that is set but empty counts as unset. With appFolder "game" and only HOME=/home/u,
// the result is /home/u/.cache/game; with neither variable it is empty, which the constructor
// takes as a cache turned off.
std::string RasterCache::DefaultFolder(std::string_view appFolder) {
  if (appFolder.empty()) return {};
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (fs::path(xdg) / appFolder).string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / appFolder).string();
  return {};
}

bool RasterCache::Enabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

std::uint64_t RasterCache::Hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

std::uint64_t RasterCache::Misses() const {
  std::lock_guard lock(mutex_);
  return misses_;
}

// Reads the file without the lock, so two threads may both hash a new path, and the later one
// stores its result over the first. A failed read is not remembered, so the next call tries again.
bool RasterCache::HashOf(const std::string& path, std::uint64_t& hash) {
  {
    std::lock_guard lock(mutex_);
    auto it = sources_.find(path);
    if (it != sources_.end() && it->second.read) {
      hash = it->second.hash;
      return true;
    }
  }
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  std::lock_guard lock(mutex_);
  Source& source = sources_[path];
  source.hash = Fnv1a(bytes);
  source.read = true;
  hash = source.hash;
  return true;
}

std::string RasterCache::EntryName(std::uint64_t hash, int width, int height) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(hash), width, height);
  return (fs::path(folder_) / name).string();
}

// Load files a PNG under size 0x0, so its entry is found here only with width and height 0.
std::string RasterCache::EntryPath(const std::string& path, int width, int height) {
  std::uint64_t hash = 0;
  if (!HashOf(path, hash)) return {};
  return EntryName(hash, width, height);
}

// Must be called without the mutex, which the removal of a bad entry takes. Here width and height
// are upper bounds for the stored size, not an exact match.
SDL_Surface* RasterCache::ReadEntry(const std::string& file, std::uint64_t hash, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;  // not there yet
  char header[kHeaderSize];
  in.read(header, kHeaderSize);
  bool good = in.gcount() == static_cast<std::streamsize>(kHeaderSize) && std::memcmp(header, kMagic, 4) == 0 &&
              GetU32(header + 4) == kVersion;
  std::uint64_t storedHash = 0;
  int w = 0, h = 0;
  if (good) {
    w = static_cast<int>(GetU32(header + 8));
    h = static_cast<int>(GetU32(header + 12));
    std::memcpy(&storedHash, header + 16, 8);
    // A PNG keeps its own size whatever was asked; an SVG's fits inside the asked size.
    good = storedHash == hash && w > 0 && h > 0 && w <= width + 1 && h <= height + 1;
  }
  SDL_Surface* surface = good ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (surface) {
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Row by row, since the surface's pitch may be larger than the w * 4 bytes a row takes in the
    // file.
    for (int y = 0; y < h && good; ++y) {
      in.read(static_cast<char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
              static_cast<std::streamsize>(row));
      good = in.gcount() == static_cast<std::streamsize>(row);
    }
    // Nothing may follow the pixels.
    if (good) good = in.peek() == std::char_traits<char>::eof();
  }
  if (good && surface) {
    in.close();
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // used now: kept longest
    return surface;
  }
  if (surface) SDL_FreeSurface(surface);
  in.close();
  Log::Warning("Sprite cache: " + file + " is damaged or of another version; it is built again");
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (fs::remove(file, ec)) {
    std::lock_guard lock(mutex_);
    // Capped at the count itself, so the unsigned total cannot wrap below zero.
    if (sizeKnown_ && !ec) bytesOnDisk_ -= std::min<std::uint64_t>(bytesOnDisk_, size);
  }
  return nullptr;
}

// The flag is tested and cleared under one lock, so that several failing threads give a single
// warning. Later Loads then skip the disk for reading too.
void RasterCache::TurnOff(const std::string& why) {
  std::lock_guard lock(mutex_);
  if (!enabled_) return;
  enabled_ = false;
  Log::Warning("Sprite cache: cannot write " + folder_ + " (" + why + "); pictures are rasterized in memory");
}

void RasterCache::WriteEntry(const std::string& file, std::uint64_t hash, SDL_Surface* pixels) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    TurnOff(ec.message());
    return;
  }
  // Written beside it and renamed, so a reader never sees half an entry.
  const std::string temporary = file + "." + std::to_string(::getpid()) + "." +
                                std::to_string(std::hash<std::string>{}(file) ^ reinterpret_cast<std::uintptr_t>(pixels)) + ".tmp";
  // The name ends in .tmp, so a scan by KeepUnderCap neither counts nor removes a file still being
  // written.
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) {
    TurnOff("a file cannot be made there");
    return;
  }
  char header[kHeaderSize];
  std::memcpy(header, kMagic, 4);
  PutU32(header + 4, kVersion);
  PutU32(header + 8, static_cast<std::uint32_t>(pixels->w));
  PutU32(header + 12, static_cast<std::uint32_t>(pixels->h));
  std::memcpy(header + 16, &hash, 8);
  out.write(header, kHeaderSize);
  const std::size_t row = static_cast<std::size_t>(pixels->w) * 4;
  for (int y = 0; y < pixels->h; ++y)
    out.write(static_cast<const char*>(pixels->pixels) + static_cast<std::size_t>(y) * pixels->pitch,
              static_cast<std::streamsize>(row));
  out.close();
  // Tested after close, which flushes the last buffered bytes and can itself fail.
  if (!out) {
    fs::remove(temporary, ec);
    TurnOff("writing failed");
    return;
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    TurnOff(ec.message());
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // A 10 x 10 picture adds 24 + 400 bytes. Before the first scan nothing is added, as that scan
    // will count this file itself.
    if (sizeKnown_) bytesOnDisk_ += kHeaderSize + row * static_cast<std::size_t>(pixels->h);
  }
  // Takes the mutex itself, so the block above has to release it first.
  KeepUnderCap();
}

void RasterCache::KeepUnderCap() {
  std::lock_guard lock(mutex_);
  struct Entry {
    fs::path path;
    std::uint64_t size;
    fs::file_time_type used;
  };
  std::error_code ec;
  // The first call has no count yet and scans the folder; later ones return here until the running
  // count passes the cap.
  if (sizeKnown_ && bytesOnDisk_ <= capBytes_) return;
  std::vector<Entry> entries;
  std::uint64_t total = 0;
  for (const auto& item : fs::directory_iterator(folder_, ec)) {
    if (item.path().extension() != ".px") continue;
    std::error_code e;
    const auto size = item.file_size(e);
    const auto used = item.last_write_time(e);
    if (e) continue;
    entries.push_back({item.path(), size, used});
    total += size;
  }
  sizeKnown_ = true;
  bytesOnDisk_ = total;
  if (total <= capBytes_) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  // Down to nine tenths of the cap, so the next few entries do not scan again.
  const std::uint64_t goal = capBytes_ / 10 * 9;
  for (const Entry& entry : entries) {
    if (bytesOnDisk_ <= goal) break;
    if (fs::remove(entry.path, ec)) bytesOnDisk_ -= std::min(bytesOnDisk_, entry.size);
  }
}

SDL_Surface* RasterCache::Load(const std::string& path, int width, int height) {
  std::uint64_t hash = 0;
  if (!HashOf(path, hash)) return nullptr;
  const bool svg = IsSvg(path);
  // Size 0x0 in the name gives a PNG one entry, whatever sizes it is asked for.
  if (!svg) width = height = 0;  // a PNG has one size
  // Asked once, so the read and the write below agree even if another thread turns the cache off
  // meanwhile.
  const bool useDisk = Enabled();
  const std::string file = useDisk ? EntryName(hash, width, height) : std::string();
  if (useDisk) {
    // A PNG's size is known only from the entry's header, so it gets a fixed bound of 16384 a
    // side.
    if (SDL_Surface* cached = ReadEntry(file, hash, svg ? width : 1 << 14, svg ? height : 1 << 14)) {
      std::lock_guard lock(mutex_);
      ++hits_;
      return cached;
    }
  }
  {
    std::lock_guard lock(mutex_);
    // Counts pictures not served from disk, including those loaded with the cache off and those
    // that then fail to decode.
    ++misses_;
  }
  // The file is read again: its content is not kept between pictures.
  std::string bytes;
  if (!ReadFile(path, bytes)) return nullptr;
  SDL_Surface* surface = Decode(path, bytes, width, height);
  // A failed write only turns the cache off; the caller still gets the decoded surface.
  if (surface && useDisk) WriteEntry(file, hash, surface);
  return surface;
}

}  // namespace engine
