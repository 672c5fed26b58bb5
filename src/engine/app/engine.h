#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/input.h"
#include "engine/app/link_opener.h"
#include "engine/app/notifier.h"
#include "engine/core/device_clock.h"
#include "engine/core/locale.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/task/sequencer.h"
#include "engine/ui/readability.h"

struct SDL_Window;

namespace engine {

class EventSystem;
class TweenManager;
class AudioDevice;
class Resources;
class SpriteSets;
class RecordTable;
class SqliteDatabase;
class RasterCache;

enum class Backend { Window, Headless, Offscreen };

struct EngineOptions {
  Backend backend = Backend::Headless;
  std::string assetsDir;            // empty: the "assets" folder beside the executable
  std::string savePath;             // empty: in-memory record table (tests); the game passes the real path
  std::uint64_t seed = 0;
  bool seeded = false;              // false: a random seed
  bool settableClock = true;        // the Driver and tests; the game uses the real clock
  std::int64_t clockStart = 1767254400;  // local time of the settable clock at start
  bool zonedClock = false;          // the settable clock reads local time through the time zone (the binary)
  std::string localeOverride;       // --locale
  int windowWidth = 450;
  int windowHeight = 800;
  std::string windowTitle;          // the window's title
  std::string saveFolder;           // the game's folder in the user's data folder (DefaultSavePath)
  std::string desktopEntry;         // the name of the game's desktop file, for the system's notifications
  // Where rasterized sprites are kept between runs: empty for the user's cache
  // folder ($XDG_CACHE_HOME/tumo-town), "none" for memory only.
  std::string rasterCacheDir;
  std::uint64_t rasterCacheBytes = 256ull << 20;
  // Sprite textures beyond this are released, least recently drawn first
  // (for a 1080 x 1920 output; a smaller window's budget is as many screens of its own pixels).
  std::uint64_t textureBudgetBytes = 24ull << 20;
  // Makes the sound output (tests); unset, a window plays through SDL_mixer and the others silently.
  std::function<std::unique_ptr<AudioDevice>(Resources&)> makeAudio;
};

// The platform layer's frame loop and the services every object reaches:
// sequences, the two trees (world and screen), input, clock, random numbers,
// the save records, resources, audio, tweens and the renderer.
//
// One frame: poll input; the event system dispatches the pointer; the
// registered per-frame services run in order, then the active nodes' Update;
// the sequences whose wait is over resume; tweens; late updates; deferred
// destruction; render and present.
class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (the last one made and not yet gone).
  static Engine* Current();

  const EngineOptions& Options() const { return options_; }
  Sequencer& Sequences() { return sequencer_; }
  Node& World() { return *world_; }   // world space: sprites under the camera
  Node& Screen() { return *screen_; } // screen space: the canvas, reference pixels
  Camera& MainCamera() { return camera_; }
  Input& GetInput() { return input_; }
  const PointerState& Pointer() const { return input_.Pointer(); }
  DeviceClock& Clock() { return *clock_; }
  // The settable clock, or null with the real one.
  SettableClock* TestClock() { return dynamic_cast<SettableClock*>(clock_.get()); }
  Random& Rng() { return random_; }
  const Locale& DeviceLocale() const { return locale_; }
  RecordTable& Records() { return *records_; }
  // The one connection to the save file (in memory when the save is), which
  // every table of the save goes through; null when the file cannot be opened.
  SqliteDatabase* SaveDatabase() { return database_.get(); }
  Resources& Assets() { return *resources_; }
  SpriteSets& Sprites() { return *sprites_; }  // the sprite sets of the asset folder
  AudioDevice& Audio() { return *audio_; }
  TweenManager& Tweens() { return *tweens_; }
  EventSystem& Events() { return *events_; }
  LinkOpener& Links() { return links_; }  // the browser; headless, a record of the links asked for
  // The text size and contrast the labels and outlines are drawn with; the game sets it.
  engine::Readability& Readability() { return readability_; }
  // The system's notifications: the desktop's (or the browser page's) with a
  // window, else silent. A tap on one brings the window to the front.
  Notifier& Notifications() { return *notifier_; }
  // Puts another in the place of the notifier the engine made (tests).
  void UseNotifier(std::unique_ptr<Notifier> notifier);
  Renderer* GetRenderer() { return renderer_.get(); }  // null when headless
  SDL_Window* Window() { return window_; }              // null unless the backend is Window
  // Rasterizes a sprite set's pictures ahead of a scene showing them (on a
  // worker; nothing when headless).
  void PrepareSpriteSet(std::string_view set);
  // Fills the disk cache with every sprite set's pictures at the window's
  // scale, behind all other work of the worker, so a first visit reads them
  // from disk (a window only; once per install and window size).
  void WarmSpriteCache();

  // Adds a per-frame service step; steps run in the order they were added.
  void AddFrameStep(std::function<void()> step);

  // Runs one frame of `deltaSeconds`; with a window, its events are polled first.
  void Step(float deltaSeconds);
  // The window's loop at 60 frames a second, until quit. Returns the exit
  // status. In a browser the page calls each frame instead, and it does not return.
  int Run();
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Wall time of the frames' logic (input to the late updates, drawing left
  // out) since the start or the last reset: a benchmark's measure of a run.
  struct LogicTimes {
    std::uint64_t frames = 0;
    double totalSeconds = 0;
    double slowestSeconds = 0;
  };
  const LogicTimes& FrameLogicTimes() const { return logicTimes_; }
  void ResetFrameLogicTimes() { logicTimes_ = {}; }

  float DeltaTime() const { return deltaTime_; }
  double Time() const { return time_; }            // seconds of frame time since start
  std::uint64_t FrameCount() const { return frame_; }

  // Application life cycle, as the platform reports it.
  Signal<> OnApplicationPause;
  Signal<> OnApplicationResume;
  Signal<> OnApplicationQuit;
  // Keyboard input from the window: typed text (UTF-8, from the platform's
  // input method, so Chinese arrives composed) and key presses (SDL key
  // codes) and their releases. The Driver and tests type by raising these
  // themselves.
  Signal<const std::string&> OnTextInput;
  Signal<int> OnKeyDown;
  Signal<int> OnKeyUp;

  // Whether the player can see the game: false while the window is
  // minimised or hidden. The window's events set it; a run without a window
  // is seen unless a test says otherwise.
  bool WindowShown() const { return windowShown_; }
  void SetWindowShown(bool shown) { windowShown_ = shown; }

  void Pause();
  void Resume();
  // Raises OnApplicationQuit once.
  void Quit();
  bool Paused() const { return paused_; }

  // Writes the last rendered frame, or an area of it, as a PNG; false when
  // nothing renders or the area is not inside the frame.
  bool Screenshot(const std::string& path, int& width, int& height, const FrameArea& area = {});

 private:
  void PollWindowEvents();
  // One frame of the window's loop, of the time since the last.
  void WindowFrame();
#ifdef __EMSCRIPTEN__
  void BrowserFrame();
#endif
  void OnWindowEvent(std::uint8_t event);
  // Restores a minimised window and puts it in front of the others.
  void BringToFront();

  EngineOptions options_;
  Sequencer sequencer_;
  std::unique_ptr<Node> world_;
  std::unique_ptr<Node> screen_;
  Camera camera_;
  Input input_;
  std::unique_ptr<DeviceClock> clock_;
  Random random_;
  Locale locale_;
  std::unique_ptr<SqliteDatabase> database_;  // before the store, which borrows it
  std::unique_ptr<RecordTable> records_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SpriteSets> sprites_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<EventSystem> events_;
  LinkOpener links_;
  engine::Readability readability_;
  std::unique_ptr<Notifier> notifier_;
  std::unique_ptr<RasterCache> rasters_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::function<void()>> frameSteps_;
  std::vector<Node*> scratch_;
  SDL_Window* window_ = nullptr;
  LogicTimes logicTimes_;
  float deltaTime_ = 0;
  double time_ = 0;
  std::uint64_t lastFrameCounter_ = 0;  // SDL's performance counter at the last window frame
  std::uint64_t frame_ = 0;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool windowShown_ = true;
  bool quitRaised_ = false;
  bool sdlStarted_ = false;
};

}  // namespace engine
