#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/canvas.h"

namespace engine {
class Engine;
class Image;
class Label;
}  // namespace engine

namespace tumo {

// The developer's read-out at the top of the screen: the event registry's
// counts, the phase, the played seconds and the game day, one per line,
// written again every frame while it shows. It is hidden until asked for
// (F1, or the Driver's "debug"), so a player never meets it, and it takes no
// taps, so it never changes what a tap reaches.
class DebugReadout : public engine::Canvas {
 public:
  // Above every layer of the game, the splash included.
  static constexpr int kSortOrder = 5000;

  explicit DebugReadout(engine::Engine& engine);
  ~DebugReadout() override;

  // The running game's read-out, or null.
  static DebugReadout* ins();

  bool Shown() const { return ActiveSelf(); }
  // Shows (with its lines current at once) or hides the read-out.
  void SetShown(bool shown);
  void Toggle() { SetShown(!Shown()); }

  // The five lines from the running services now.
  static std::vector<std::string> CurrentLines();
  // The lines as the label draws them.
  std::vector<std::string> Lines();

  void Update() override { Refresh(); }

 private:
  void Refresh();

  engine::Engine* engine_ = nullptr;
  engine::Image* background_ = nullptr;
  engine::Label* text_ = nullptr;
  engine::SignalConnection keyConnection_ = 0;
};

}  // namespace tumo
