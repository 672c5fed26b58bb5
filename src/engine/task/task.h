#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Sequencer;

// Awaitables of a sequence.
struct NextFrame {};         // co_await NextFrame{}: resume in the next frame
struct Seconds {             // co_await Seconds{s}: resume once frame time adds up to s
  float seconds = 0;
};

namespace detail {

// What a running sequence and everyone holding its Task share.
struct TaskState {
  std::coroutine_handle<> handle;  // null once the body has ended or was stopped
  Sequencer* sequencer = nullptr;
  bool done = false;
  bool running = false;        // its body is executing right now
  bool stopRequested = false;  // stop asked while running: done at the next wait
  std::vector<std::shared_ptr<TaskState>> waiters;  // sequences awaiting this one
};

void ResumeState(const std::shared_ptr<TaskState>& state);
void EndState(const std::shared_ptr<TaskState>& state);

}  // namespace detail

// A sequence: a C++20 coroutine that runs across frames. Starting one runs its
// body at once, up to its first wait; one that never waits has ended when the
// call returns. Dropping the Task does not stop it; only Stop() (its owner's
// explicit stop) or the end of the game does. One started with no sequencer
// to belong to is ended, with an error, at its first wait for frames or time.
class Task {
 public:
  struct promise_type {
    std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();

    promise_type();
    Task get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          auto state = h.promise().state;
          detail::EndState(state);  // destroys the frame, then resumes the waiters
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() {}
    void unhandled_exception();

    struct FrameAwaiter {
      std::shared_ptr<detail::TaskState> state;
      float seconds;
      bool byTime;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() noexcept { state->running = true; }
    };
    FrameAwaiter await_transform(NextFrame) { return {state, 0, false}; }
    FrameAwaiter await_transform(Seconds s) { return {state, s.seconds, true}; }

    struct TaskAwaiter {
      std::shared_ptr<detail::TaskState> state;
      std::shared_ptr<detail::TaskState> awaited;
      bool await_ready() const noexcept { return !awaited || awaited->done; }
      bool await_suspend(std::coroutine_handle<>) noexcept;
      void await_resume() noexcept { state->running = true; }
    };
    TaskAwaiter await_transform(const Task& task) { return {state, task.state_}; }
  };

  Task() = default;

  // True once the body has ended or was stopped; a default Task is done.
  bool Done() const { return !state_ || state_->done; }
  // The owner's explicit stop: the body goes no further, and sequences waiting
  // on this one resume. Asked from inside its own body, it takes effect at the
  // next wait.
  void Stop();
  // Stop, except that the sequences waiting on this one stay where they are:
  // for an owner that stops those as well, a sequence and the ones nested in
  // it, in any order, without one of them going on because another ended.
  void StopAlone();

 private:
  explicit Task(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState> state_;
};

}  // namespace engine
