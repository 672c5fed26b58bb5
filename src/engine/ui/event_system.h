#pragma once

#include <vector>

#include "engine/app/input.h"
#include "engine/scene/node.h"

namespace engine {

class Node;
class Camera;
class UiNode;
class Collider;
struct PointerEvent;

// Dispatches the frame's pointer: a press first ray-casts the screen tree
// (top-most touch target); only when nothing there is hit are the world's 2D
// colliders tested, front-most first. The pressed target then gets the drag
// while held, the release, and a click when released over itself.
class EventSystem {
 public:
  // How far (reference pixels) a press may travel before a scroll view
  // around the pressed button takes the drag over.
  static constexpr float kDragThreshold = 10;

  EventSystem() = default;
  // Binds the trees that the queries search before the first frame.
  EventSystem(Node& screen, Node& world, const Camera& camera);

  void Process(const PointerState& pointer, Node& screen, Node& world, const Camera& camera);
  // True when the pointer is over an interface element this frame.
  bool PointerOverUi() const;

  // The top-most active touch target of the screen at a point, or null.
  UiNode* RaycastUi(Vec2 screenPoint) const;
  // The front-most active collider of the world at a screen point, or null.
  Collider* RaycastWorld(Vec2 screenPoint) const;
  static UiNode* RaycastUi(const Node& screen, Vec2 screenPoint);
  static Collider* RaycastWorld(const Node& world, const Camera& camera, Vec2 screenPoint);
  // The node that takes the events of a UI hit: the hit node or its nearest ancestor that handles the pointer.
  static UiNode* UiHandler(UiNode* hit);

  // The node that took the current press, or null.
  Node* PressedTarget() const { return pressed_.Get(); }
  // The top-most UI node the frame's press or release landed on, as the screen
  // stood before any handler answered it (a button that hides its panel), or
  // null: what a reader of the raw pointer asks to know whose tap it was.
  UiNode* TouchedUi() const;

 private:
  void BeginPress(const PointerState& pointer);
  void Drag(const PointerState& pointer);
  void EndPress(const PointerState& pointer);
  void Wheel(const PointerState& pointer);
  PointerEvent EventAt(const PointerState& pointer) const;

  const Node* screen_ = nullptr;
  const Node* world_ = nullptr;
  const Camera* camera_ = nullptr;
  Vec2 position_{};
  mutable bool overUiKnown_ = false;
  mutable bool overUi_ = false;

  NodeRef<UiNode> touched_;   // see TouchedUi
  NodeRef<Node> pressed_;     // the UI handler or the world handler's node
  NodeRef<UiNode> dragger_;   // the UI node that takes the drag (may be pressed_)
  bool pressActive_ = false;
  bool pressedWorld_ = false;
  bool dragHandedOver_ = false;
  Vec2 pressPosition_{};
};

}  // namespace engine
