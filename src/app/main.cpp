/*
 * Runs the program from its arguments to its exit code. The parsed command line picks one path: a
 * usage message, a job on the save that ends without building the game, or the game itself, driven
 * by the engine's own loop, a web page or a script. Exit code 2 stands for a bad command line or
 * an unreadable script and 1 for a failed save job; once the game runs, the engine or driver gives
 * the code.
 */
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "game/game.h"
#include "engine/app/driver.h"
#include "engine/core/log.h"
#include "persistence/save_transfer.h"
#include "services/analytics_local_service.h"
#include "reliability/crash_trial_switches.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/save_mirror.h"
#include "engine/web/web_page.h"
#endif

int main(int argc, char** argv) {
  engine::EngineOptions options;
  options.windowTitle = "Tumo Town";
  options.saveFolder = "tumo-town";
  options.desktopEntry = "tumo-town";
  tumo::CommandLine line = tumo::ParseCommandLine(argc, argv, options);
  // Tested before showHelp because a line with --help and a later bad argument has both set, and
  // the error wins.
  if (!line.ok) {
    std::fprintf(stderr, "%s\n%s", line.error.c_str(), tumo::Usage());
    return 2;
  }
  if (line.showHelp) {
    std::fputs(tumo::Usage(), stdout);
    return 0;
  }
  if (line.printAnalytics) {
    std::string error;
    const auto rows = tumo::LocalAnalyticsService::ReadRows(line.engine.savePath, error);
    if (!rows) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    for (const tumo::AnalyticsRow& row : *rows) std::cout << row.ToJson().dump() << '\n';
    return 0;
  }
  if (!line.exportFile.empty() || !line.importFile.empty()) {
    // The parser refuses both names together, so an empty exportFile here means an import.
    const tumo::SaveTransfer::Result result =
        line.exportFile.empty() ? tumo::SaveTransfer::Import(line.importFile, line.engine.savePath)
                                : tumo::SaveTransfer::Export(line.engine.savePath, line.exportFile);
    std::fprintf(result.ok ? stdout : stderr, "%s\n", result.message.c_str());
    return result.ok ? 0 : 1;
  }
  tumo::CrashTrialSwitches::InstallFromEnvironment();
#ifdef __EMSCRIPTEN__
  // In a browser the save folder lives in memory, mirrored in IndexedDB after each commit;
  // pictures are rasterized again each visit rather than kept in that memory.
  engine::SaveMirror::Install();
  line.engine.rasterCacheDir = "none";
#endif
  // A script's first "log" also reports what the game logged while starting.
  std::unique_ptr<engine::LogCapture> startLines;
  // Must exist before the game is constructed, or lines logged by its constructor and by Start
  // would be missed.
  if (!line.script.empty()) startLines = std::make_unique<engine::LogCapture>();
  tumo::Game game(line.engine, line.services);
  engine::Engine& engine = game.Engine();
  game.Start();

#ifdef __EMSCRIPTEN__
  // The web build returns here, so the branches below serve the other builds.
  return engine::WebPage::Run(engine, [&game](engine::Driver& driver) { game.AddDriverCommands(driver); });
#endif
  if (line.script.empty()) return engine.Run();

  engine::Driver driver(engine, std::move(startLines));
  game.AddDriverCommands(driver);
  if (line.script == "-") return driver.Run(std::cin, std::cout);
  // Opened only once the game has started, so a wrong path is reported after start-up.
  std::ifstream file(line.script);
  if (!file) {
    std::fprintf(stderr, "cannot read the script %s\n", line.script.c_str());
    return 2;
  }
  return driver.Run(file, std::cout);
}
