#include "engine/app/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/assets/raster_cache.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite_sets.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/save/record_table.h"
#include "engine/save/sqlite_database.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/glyph_texture_cache.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/web_page.h"
#endif

namespace engine {

namespace {
Engine* current = nullptr;

// The "assets" folder beside the executable (a build), else the installed
// one, share/tumo-town/assets beside its bin/.
std::string DefaultAssetsDir() {
  char* base = SDL_GetBasePath();
  const std::string folder = base ? base : "";
  SDL_free(base);
  std::error_code ec;
  const std::filesystem::path installed = std::filesystem::path(folder) / ".." / "share" / "tumo-town" / "assets";
  if (!folder.empty() && !std::filesystem::is_directory(folder + "assets", ec) &&
      std::filesystem::is_directory(installed, ec))
    return std::filesystem::weakly_canonical(installed, ec).string();
  return folder.empty() ? "assets" : folder + "assets";
}
}  // namespace

Engine* Engine::Current() { return current; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), links_(options_.backend == Backend::Window) {
  current = this;
  sequencer_.MakeCurrent();
  world_ = std::make_unique<Node>("World");
  world_->MakeRoot();
  screen_ = std::make_unique<Node>("Screen");
  screen_->MakeRoot();

  if (options_.settableClock)
    clock_ = std::make_unique<SettableClock>(options_.clockStart, options_.zonedClock);
  else
    clock_ = std::make_unique<RealClock>();
  if (options_.seeded) random_.Seed(options_.seed);
  locale_ = options_.localeOverride.empty() ? Locale::FromEnvironment() : Locale::FromIdentifier(options_.localeOverride);

  if (options_.assetsDir.empty()) options_.assetsDir = DefaultAssetsDir();
  resources_ = std::make_unique<Resources>(options_.assetsDir);
  sprites_ = std::make_unique<SpriteSets>(options_.assetsDir);

  // The save file's one connection: the save records, the purchase receipts and
  // the analytics log keep their tables there. A save kept in memory (tests)
  // keeps its records in a memory record table and the two tables in memory.
  std::string error;
  database_ = SqliteDatabase::Open(options_.savePath.empty() ? ":memory:" : options_.savePath,
                                   SqliteDatabase::Access::ReadWrite, error);
  if (!database_) Log::Error("Save records " + options_.savePath + ": could not open the file: " + error);
  if (database_ && !options_.savePath.empty()) records_ = OpenSqliteRecordTable(*database_);
  if (!records_) records_ = MakeMemoryRecordTable();

  tweens_ = std::make_unique<TweenManager>();
  events_ = std::make_unique<EventSystem>(*screen_, *world_, camera_);

  const bool windowed = options_.backend == Backend::Window;
  Uint32 flags = SDL_INIT_EVENTS;
  if (windowed) flags |= SDL_INIT_VIDEO | SDL_INIT_AUDIO;
  if (SDL_Init(flags) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
  } else {
    sdlStarted_ = true;
  }
  if (windowed && sdlStarted_) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = SDL_CreateWindow(options_.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) Log::Error(std::string("The window could not open: ") + SDL_GetError());
  }
  if (window_ || options_.backend == Backend::Offscreen) {
    // Only a renderer rasterizes: a headless game never decodes a picture.
    const std::string& dir = options_.rasterCacheDir;
    rasters_ = std::make_unique<RasterCache>(dir == "none" ? std::string() : dir.empty() ? RasterCache::DefaultFolder(options_.saveFolder) : dir,
                                             options_.rasterCacheBytes);
    UseRasterCache(rasters_.get());
  }
  if (window_) renderer_ = MakeWindowRenderer(window_);
  else if (options_.backend == Backend::Offscreen) renderer_ = MakeOffscreenRenderer();
  if (renderer_) {
    // Sized to the output: a small window keeps as many screens of pictures in fewer bytes.
    const double scale = std::min(1.f, renderer_->OutputScale());
    SpriteTextureBudget budget;
    budget.bytes = static_cast<std::uint64_t>(static_cast<double>(options_.textureBudgetBytes) * scale * scale);
    renderer_->SetTextureBudget(budget);
  }
  WarmSpriteCache();
  if (options_.makeAudio) audio_ = options_.makeAudio(*resources_);
  else audio_ = windowed ? MakeMixerAudio(*resources_) : MakeSilentAudio(*resources_);
#ifdef __EMSCRIPTEN__
  UseNotifier(window_ ? MakeWebNotifier() : MakeSilentNotifier());
#else
  UseNotifier(window_ ? MakeDesktopNotifier(options_.windowTitle, options_.desktopEntry) : MakeSilentNotifier());
#endif
}

void Engine::UseNotifier(std::unique_ptr<Notifier> notifier) {
  notifier_ = std::move(notifier);
  notifier_->OnActivated.Connect([this] { BringToFront(); });
}

Engine::~Engine() {
  // The end of the game: sequences first (their locals may point into the trees).
  sequencer_.StopAll();
  Node::FlushDestroyed();
  screen_.reset();
  world_.reset();
  Node::FlushDestroyed();
  GlyphTextureCache::ReleaseAll();  // glyph textures belong to the renderer
  renderer_.reset();
  if (CurrentRasterCache() == rasters_.get()) UseRasterCache(nullptr);
  rasters_.reset();
  audio_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
  if (current == this) current = nullptr;
}

void Engine::AddFrameStep(std::function<void()> step) { frameSteps_.push_back(std::move(step)); }

void Engine::Step(float deltaSeconds) {
  const auto logicStart = std::chrono::steady_clock::now();
  current = this;
  sequencer_.MakeCurrent();
  ++frame_;
  deltaTime_ = deltaSeconds;
  time_ += deltaSeconds;
  clock_->Advance(deltaSeconds);
  sequencer_.BeginFrame(frame_);

  // 1. Input: the window's events (also while the Driver steps the frames), then the frame's pointer.
  if (window_) PollWindowEvents();
  notifier_->Poll();
  input_.BeginFrame();
  events_->Process(input_.Pointer(), *screen_, *world_, camera_);
  // 2. Services in their fixed order, then the active nodes.
  for (std::size_t i = 0; i < frameSteps_.size(); ++i) frameSteps_[i]();
  UpdateTree(*world_, scratch_);
  UpdateTree(*screen_, scratch_);
  // 3. Sequences whose wait is over.
  sequencer_.Tick(deltaSeconds);
  // 4. Tweens, then the late updates.
  tweens_->Update(deltaSeconds);
  LateUpdateTree(*world_, scratch_);
  LateUpdateTree(*screen_, scratch_);
  Node::FlushDestroyed();
  const double logic = std::chrono::duration<double>(std::chrono::steady_clock::now() - logicStart).count();
  ++logicTimes_.frames;
  logicTimes_.totalSeconds += logic;
  logicTimes_.slowestSeconds = std::max(logicTimes_.slowestSeconds, logic);
  // 5. Render.
  if (renderer_) renderer_->Render(*world_, camera_, *screen_);
}

void Engine::Pause() {
  if (paused_) return;
  paused_ = true;
  OnApplicationPause.Raise();
}

void Engine::Resume() {
  if (!paused_) return;
  paused_ = false;
  OnApplicationResume.Raise();
}

void Engine::Quit() {
  if (quitRaised_) return;
  quitRaised_ = true;
  OnApplicationQuit.Raise();
}

bool Engine::Screenshot(const std::string& path, int& width, int& height, const FrameArea& area) {
  if (!renderer_ || !area.InsideFrame()) return false;
  return renderer_->SavePng(*world_, camera_, *screen_, path, area, width, height);
}

namespace {
// Every sprite of a set, added to `out`.
void AddSpritesOf(SpriteSet& set, std::vector<SpritePtr>& out) {
  for (const std::string& name : set.Names())
    if (SpritePtr sprite = set.Get(name)) out.push_back(std::move(sprite));
}
}  // namespace

void Engine::PrepareSpriteSet(std::string_view set) {
  if (!renderer_) return;
  std::vector<SpritePtr> all;
  AddSpritesOf(sprites_->Set(set), all);
  renderer_->PrepareSprites(all);
}

void Engine::WarmSpriteCache() {
  if (!renderer_ || !window_) return;
  std::error_code ec;
  std::vector<SpritePtr> all;
  for (const auto& folder : std::filesystem::directory_iterator(sprites_->Folder(), ec)) {
    if (folder.is_directory(ec)) AddSpritesOf(sprites_->Set(folder.path().filename().string()), all);
  }
  renderer_->PrepareSprites(all, /*diskOnly=*/true);
}

namespace {
// Maps a window position (SDL's window coordinates, as mouse events give
// them) to reference pixels, through the letterboxed 1080 x 1920 view. The
// window renderer keeps SDL's logical size out of force between frames, so
// SDL leaves event positions as the window gives them and this is the one
// place that maps them; a position in a bar maps outside the reference frame.
Vec2 WindowToReference(SDL_Window* window, float wx, float wy) {
  int w = 1, h = 1;
  SDL_GetWindowSize(window, &w, &h);
  const float scale = std::min(w / Camera::kReferenceWidth, h / Camera::kReferenceHeight);
  const float offsetX = (w - Camera::kReferenceWidth * scale) / 2;
  const float offsetY = (h - Camera::kReferenceHeight * scale) / 2;
  return {(wx - offsetX) / scale, (wy - offsetY) / scale};
}
}  // namespace

void Engine::PollWindowEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: RequestQuit(); break;
      case SDL_APP_WILLENTERBACKGROUND: Pause(); break;
      case SDL_APP_DIDENTERFOREGROUND: Resume(); break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window.event); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input_.Press(WindowToReference(window_, e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input_.Release(WindowToReference(window_, e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL:
        input_.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
        break;
      case SDL_TEXTINPUT: OnTextInput.Raise(std::string(e.text.text)); break;
      case SDL_KEYDOWN: OnKeyDown.Raise(static_cast<int>(e.key.keysym.sym)); break;
      case SDL_KEYUP: OnKeyUp.Raise(static_cast<int>(e.key.keysym.sym)); break;
      case SDL_MOUSEMOTION: input_.Move(WindowToReference(window_, e.motion.x, e.motion.y)); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // Only the first finger drives the pointer. Finger positions are 0..1 of the window.
        if (SDL_GetNumTouchFingers(e.tfinger.touchId) > 1 && e.type != SDL_FINGERUP) break;
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        const Vec2 p = WindowToReference(window_, e.tfinger.x * w, e.tfinger.y * h);
        if (e.type == SDL_FINGERDOWN) input_.Press(p);
        else if (e.type == SDL_FINGERUP) input_.Release(p);
        else input_.Move(p);
        break;
      }
      default: break;
    }
  }
}

void Engine::OnWindowEvent(std::uint8_t event) {
  if (event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_FOCUS_LOST) Pause();
  if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_FOCUS_GAINED) Resume();
  if (event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN) SetWindowShown(false);
  if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_MAXIMIZED)
    SetWindowShown(true);
  if (renderer_ && (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED))
    renderer_->Invalidate();
}

void Engine::BringToFront() {
  if (!window_) return;
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

int Engine::Run() {
  if (!window_) {
    Log::Error("There is no window to run");
    return 1;
  }
  lastFrameCounter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser calls each frame as it paints; this does not return.
  emscripten_set_main_loop_arg([](void* engine) { static_cast<Engine*>(engine)->BrowserFrame(); }, this, 0, 1);
#endif
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quitRequested_) {
    const Uint64 start = SDL_GetPerformanceCounter();
    WindowFrame();
    if (quitRequested_) break;
    const double spent = (SDL_GetPerformanceCounter() - start) / frequency;
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  Quit();
  return 0;
}

void Engine::WindowFrame() {
  const Uint64 now = SDL_GetPerformanceCounter();
  // Long stalls (a dragged window, a page in the background) count as at most a tenth of a second.
  const float dt = static_cast<float>(std::min(0.1, (now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency())));
  lastFrameCounter_ = now;
  Step(dt);  // polls the window's events first
}

#ifdef __EMSCRIPTEN__
void Engine::BrowserFrame() {
  WindowFrame();
  WebPage::AfterFrame();
  if (!quitRequested_) return;
  emscripten_cancel_main_loop();
  Quit();
  WebPage::Ended();
}
#endif

}  // namespace engine
