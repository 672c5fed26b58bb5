#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace tumo {

// A layer above the scene mask that lifts one interface picture (a HUD
// button) above the cover, so the pointer arrow can show the player what to
// press, and puts it back afterwards. Every layer of this game draws at the
// one reference resolution, so a lifted picture keeps its size without
// copying a scaler.
class HighlightLayer : public engine::Canvas {
 public:
  static constexpr int kSortOrder = 1100;

  HighlightLayer();

  // The running game's instance, or null.
  static HighlightLayer* ins();

  // Lifts the picture obj (nothing when obj is no picture) onto this layer, in its place on screen.
  void Highlight(engine::Node* obj);
  // Puts the lifted picture back under its old parent, in its place on screen.
  void LowLight();

  engine::NodeRef<engine::Image> ControllingObj;
  engine::NodeRef<engine::Node> OriginParent;

 protected:
  void Start() override;

 private:
  int originIndex_ = 0;
};

}  // namespace tumo
