#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/task/task.h"

namespace engine {

// Keeps the sequences that wait for frames or seconds and resumes them in the
// frame's resume step. One per Engine; sequences started while it is current
// belong to it.
class Sequencer {
 public:
  Sequencer();
  ~Sequencer();  // ends the game for its sequences: every one still alive is destroyed
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  // The sequencer that new sequences join (null when none is running).
  static Sequencer* Current();
  void MakeCurrent();

  // Starts frame `frame`: waits begun during it are not resumed before the next one.
  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  // Resumes the sequences whose wait is over, given this frame's time.
  void Tick(float deltaSeconds);
  // Destroys every sequence still alive (the end of the game).
  void StopAll();

  std::size_t WaitingCount() const { return waiting_.size(); }
  std::size_t AliveCount() const { return alive_.size(); }
  std::uint64_t Frame() const { return frame_; }

 private:
  friend struct Task::promise_type;
  friend void detail::EndState(const std::shared_ptr<detail::TaskState>&);
  struct Wait {
    std::shared_ptr<detail::TaskState> state;
    std::uint64_t startFrame;
    float remaining;
    bool byTime;
  };
  void Add(const std::shared_ptr<detail::TaskState>& state, float seconds, bool byTime);

  std::vector<Wait> waiting_;
  std::vector<Wait> kept_;
  std::unordered_set<detail::TaskState*> alive_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
