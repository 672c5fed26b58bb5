#include "engine/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/web/save_mirror.h"

namespace engine {

namespace {
Engine* pageEngine = nullptr;
Driver* pageDriver = nullptr;
bool textWanted = false;
bool firstFrame = true;
bool ended = false;  // the game ended, and the page is loading again
}  // namespace

int WebPage::Run(Engine& engine, const std::function<void(Driver&)>& addCommands) {
  pageEngine = &engine;
  // The loop below never returns, so this frame's locals live as long as the page.
  std::unique_ptr<Driver> driver;
  if (DriverAsked()) {
    driver = std::make_unique<Driver>(engine);
    addCommands(*driver);
    pageDriver = driver.get();
    Log::Info("The Driver answers through window.tumoDriver");
  }
  EM_ASM({ if (Module.tumoStarted) Module.tumoStarted(); });
  return engine.Run();
}

bool WebPage::DriverAsked() {
  return EM_ASM_INT({ return new URLSearchParams(location.search).get("driver") === "1" ? 1 : 0; }) == 1;
}

void WebPage::AfterFrame() {
  // The first frame drawn: from here the game answers touches (the benchmark reads the mark).
  if (firstFrame) EM_ASM({ performance.mark("tumo-first-frame"); });
  firstFrame = false;
  SaveMirror::FlushIfChanged();
  // A phone shows its keyboard only for a field of the page: the page keeps
  // one out of sight and focuses it while a text field of the game listens.
  const bool wanted = SDL_IsTextInputActive() == SDL_TRUE;
  if (wanted == textWanted) return;
  textWanted = wanted;
  EM_ASM({ if (Module.tumoTextWanted) Module.tumoTextWanted($0 !== 0); }, wanted ? 1 : 0);
}

void WebPage::Ended() {
  ended = true;
  SaveMirror::Flush();
  EM_ASM({ Module.tumoEnded(); });
}

}  // namespace engine

// What the page's script calls.
extern "C" {

// The page went into the background (another tab, the phone's home screen,
// the tab closing): pause like a minimised window and copy the save out now.
// The browser gives a hidden page no animation frames: a frame a second from
// a timer keeps the waits going, and tells the player when one ends.
EMSCRIPTEN_KEEPALIVE void tumo_page_hidden() {
  if (!engine::pageEngine || engine::ended) return;
  engine::pageEngine->SetWindowShown(false);
  engine::pageEngine->Pause();
  engine::SaveMirror::Flush();
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000);
}

EMSCRIPTEN_KEEPALIVE void tumo_page_shown() {
  if (!engine::pageEngine || engine::ended) return;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  engine::pageEngine->SetWindowShown(true);
  engine::pageEngine->Resume();
}

// Text the phone's keyboard typed into the page's field.
EMSCRIPTEN_KEEPALIVE void tumo_page_text(const char* text) {
  if (engine::pageEngine && text && *text) engine::pageEngine->OnTextInput.Raise(std::string(text));
}

// One line of the Driver's protocol and its answer (empty for a blank line).
EMSCRIPTEN_KEEPALIVE const char* tumo_driver_line(const char* line) {
  static std::string answerText;
  answerText.clear();
  if (!engine::pageDriver) return R"({"ok":false,"error":"the Driver is not on: open the page with ?driver=1"})";
  nlohmann::json answer;
  if (engine::pageDriver->Execute(line ? line : "", answer)) answerText = answer.dump();
  return answerText.c_str();
}
}
