#pragma once

#include <string>

#include "engine/app/engine.h"
#include "services/service_options.h"

namespace tumo {

// What the command line asked for.
struct CommandLine {
  engine::EngineOptions engine;
  std::string script;  // "-" for standard input; empty: play in the window
  ServiceOptions services;
  // --analytics: print the save's analytics reports as JSON lines instead of playing.
  bool printAnalytics = false;
  // --export FILE / --import FILE: write the save to an export file, or
  // replace it by one, instead of playing.
  std::string exportFile;
  std::string importFile;
  // --help or -h: print the usage and stop.
  bool showHelp = false;
  bool ok = true;
  std::string error;
};

// Reads: --headless, --offscreen, --save PATH, --assets DIR, --seed N,
// --locale ID, --clock YYYY-MM-DDTHH:MM:SS, --script FILE|-, --ads offline,
// --store online|offline, --analytics, --export FILE, --import FILE, --help, over
// the game's own options (its window title and save folder).
CommandLine ParseCommandLine(int argc, char** argv, const engine::EngineOptions& game);

// The usage text printed for --help and for a bad command line.
const char* Usage();

}  // namespace tumo
