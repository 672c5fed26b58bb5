/*
 * Writes each log line to standard error and to every open capture, all under one mutex. Captures
 * join a shared list when constructed and leave it when destroyed; Write copies the line into each
 * one's own list, and the readers take the same mutex to look at it. The mutex is not recursive,
 * so code that holds it must not log or call a capture's methods.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Guards the list of captures, their lines and the echo settings: the
// rasterizer's worker logs while the main thread reads a capture.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<LogCapture*>& Captures() {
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
  std::lock_guard lock(LogMutex());
  // The comparison relies on LogLevel running from Info up to Error. These settings affect
  // standard error alone; the captures get the line regardless.
  if (echo && level >= echoLevel) {
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  for (LogCapture* capture : Captures()) capture->lines_.push_back({level, std::string(text)});
}

void Log::SetEchoLevel(LogLevel minimum) {
  std::lock_guard lock(LogMutex());
  echoLevel = minimum;
}

void Log::SetEcho(bool on) {
  std::lock_guard lock(LogMutex());
  echo = on;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  // Waits for a Write in progress, which may still be appending to this capture's lines.
  std::lock_guard lock(LogMutex());
  auto& captures = Captures();
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  return lines_;
}

std::vector<LogLine> LogCapture::Take() {
  std::lock_guard lock(LogMutex());
  std::vector<LogLine> taken;
  taken.swap(lines_);
  return taken;
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  lines_.clear();
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(LogMutex());
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    // An empty fragment is found in every text, so Count with its default counts all lines of the
    // level.
    return line.level == level && line.text.find(fragment) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
