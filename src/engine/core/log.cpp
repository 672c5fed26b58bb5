/*
 * Sends log lines to standard error and to the open captures. Info, Warning and Error all pass
 * through Write, which filters only the echo, so a capture also receives lines too low to be
 * printed. Captures enter a shared list when built and leave it when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
std::vector<LogCapture*>& Captures() {
  // Built on first use, so a capture made during static initialization finds the list ready.
  static std::vector<LogCapture*> captures;
  return captures;
}
bool echo = true;
LogLevel echoLevel = LogLevel::Info;
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (echo && level >= echoLevel) {
    // A string_view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
}

void Log::SetEchoLevel(LogLevel minimum) { echoLevel = minimum; }
void Log::SetEcho(bool on) { echo = on; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removes by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<LogLine> LogCapture::Take() {
  std::vector<LogLine> taken;
  taken.swap(lines_);
  return taken;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    // An empty fragment is found at position 0, so Count's default counts every line of the level.
    return line.level == level && line.text.find(fragment) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
