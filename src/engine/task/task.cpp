#include "engine/task/task.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/task/sequencer.h"

namespace engine {

namespace detail {

void ResumeState(const std::shared_ptr<TaskState>& state) {
  if (!state->handle || state->done) return;
  state->handle.resume();
}

// Ends a sequence whose body is suspended (at its final point or at a wait):
// destroys its frame and resumes whoever waits on it.
void EndState(const std::shared_ptr<TaskState>& state) {
  if (state->done) return;
  // Marked done and cut from its handle before the frame goes, so a Stop() from a destructor in
  // that frame finds nothing left to end.
  state->done = true;
  state->running = false;
  auto handle = state->handle;
  state->handle = nullptr;
  if (state->sequencer) state->sequencer->alive_.erase(state.get());
  auto waiters = std::move(state->waiters);
  state->waiters.clear();
  // The `state` reference may be a member of an awaiter inside this frame, so it is not read after
  // this point. The waiters, moved to a local, resume once the frame's locals are gone.
  if (handle) handle.destroy();
  for (auto& waiter : waiters) ResumeState(waiter);
}

}  // namespace detail

Task::promise_type::promise_type() {
  state->sequencer = Sequencer::Current();
  state->running = true;
  if (state->sequencer) state->sequencer->alive_.insert(state.get());
}

Task Task::promise_type::get_return_object() {
  // Runs before the body starts, so the handle is ready at the first wait.
  state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
  return Task(state);
}

// The error is logged and goes no further; the sequence then reaches its final point and its
// waiters resume as after a normal end.
void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A sequence failed: ") + e.what());
  } catch (...) {
    Log::Error("A sequence failed with an unknown error");
  }
}

bool Task::promise_type::FrameAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  state->running = false;
  if (state->stopRequested) {
    detail::EndState(state);
    return true;
  }
  if (!state->sequencer) {
    // Nothing would ever resume it, and going on at once would spin a frame loop forever.
    Log::Error("A sequence waited for a frame with no game running; it is ended");
    detail::EndState(state);
    return true;
  }
  state->sequencer->Add(state, seconds, byTime);
  return true;
}

bool Task::promise_type::TaskAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  state->running = false;
  if (state->stopRequested) {
    detail::EndState(state);
    return true;
  }
  awaited->waiters.push_back(state);
  return true;
}

void Task::Stop() {
  if (!state_ || state_->done) return;
  // A body cannot be destroyed while it executes, so the request is kept until it next suspends.
  if (state_->running) {
    state_->stopRequested = true;
    return;
  }
  detail::EndState(state_);
}

void Task::StopAlone() {
  if (!state_ || state_->done) return;
  state_->waiters.clear();
  Stop();
}

namespace {
Sequencer* current = nullptr;
}

Sequencer::Sequencer() {
  // The first sequencer becomes current by itself; a later one needs MakeCurrent while another is
  // current.
  if (!current) current = this;
}

Sequencer::~Sequencer() {
  StopAll();
  if (current == this) current = nullptr;
}

Sequencer* Sequencer::Current() { return current; }
void Sequencer::MakeCurrent() { current = this; }

void Sequencer::Add(const std::shared_ptr<detail::TaskState>& state, float seconds, bool byTime) {
  waiting_.push_back({state, frame_, seconds, byTime});
}

void Sequencer::Tick(float deltaSeconds) {
  // Waits begun while resuming go to waiting_ afresh and are first looked at next frame.
  std::vector<Wait> batch;
  batch.swap(waiting_);
  kept_.clear();
  for (Wait& wait : batch) {
    if (wait.state->done) continue;
    // Begun in this same frame, so it is kept without counting the time.
    if (wait.startFrame == frame_) {
      kept_.push_back(std::move(wait));
      continue;
    }
    if (wait.byTime) {
      wait.remaining -= deltaSeconds;
      // A wait of 0.1 with steps of 0.04 leaves 0.06, then 0.02, and resumes on the third step.
      // The small tolerance keeps rounding from costing an extra frame.
      if (wait.remaining > 1e-6f) {
        kept_.push_back(std::move(wait));
        continue;
      }
    }
    detail::ResumeState(wait.state);
  }
  // Keep the order in which the waits began.
  kept_.insert(kept_.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
  waiting_.swap(kept_);
  kept_.clear();
}

void Sequencer::StopAll() {
  // EndState erases the entry, so the loop takes the first one again until none is left.
  while (!alive_.empty()) {
    detail::TaskState* any = *alive_.begin();
    auto handle = any->handle;
    // Find the owning shared state through the frame's promise.
    auto typed = std::coroutine_handle<Task::promise_type>::from_address(handle.address());
    // A copy, because the promise holding the original is destroyed with the frame.
    auto state = typed.promise().state;
    state->waiters.clear();  // nobody is resumed at the end of the game
    detail::EndState(state);
  }
  waiting_.clear();
}

}  // namespace engine
