/*
 * Checks that lines logged from several threads at once arrive whole, in order and without gaps.
 * Writer threads number their lines and raise a shared counter when done; the main thread reads or
 * makes captures until the counter says they are finished, then joins them and checks the final
 * contents.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

namespace {

// Keeps the log off the terminal for the life of a test.
struct QuietLog {
  QuietLog() { Log::SetEcho(false); }
  ~QuietLog() { Log::SetEcho(true); }
};

constexpr int kThreads = 4;
constexpr int kLinesEach = 2000;

// Writes "w<writer> <n>" for n = 0, 1, ... from its own thread.
void WriteLines(int writer, std::atomic<int>& finished) {
  for (int n = 0; n < kLinesEach; ++n) Log::Info("w" + std::to_string(writer) + " " + std::to_string(n));
  ++finished;
}

}  // namespace

TEST(Log, LinesFromSeveralThreadsAllArriveWholeAndInTheirWritersOrder) {
  QuietLog quiet;
  LogCapture capture;
  std::atomic<int> finished = 0;
  std::vector<std::thread> writers;
  for (int w = 0; w < kThreads; ++w) writers.emplace_back(WriteLines, w, std::ref(finished));
  // The main thread reads while they write, as the Driver does each frame.
  while (finished < kThreads) {
    // Lines is read before Count: writers can only add in between, so the later number may be
    // larger but never smaller.
    const std::size_t seen = capture.Lines().size();
    EXPECT_GE(capture.Count(LogLevel::Info, "w"), static_cast<int>(seen));
  }
  for (std::thread& t : writers) t.join();

  const std::vector<LogLine> lines = capture.Take();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
  // Writers may interleave in any way, so each has its own next number, running from 0 to 1999.
  std::vector<int> next(kThreads, 0);
  for (const LogLine& line : lines) {
    ASSERT_EQ(line.text[0], 'w') << line.text;
    const int writer = std::stoi(line.text.substr(1));
    ASSERT_TRUE(writer >= 0 && writer < kThreads) << line.text;
    EXPECT_EQ(line.text, "w" + std::to_string(writer) + " " + std::to_string(next[writer])) << line.text;
    ++next[writer];
  }
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, CapturesMadeAndDroppedOnOneThreadMissNothingAnotherWritesMeanwhile) {
  QuietLog quiet;
  LogCapture outer;
  std::atomic<int> finished = 0;
  std::thread writer(WriteLines, 0, std::ref(finished));
  int made = 0;
  // Testing made as well gives at least one inner capture even if the writer finishes first.
  while (finished == 0 || made == 0) {
    LogCapture inner;
    ++made;
  }
  writer.join();
  EXPECT_EQ(outer.Count(LogLevel::Info, "w0 "), kLinesEach);
}
