#pragma once

#include <cstdint>
#include <string>

namespace tumo {

// One fault in the authored content, with the file and line it comes from.
// A fatal fault is one the game cannot run with (a repeated id, unbalanced
// brackets, a cell that does not parse into its type).
struct ContentFault {
  std::string file;
  std::int32_t line = 0;
  bool fatal = false;
  std::string message;

  // "tables/events.csv:12: error: CSV Line(12): Invalid float string."
  std::string Text() const {
    return file + ":" + std::to_string(line) + ": " + (fatal ? "error: " : "warning: ") + message;
  }
};

}  // namespace tumo
