#include "engine/assets/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/raster_cache.h"
#include "engine/core/log.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {

// An SVG drawn at many sizes (a scale tween) keeps only its most recent few.
constexpr int kMaxSizesPerSource = 8;
// Guards against a runaway scale asking for a gigantic raster.
constexpr int kMaxRasterSide = 4096;

bool IsSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}

// White where the sprite is, with its alpha: tinted, it becomes a flat silhouette.
void MakeSilhouette(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Setting the low 24 bits keeps alpha: 0x80ff0000 becomes 0x80ffffff. This relies on ARGB8888,
    // which RasterCache::Load delivers.
    for (int x = 0; x < s->w; ++x) row[x] |= 0x00ffffffu;
  }
  SDL_UnlockSurface(s);
}

// The only cache with no folder: in memory, for a game that set none.
RasterCache& MemoryOnly() {
  static RasterCache cache{std::string()};
  return cache;
}
RasterCache* activeCache = nullptr;
RasterCache& Rasters() { return activeCache ? *activeCache : MemoryOnly(); }

// Paths that failed to load once: they are reported once and then skipped.
std::mutex failedMutex;
std::set<std::string>& FailedSources() {
  static std::set<std::string> failed;
  return failed;
}
bool HasFailed(const std::string& path) {
  std::lock_guard lock(failedMutex);
  return FailedSources().count(path) > 0;
}
// The failure is held per path, not per size: one bad raster stops later attempts at any size for
// the rest of the run.
void MarkFailed(const std::string& path, const std::string& why) {
  std::lock_guard lock(failedMutex);
  if (FailedSources().insert(path).second) Log::Warning("Sprite: cannot read " + path + ": " + why);
}

// Rasterizes a picture at a size (0 x 0: its own), as a silhouette if asked.
SDL_Surface* Rasterize(const std::string& path, int width, int height, bool silhouette) {
  SDL_Surface* surface = Rasters().Load(path, width, height);
  if (!surface) {
    MarkFailed(path, IMG_GetError());
    return nullptr;
  }
  // Done after Load, so the disk entry keeps the colours and serves both variants.
  if (silhouette) MakeSilhouette(surface);
  return surface;
}

struct Job {
  std::string key, source, path;
  int width = 0, height = 0;
  bool silhouette = false;
  bool diskOnly = false;  // only fills the disk cache; nothing comes back
  bool urgent = false;    // a frame waits for it: before everything else
};

struct Done {
  Job job;
  SDL_Surface* surface = nullptr;
};

#ifdef __EMSCRIPTEN__
// A browser page runs the game on one thread: the worker's jobs are made on
// it, a few each frame, when the frame takes what is done.
constexpr bool kWorkerThread = false;
constexpr double kPageJobSeconds = 0.008;  // of each frame, at most about (one job may run over)
#else
constexpr bool kWorkerThread = true;
#endif

// Rasterizes pictures on a thread of its own; the main thread turns what it
// made into textures (SDL's textures belong to the thread of the renderer).
class Worker {
 public:
  // The running job is finished and the queued ones are dropped. Surfaces are freed after the
  // join, when the thread can add no more.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (Done& d : done_) SDL_FreeSurface(d.surface);
  }

  // False when that key is queued or being made already. Pictures wanted
  // soon go before those that only fill the disk cache.
  bool Add(Job job) {
    std::lock_guard lock(mutex_);
    if (!queued_.insert(job.key).second) return false;
    if (job.diskOnly) {
      jobs_.push_back(std::move(job));
    } else if (job.urgent) {
      jobs_.push_front(std::move(job));
    } else {
      auto firstWarm = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.diskOnly; });
      jobs_.insert(firstWarm, std::move(job));
    }
    if (kWorkerThread && !thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
    return true;
  }

  std::deque<Done> TakeDone() {
#ifdef __EMSCRIPTEN__
    RunJobsFor(kPageJobSeconds);
#endif
    std::lock_guard lock(mutex_);
    std::deque<Done> out;
    out.swap(done_);
    for (const Done& d : out) queued_.erase(d.job.key);
    return out;
  }

  void Finish() {
    if (!kWorkerThread) RunJobsFor(-1);
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      RunOne(lock);
    }
  }

  // Makes jobs on the calling thread for about `seconds` (negative: all of them).
  void RunJobsFor(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::unique_lock lock(mutex_);
    while (!jobs_.empty() && (seconds < 0 || (SDL_GetPerformanceCounter() - start) / frequency < seconds)) RunOne(lock);
  }

  // Takes the next job and makes it, unlocked while it rasterizes.
  void RunOne(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    SDL_Surface* surface = HasFailed(job.path) ? nullptr : Rasterize(job.path, job.width, job.height, job.silhouette);
    if (job.diskOnly && surface) {
      SDL_FreeSurface(surface);
      surface = nullptr;
    }
    lock.lock();
    busy_ = false;
    if (job.diskOnly) queued_.erase(job.key);
    else done_.push_back({std::move(job), surface});
    if (jobs_.empty()) idle_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::deque<Done> done_;
  std::unordered_set<std::string> queued_;
  std::thread thread_;
  bool stop_ = false;
  bool busy_ = false;
};

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  std::string source;  // path plus the silhouette flag: what the size limit counts
  std::uint64_t bytes = 0;
  std::uint64_t lastFrame = 0;
  bool kept = false;  // of a kept set: never released for the budget
};

struct RendererTextures {
  std::unordered_map<std::string, CachedTexture> textures;
  std::uint64_t frame = 1;
  std::uint64_t bytes = 0;
  SpriteTextureBudget budget;
  std::unique_ptr<Worker> worker;
};

std::unordered_map<SDL_Renderer*, RendererTextures>& Caches() {
  static std::unordered_map<SDL_Renderer*, RendererTextures> caches;
  return caches;
}

// The set "town" matches /x/sprites/town/a.svg but not /x/sprites/town2/a.svg. A source works as
// well as a path, since its suffix comes after the folder.
bool InKeptSet(const RendererTextures& cache, const std::string& path) {
  for (const std::string& set : cache.budget.keptSets)
    if (path.find("/sprites/" + set + "/") != std::string::npos) return true;
  return false;
}

void Remove(RendererTextures& cache, std::unordered_map<std::string, CachedTexture>::iterator it) {
  SDL_DestroyTexture(it->second.texture);
  cache.bytes -= std::min(cache.bytes, it->second.bytes);
  cache.textures.erase(it);
}

// Called before a new size is added: with 8 sizes present the one drawn longest ago goes, so there
// are 8 again afterwards. Kept sets are not exempt here.
void EvictOldSizes(RendererTextures& cache, const std::string& source) {
  int count = 0;
  auto oldest = cache.textures.end();
  for (auto it = cache.textures.begin(); it != cache.textures.end(); ++it) {
    if (it->second.source != source) continue;
    ++count;
    if (oldest == cache.textures.end() || it->second.lastFrame < oldest->second.lastFrame) oldest = it;
  }
  if (count >= kMaxSizesPerSource && oldest != cache.textures.end()) Remove(cache, oldest);
}

// Takes over the surface and frees it on either outcome. The returned pointer is good until the
// entry is removed.
CachedTexture* Adopt(SDL_Renderer* sdl, RendererTextures& cache, const Job& job, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
  const std::uint64_t bytes = static_cast<std::uint64_t>(surface->w) * surface->h * 4;
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Warning("Sprite: cannot make a texture of " + job.path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The same key may have been made by a direct draw while the worker was busy with it; the older
  // texture must be destroyed before its entry is overwritten.
  if (auto it = cache.textures.find(job.key); it != cache.textures.end()) Remove(cache, it);
  if (IsSvg(job.path)) EvictOldSizes(cache, job.source);
  CachedTexture& entry = cache.textures[job.key];
  entry = {texture, job.source, bytes, cache.frame, InKeptSet(cache, job.path)};
  cache.bytes += bytes;
  return &entry;
}

// a.svg at 32 x 16 as a silhouette gives source "a.svg|s" and key "a.svg|s|32x16"; b.png in colour
// gives "b.png|c|0x0" at any size.
Job JobFor(const Sprite& sprite, int width, int height, bool silhouette) {
  Job job;
  job.path = sprite.path;
  // PNGs have one texture whatever the drawn size.
  if (!IsSvg(sprite.path)) width = height = 0;
  job.width = width;
  job.height = height;
  job.silhouette = silhouette;
  job.source = sprite.path + (silhouette ? "|s" : "|c");
  job.key = job.source + "|" + std::to_string(width) + "x" + std::to_string(height);
  return job;
}

SDL_Texture* TextureFor(SDL_Renderer* sdl, const Sprite& sprite, int width, int height, bool silhouette,
                        bool standIns) {
  RendererTextures& cache = Caches()[sdl];
  Job job = JobFor(sprite, width, height, silhouette);
  if (auto it = cache.textures.find(job.key); it != cache.textures.end()) {
    it->second.lastFrame = cache.frame;
    return it->second.texture;
  }
  if (HasFailed(sprite.path)) return nullptr;
  if (standIns) {
    // Another size of the same picture shows, scaled, until this one is made;
    // with none, the picture is left out until then.
    CachedTexture* nearest = nullptr;
    int nearestGap = 0;
    for (auto& [key, entry] : cache.textures) {
      if (entry.source != job.source) continue;
      int w = 0, h = 0;
      SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
      const int gap = std::abs(w - width) + std::abs(h - height);
      if (!nearest || gap < nearestGap) nearest = &entry, nearestGap = gap;
    }
    if (!cache.worker) cache.worker = std::make_unique<Worker>();
    job.urgent = !nearest;
    cache.worker->Add(job);
    if (!nearest) return nullptr;  // shown once made: the frame does not stop for it
    nearest->lastFrame = cache.frame;
    return nearest->texture;
  }
  SDL_Surface* surface = Rasterize(sprite.path, job.width, job.height, silhouette);
  if (!surface) return nullptr;
  CachedTexture* entry = Adopt(sdl, cache, job, surface);
  return entry ? entry->texture : nullptr;
}

// The rectangle with a positive width and height, covering the same pixels.
Rect Upright(Rect r) {
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  return r;
}

// True when drawing the sprite at that size finds a texture of it, or one of
// another size to stand in; else its picture is asked of the worker first.
bool ReadyOrAsked(SDL_Renderer* sdl, const Sprite& sprite, int width, int height, bool silhouette) {
  RendererTextures& cache = Caches()[sdl];
  Job job = JobFor(sprite, width, height, silhouette);
  if (cache.textures.count(job.key) || HasFailed(sprite.path)) return true;
  for (const auto& [key, entry] : cache.textures)
    if (entry.source == job.source) return true;
  if (!cache.worker) cache.worker = std::make_unique<Worker>();
  job.urgent = true;
  cache.worker->Add(std::move(job));
  return false;
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

// The cache is not owned: it must stay alive while sprites are drawn or a worker runs. Worker
// threads read the pointer without a lock, so change it only while none is running.
void UseRasterCache(RasterCache* cache) { activeCache = cache; }
RasterCache* CurrentRasterCache() { return activeCache; }

// Marks the textures already present by the new sets; nothing is released until EndSpriteFrame.
void SetSpriteTextureBudget(SDL_Renderer* renderer, SpriteTextureBudget budget) {
  RendererTextures& cache = Caches()[renderer];
  cache.budget = std::move(budget);
  for (auto& [key, entry] : cache.textures) entry.kept = InKeptSet(cache, entry.source);
}

int BeginSpriteFrame(SDL_Renderer* renderer) {
  RendererTextures& cache = Caches()[renderer];
  // Raised before adopting, so new textures carry this frame's number and EndSpriteFrame does not
  // release them at once.
  ++cache.frame;
  if (!cache.worker) return 0;
  int adopted = 0;
  for (Done& done : cache.worker->TakeDone())
    if (done.surface && Adopt(renderer, cache, done.job, done.surface)) ++adopted;
  return adopted;
}

void EndSpriteFrame(SDL_Renderer* renderer) {
  auto found = Caches().find(renderer);
  if (found == Caches().end()) return;
  RendererTextures& cache = found->second;
  if (cache.bytes <= cache.budget.bytes) return;
  std::vector<std::pair<std::uint64_t, std::string>> candidates;
  // Textures drawn in this frame are no candidates, so the total may stay above the budget when
  // the frame itself needs that much.
  for (const auto& [key, entry] : cache.textures)
    if (!entry.kept && entry.lastFrame < cache.frame) candidates.emplace_back(entry.lastFrame, key);
  std::sort(candidates.begin(), candidates.end());
  for (const auto& [frame, key] : candidates) {
    if (cache.bytes <= cache.budget.bytes) break;
    Remove(cache, cache.textures.find(key));
  }
}

void PrepareSprites(SDL_Renderer* renderer, const std::vector<SpritePtr>& sprites, float pixelScale,
                    bool diskOnly) {
  RendererTextures& cache = Caches()[renderer];
  for (const SpritePtr& sprite : sprites) {
    if (!sprite || HasFailed(sprite->path)) continue;
    // Same rounding and limits as DrawSprite; a size one pixel off would give another key, and the
    // prepared texture would not be found.
    const int w = std::clamp(static_cast<int>(std::lround(sprite->pixelSize.x * pixelScale)), 1, kMaxRasterSide);
    const int h = std::clamp(static_cast<int>(std::lround(sprite->pixelSize.y * pixelScale)), 1, kMaxRasterSide);
    Job job = JobFor(*sprite, w, h, false);
    if (cache.textures.count(job.key)) continue;
    if (diskOnly) {
      if (!CurrentRasterCache() || !CurrentRasterCache()->Enabled()) return;  // nowhere to keep them
      job.diskOnly = true;
      // A key of its own, so a disk-only job does not block a wanted job for the same picture.
      job.key += "|disk";
    }
    if (!cache.worker) cache.worker = std::make_unique<Worker>();
    cache.worker->Add(std::move(job));
  }
}

// Afterwards a BeginSpriteFrame is needed to turn the results into textures.
void FinishPreparingSprites(SDL_Renderer* renderer) {
  auto found = Caches().find(renderer);
  if (found == Caches().end() || !found->second.worker) return;
  found->second.worker->Finish();
}

void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint) {
  DrawSprite(context, sprite, destination, tint, SpriteDrawOptions{});
}

void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint,
                const SpriteDrawOptions& options) {
  if (!context.sdl && !context.fingerprint) return;
  const float alpha = tint.a * context.opacity;
  if (alpha <= 0 || destination.w == 0 || destination.h == 0) return;
  if (!context.sdl) {
    FrameFingerprint& f = *context.fingerprint;
    f.Add(&sprite);
    f.Add(destination);
    f.Add(tint);
    f.Add(alpha);
    f.Add(options.flipX);
    f.Add(options.flipY);
    f.Add(options.angle);
    f.Add(options.center);
    f.Add(options.silhouette);
    f.Drawn(TurnedBounds(Upright(destination), options.angle, options.center));
    if (f.textures) {
      const Rect upright = Upright(destination);
      const int w = std::clamp(static_cast<int>(std::lround(upright.w * context.pixelScale)), 1, kMaxRasterSide);
      const int h = std::clamp(static_cast<int>(std::lround(upright.h * context.pixelScale)), 1, kMaxRasterSide);
      if (!ReadyOrAsked(f.textures, sprite, w, h, options.silhouette)) ++f.picturesMissing;
    }
    return;
  }
  // A negative size mirrors the picture.
  bool flipX = options.flipX, flipY = options.flipY;
  if (destination.w < 0) {
    destination.x += destination.w;
    destination.w = -destination.w;
    flipX = !flipX;
  }
  if (destination.h < 0) {
    destination.y += destination.h;
    destination.h = -destination.h;
    flipY = !flipY;
  }
  const int width = std::clamp(static_cast<int>(std::lround(destination.w * context.pixelScale)), 1, kMaxRasterSide);
  const int height = std::clamp(static_cast<int>(std::lround(destination.h * context.pixelScale)), 1, kMaxRasterSide);
  SDL_Texture* texture = TextureFor(context.sdl, sprite, width, height, options.silhouette, context.standIns);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(alpha));
  const SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
  const SDL_FPoint center{options.center.x * destination.w, options.center.y * destination.h};
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(context.sdl, texture, nullptr, &dst, options.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

// Call it while the renderer still exists, since SDL destroys a renderer's textures along with it.
void ReleaseSpriteTextures(SDL_Renderer* renderer) {
  auto& caches = Caches();
  auto it = caches.find(renderer);
  if (it == caches.end()) return;
  it->second.worker.reset();  // stops the thread first: it may be adding pictures
  for (auto& [key, entry] : it->second.textures) SDL_DestroyTexture(entry.texture);
  caches.erase(it);
}

int CachedSpriteTextureCount(SDL_Renderer* renderer) {
  auto it = Caches().find(renderer);
  return it == Caches().end() ? 0 : static_cast<int>(it->second.textures.size());
}

std::uint64_t CachedSpriteTextureBytes(SDL_Renderer* renderer) {
  auto it = Caches().find(renderer);
  return it == Caches().end() ? 0 : it->second.bytes;
}

}  // namespace engine
