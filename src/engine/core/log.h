#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Name of a level as the Driver writes it: "info", "warning", "error".
const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The game's one log. Lines go to standard error (unless quiet) and to every
// capture that is open, so tests and the Driver can read what was logged.
// Any thread may write (the rasterizer's worker does); each line is whole,
// and every capture gets the lines in one order.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Stops echoing to standard error below the given level (tests keep it quiet).
  static void SetEchoLevel(LogLevel minimum);
  static void SetEcho(bool on);
};

// Collects every line logged while it lives. Captures nest. Its readers may
// run while another thread logs: each answers from the lines of one moment.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy of what was collected so far.
  std::vector<LogLine> Lines() const;
  // Hands over what was collected and starts afresh.
  std::vector<LogLine> Take();
  void Clear();
  // Number of lines of the level whose text contains the fragment.
  int Count(LogLevel level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
