#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteRenderer;

// A 2D outline around the sprite of the SpriteRenderer it is a child of: the
// sprite's silhouette in the outline colour, drawn behind it at `width`
// world units all around (twice that in high contrast).
class Outline : public Node {
 public:
  explicit Outline(std::string name = "Outline") : Node(std::move(name)) {}

  // The yellow that marks what may be tapped.
  static constexpr Color kYellow = Color::Hex(0xffeb04);

  bool enabled = false;
  Color color = kYellow;
  float width = 0.05f;  // world units
  static constexpr float kHighContrastWidening = 2;

  // The width it is drawn at: `width`, widened in high contrast.
  float DrawnWidth() const;

  // The sprite renderer it outlines (its parent), or null.
  SpriteRenderer* Target() const;
  // Applies changed settings now: a negative width becomes 0. Drawing always
  // reads the current values, so this only guards the values.
  void Refresh();
  // True when there is something to draw.
  bool Visible() const { return enabled && width > 0 && color.a > 0 && ActiveInHierarchy(); }
};

}  // namespace engine
