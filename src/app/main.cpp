#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "game/game.h"
#include "engine/app/driver.h"
#include "engine/core/log.h"
#include "services/analytics_local_service.h"
#include "reliability/crash_trial_switches.h"

int main(int argc, char** argv) {
  engine::EngineOptions options;
  options.windowTitle = "Tumo Town";
  options.saveFolder = "tumo-town";
  options.desktopEntry = "tumo-town";
  tumo::CommandLine line = tumo::ParseCommandLine(argc, argv, options);
  if (!line.ok) {
    std::fprintf(stderr, "%s\n%s", line.error.c_str(), tumo::Usage());
    return 2;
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
  tumo::CrashTrialSwitches::InstallFromEnvironment();
  // A script's first "log" also reports what the game logged while starting.
  std::unique_ptr<engine::LogCapture> startLines;
  if (!line.script.empty()) startLines = std::make_unique<engine::LogCapture>();
  tumo::Game game(line.engine, line.services);
  engine::Engine& engine = game.Engine();
  game.Start();

  if (line.script.empty()) return engine.Run();

  engine::Driver driver(engine, std::move(startLines));
  game.AddDriverCommands(driver);
  if (line.script == "-") return driver.Run(std::cin, std::cout);
  std::ifstream file(line.script);
  if (!file) {
    std::fprintf(stderr, "cannot read the script %s\n", line.script.c_str());
    return 2;
  }
  return driver.Run(file, std::cout);
}
