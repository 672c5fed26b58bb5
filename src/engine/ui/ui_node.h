#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

struct RenderContext;

// What a pointer handler is told.
struct PointerEvent {
  Vec2 position;       // reference pixels now
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the previous frame
};

// A node of the screen tree: a rectangle in reference pixels (y down). Its
// local position places its pivot in the parent's space; the pivot is a
// fraction of its size ((0,0) top left, (0.5,0.5) centre). Colour and opacity
// tint it and, for opacity, everything under it. A node with raycastTarget
// set is hit by the pointer inside its rectangle; the hit node, or its nearest
// ancestor that handles pointer events, receives them.
class UiNode : public Node {
 public:
  explicit UiNode(std::string name = "UiNode") : Node(std::move(name)) {}

  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  float opacity = 1;        // multiplies down the tree
  bool raycastTarget = false;

  // The rectangle on screen (reference pixels), after the parents' transforms.
  Rect ScreenRect() const;
  // Opacity after the parents' opacities.
  float EffectiveOpacity() const;
  // Places the node to fill its parent's rectangle (parent pivot respected).
  void Stretch();
  // True when the pointer at `screenPoint` hits this node.
  virtual bool HitTest(Vec2 screenPoint) const { return raycastTarget && ScreenRect().Contains(screenPoint); }

  // Pointer handlers: return true to take the event (the node becomes the
  // target of the drag and release that follow).
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // A release over the node that received the press.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // True for a node that takes over the drag of a press begun on a child
  // (a scroll view): once the pointer travels, the child loses its click.
  virtual bool HandlesDrag() const { return false; }
  // The mouse wheel turned over the node (reference pixels, as PointerState::wheel):
  // return true to take it; otherwise it goes on to the node's parents.
  virtual bool OnWheel(float) { return false; }
  // True when children are drawn and hit only inside this node's rectangle.
  virtual bool ClipsChildren() const { return false; }

  // Draws this node only (children are drawn by the renderer after it).
  virtual void Draw(RenderContext&) {}
};

}  // namespace engine
