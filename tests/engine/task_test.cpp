/*
 * Checks the coroutine type Task and the Sequencer that resumes it. A task runs inside its caller
 * up to its first wait; after that, each simulated frame calls BeginFrame and then Tick, which
 * resumes the waits that are due. The tests follow tasks through waiting, nesting, stopping,
 * faults and shutdown, mostly by looking at the strings or counters their bodies leave behind.
 * Those bodies hold references to the test's locals, so the locals must outlive any resumption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/task/sequencer.h"

using namespace engine;

namespace {

// Drives a sequencer as the engine's frame loop would.
struct Frames {
  Sequencer sequencer;
  std::uint64_t frame = 0;
  // Waits look for the current sequencer, so a Frames must exist before a test starts a task that
  // waits.
  Frames() { sequencer.MakeCurrent(); }
  void Run(int n = 1, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) {
      // The number rises before use, so the first frame is 1, and no two frames share a number.
      sequencer.BeginFrame(++frame);
      sequencer.Tick(dt);
    }
  }
};

Task Never(std::vector<std::string>& log) {
  log.push_back("body");
  // Makes this function a coroutine although it never suspends.
  co_return;
}

Task WaitFrames(std::vector<std::string>& log, int n) {
  log.push_back("start");
  for (int i = 0; i < n; ++i) co_await NextFrame{};
  log.push_back("end");
}

Task WaitSeconds(bool& done, float s) {
  co_await Seconds{s};
  done = true;
}

Task Outer(std::vector<std::string>& log, Task& inner) {
  log.push_back("outer start");
  co_await inner;
  log.push_back("outer resumed");
}

Task Nested(std::vector<std::string>& log) {
  log.push_back("outer start");
  // The temporary Task lives in this coroutine's frame until the wait is over.
  co_await WaitFrames(log, 2);
  log.push_back("outer resumed");
}

}  // namespace

TEST(Task, EagerStartAndNeverWaiting) {
  Frames f;
  std::vector<std::string> log;
  Task t = Never(log);
  EXPECT_EQ(log, std::vector<std::string>{"body"});
  EXPECT_TRUE(t.Done());
  EXPECT_EQ(f.sequencer.AliveCount(), 0u);

  Task w = WaitFrames(log, 1);
  EXPECT_EQ(log.back(), "start");  // ran up to the first wait in the caller's frame
  EXPECT_FALSE(w.Done());
}

TEST(Task, NextFrameResumesInTheNextFrameOnly) {
  Frames f;
  std::vector<std::string> log;
  // Opens frame 1 by hand so that the task starts between BeginFrame and Tick. Its two waits then
  // end in frames 2 and 3.
  f.sequencer.BeginFrame(++f.frame);
  Task t = WaitFrames(log, 2);
  f.sequencer.Tick(1.f / 60);  // the frame it started in does not count
  EXPECT_FALSE(t.Done());
  f.Run(1);
  EXPECT_FALSE(t.Done());
  f.Run(1);
  EXPECT_TRUE(t.Done());
}

TEST(Task, SecondsAddUpOverUnevenFrames) {
  struct Case {
    float wait;
    std::vector<float> frames;
    int framesUntilDone;
  };
  // In the first case 0.1 + 0.3 + 0.05 gives 0.45, short of 0.5, and the fourth frame brings it to
  // 0.65. A wait of zero still takes one frame, and one long frame ends a short wait without any
  // carry-over.
  const std::vector<Case> cases = {
      {0.5f, {0.1f, 0.3f, 0.05f, 0.2f, 0.1f}, 4},
      {1.0f, {0.5f, 0.5f, 0.5f}, 2},
      {0.0f, {0.016f}, 1},
      {0.25f, {1.0f}, 1},
  };
  for (const Case& c : cases) {
    Frames f;
    bool done = false;
    Task t = WaitSeconds(done, c.wait);
    int count = 0;
    for (float dt : c.frames) {
      // Leaves the remaining frames unused, so count is the frame in which the wait ended.
      if (done) break;
      f.Run(1, dt);
      ++count;
    }
    EXPECT_TRUE(done) << "wait " << c.wait;
    EXPECT_EQ(count, c.framesUntilDone) << "wait " << c.wait;
  }
}

TEST(Task, WaitingOnAnEndedSequenceGoesOnAtOnce) {
  Frames f;
  std::vector<std::string> log;
  Task inner = Never(log);
  // inner has already ended, so outer never suspends and is done without a single frame being run.
  Task outer = Outer(log, inner);
  EXPECT_TRUE(outer.Done());
  EXPECT_EQ(log.back(), "outer resumed");
}

TEST(Task, NestedCompletionResumesTheAwaiterInTheSameFrame) {
  Frames f;
  std::vector<std::string> log;
  Task outer = Nested(log);
  f.Run(1);
  EXPECT_FALSE(outer.Done());
  f.Run(1);  // the inner one ends in this frame, and so does the outer one
  EXPECT_TRUE(outer.Done());
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "start", "end", "outer resumed"}));
}

TEST(Task, StopByOwnerEndsItAndResumesWaiters) {
  Frames f;
  std::vector<std::string> log;
  Task inner = WaitFrames(log, 100);
  Task outer = Outer(log, inner);
  // Resumes outer within this call: no frame runs before the checks below.
  inner.Stop();
  EXPECT_TRUE(inner.Done());
  EXPECT_TRUE(outer.Done());
  EXPECT_EQ(log.back(), "outer resumed");
  // More frames than the 100 waits of inner, so a body that was still queued would have reached
  // "end".
  f.Run(200);
  EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 0);  // the stopped body never went on
  EXPECT_EQ(f.sequencer.WaitingCount(), 0u);
}

// A sequence and the one it waits on, stopped together in either order: the
// waiter never goes on, as Stop alone would have it when the inner one goes first.
TEST(Task, StopAloneLeavesTheWaitersWhereTheyAre) {
  for (const bool innerFirst : {true, false}) {
    SCOPED_TRACE(innerFirst ? "inner first" : "outer first");
    Frames f;
    std::vector<std::string> log;
    Task inner = WaitFrames(log, 100);
    Task outer = Outer(log, inner);
    for (Task* t : innerFirst ? std::vector<Task*>{&inner, &outer} : std::vector<Task*>{&outer, &inner}) t->StopAlone();
    EXPECT_TRUE(inner.Done());
    EXPECT_TRUE(outer.Done());
    f.Run(200);
    // Only the lines from before the stops remain: neither "end" nor "outer resumed" was added in
    // 200 frames.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "outer start"}));
    EXPECT_EQ(f.sequencer.AliveCount(), 0u);
  }
}

TEST(Task, StopFromInsideTakesEffectAtTheNextWait) {
  Frames f;
  int steps = 0;
  Task self;
  // The captures live in this lambda object, not in the coroutine's frame, so body must outlive
  // the sequence. The first wait is needed because the call runs eagerly: without it, Stop would
  // be called before self is assigned.
  auto body = [&]() -> Task {
    co_await NextFrame{};  // by now `self` holds this sequence
    ++steps;
    self.Stop();
    ++steps;  // still runs: the stop lands at the wait
    co_await NextFrame{};
    ++steps;
  };
  self = body();
  // Frame 1 takes steps to 2 and ends the sequence at its second wait; the other two frames show
  // that it never resumes.
  f.Run(3);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(self.Done());
}

TEST(Task, DroppingTheHandleDoesNotStopIt) {
  Frames f;
  std::vector<std::string> log;
  // The returned Task is destroyed at the end of this statement, while its body is still waiting.
  WaitFrames(log, 1);
  f.Run(1);
  EXPECT_EQ(log.back(), "end");
}

TEST(Task, TheEndOfTheGameDestroysWhatIsLeft) {
  // Declared outside the block so that it outlives the sequencer and can be checked after
  // everything is destroyed.
  std::vector<std::string> log;
  {
    Frames f;
    Task a = WaitFrames(log, 100);
    Task b = Outer(log, a);
    EXPECT_EQ(f.sequencer.AliveCount(), 2u);
    // Unlike Stop, this does not resume the waiter: b waits on a, yet "outer resumed" must never
    // appear.
    f.sequencer.StopAll();
    EXPECT_EQ(f.sequencer.AliveCount(), 0u);
    EXPECT_TRUE(a.Done());
    EXPECT_TRUE(b.Done());
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "outer resumed"), 0);
}

TEST(Task, AFaultIsALogLine) {
  Frames f;
  LogCapture capture;
  Log::SetEcho(false);
  auto body = []() -> Task {
    throw std::runtime_error("boom");
    // Never reached, but it makes the lambda a coroutine, so the exception is raised inside a
    // task.
    co_return;
  };
  // The body throws during this call, on its eager start. The exception must not reach the test;
  // it becomes an error line and the task counts as done.
  Task t = body();
  Log::SetEcho(true);
  EXPECT_TRUE(t.Done());
  EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
}

// A frame loop started while no game runs: it would spin if its wait went on at once.
Task FrameLoop(int& steps, bool byTime) {
  // The bound lets a faulty wait end in a failed check with 1000 steps instead of a hang.
  for (int i = 0; i < 1000; ++i) {
    ++steps;
    if (byTime) co_await Seconds{0.5f};
    else co_await NextFrame{};
  }
}

TEST(Task, AWaitWithNoSequencerLogsOnceAndEndsTheSequence) {
  // Relies on the Frames of earlier tests leaving no current sequencer behind when they are
  // destroyed.
  ASSERT_EQ(Sequencer::Current(), nullptr);
  for (bool byTime : {false, true}) {
    LogCapture capture;
    Log::SetEcho(false);
    int steps = 0;
    Task t = FrameLoop(steps, byTime);
    Log::SetEcho(true);
    EXPECT_TRUE(t.Done()) << (byTime ? "Seconds" : "NextFrame");
    // One step means that the first wait ended the sequence instead of letting it go on.
    EXPECT_EQ(steps, 1) << (byTime ? "Seconds" : "NextFrame");
    EXPECT_EQ(capture.Count(LogLevel::Error, "no game running"), 1) << (byTime ? "Seconds" : "NextFrame");
  }
}
