#pragma once

#include <string>

#include "engine/app/engine.h"

namespace tumo {

// What the command line asked for.
struct CommandLine {
  engine::EngineOptions engine;
  std::string script;  // "-" for standard input; empty: play in the window
  bool ok = true;
  std::string error;
};

// Reads: --headless, --offscreen, --save PATH, --assets DIR, --seed N,
// --locale ID, --clock YYYY-MM-DDTHH:MM:SS, --script FILE|-.
CommandLine ParseCommandLine(int argc, char** argv);

// The usage text printed for a bad command line.
const char* Usage();

}  // namespace tumo
