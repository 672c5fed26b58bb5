/*
 * Turns one frame of pointer state into down, drag, up, click and wheel calls on nodes. Process
 * stores the trees and position, then runs BeginPress or Drag, EndPress and Wheel in that order,
 * so a press and release in one frame still make a full click. Ray casts walk the trees front to
 * back, and UiHandler climbs from the hit to the node that answers. Between frames a press lives
 * in pressed_, dragger_ and the flags beside them. Since handlers may hide or remove nodes,
 * targets are fetched again through their references and checked for being active.
 */
#include "engine/ui/event_system.h"

#include <tuple>

#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world_pointer_handler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

// Children are tried last to first and before the node itself, the reverse of drawing order, so
// the first hit is the top-most. A plain Node cannot be hit but its children still can.
UiNode* HitIn(const Node& node, Vec2 p) {
  if (!node.ActiveInHierarchy()) return nullptr;
  auto* ui = dynamic_cast<const UiNode*>(&node);
  // Outside a clipping node nothing under it can be hit.
  if (ui && ui->ClipsChildren() && !ui->ScreenRect().Contains(p)) return nullptr;
  const auto& children = node.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (UiNode* hit = HitIn(**it, p)) return hit;
  if (ui && ui->HitTest(p)) return const_cast<UiNode*>(ui);
  return nullptr;
}

// Lists a parent before its children, in tree order. RaycastWorld uses the position in this list
// as its last tie-break, so the order matters.
void CollectColliders(const Node& node, std::vector<Collider*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (auto* c = dynamic_cast<const Collider*>(&node)) out.push_back(const_cast<Collider*>(c));
  for (const auto& child : node.Children()) CollectColliders(*child, out);
}

WorldPointerHandler* WorldHandler(Node* node) { return dynamic_cast<WorldPointerHandler*>(node); }

}  // namespace

EventSystem::EventSystem(Node& screen, Node& world, const Camera& camera)
    : screen_(&screen), world_(&world), camera_(&camera) {}

// The root's children go through InDrawOrder rather than HitIn on the root, because sortOrder can
// differ from tree order. The root itself is tried last, behind everything else.
UiNode* EventSystem::RaycastUi(const Node& screen, Vec2 p) {
  if (!screen.ActiveInHierarchy()) return nullptr;
  std::vector<Node*> order;
  Canvas::InDrawOrder(screen, order);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (UiNode* hit = HitIn(**it, p)) return hit;
  if (auto* ui = dynamic_cast<const UiNode*>(&screen); ui && ui->HitTest(p)) return const_cast<UiNode*>(ui);
  return nullptr;
}

Collider* EventSystem::RaycastWorld(const Node& world, const Camera& camera, Vec2 screenPoint) {
  std::vector<Collider*> colliders;
  CollectColliders(world, colliders);
  const Vec2 p = camera.ScreenToWorld(screenPoint);
  Collider* best = nullptr;
  std::tuple<int, int, std::size_t> bestKey{};
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider* c = colliders[i];
    if (!c->HitTest(p)) continue;
    // Front-most: higher layer, then higher order, then later in the tree (drawn last).
    const SpriteRenderer* r = c->SortingSource();
    // Tuples compare left to right: (0, 3, 1) beats (0, 2, 7) on order, and the index counts only
    // when layer and order are equal. A collider without a sorting source ranks as the Default
    // layer, order 0.
    const std::tuple<int, int, std::size_t> key{r ? r->SortingLayerIndex() : SpriteRenderer::SortingLayerIndex("Default"),
                                                r ? r->orderInLayer : 0, i};
    // The null test is needed because bestKey starts as (0, 0, 0), which a first hit with a
    // negative order would not exceed.
    if (!best || key > bestKey) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

// The search starts at the hit itself and passes over ancestors that are not UiNodes. Null means
// that nothing on the way up handles the pointer.
UiNode* EventSystem::UiHandler(UiNode* hit) {
  for (Node* n = hit; n; n = n->Parent())
    if (auto* ui = dynamic_cast<UiNode*>(n); ui && ui->HandlesPointer()) return ui;
  return nullptr;
}

UiNode* EventSystem::RaycastUi(Vec2 screenPoint) const { return screen_ ? RaycastUi(*screen_, screenPoint) : nullptr; }

Collider* EventSystem::RaycastWorld(Vec2 screenPoint) const {
  return world_ && camera_ ? RaycastWorld(*world_, *camera_, screenPoint) : nullptr;
}

UiNode* EventSystem::TouchedUi() const { return touched_.Get(); }

bool EventSystem::PointerOverUi() const {
  // Worked out on first ask in a frame: most frames nobody asks.
  if (!overUiKnown_) {
    // The answer is kept until Process clears overUiKnown_, so a panel hidden later in the frame
    // does not change it.
    overUi_ = RaycastUi(position_) != nullptr;
    overUiKnown_ = true;
  }
  return overUi_;
}

// Takes the press origin from pressPosition_, so BeginPress must set that before it builds the
// event for a new press.
PointerEvent EventSystem::EventAt(const PointerState& pointer) const {
  return {pointer.position, pressPosition_, pointer.delta};
}

void EventSystem::Process(const PointerState& pointer, Node& screen, Node& world, const Camera& camera) {
  // The trees and camera are held by address for later queries, so they must outlive them.
  screen_ = &screen;
  world_ = &world;
  camera_ = &camera;
  position_ = pointer.position;
  overUiKnown_ = false;
  touched_ = pointer.downThisFrame || pointer.upThisFrame ? RaycastUi(pointer.position) : nullptr;

  // The movement of the release frame is still part of the drag.
  if (pointer.downThisFrame) BeginPress(pointer);
  else if (pressActive_ && (pointer.delta.x != 0 || pointer.delta.y != 0)) Drag(pointer);
  // Not an else branch: a press that began or moved in this same frame is also ended here.
  if (pointer.upThisFrame && pressActive_) EndPress(pointer);
  if (pointer.wheel != 0) Wheel(pointer);
}

void EventSystem::Wheel(const PointerState& pointer) {
  // The wheel scrolls what lies under the pointer, as a drag begun there would.
  for (Node* n = RaycastUi(pointer.position); n; n = n->Parent())
    if (auto* ui = dynamic_cast<UiNode*>(n); ui && ui->OnWheel(pointer.wheel)) return;
}

// Closes a press still open, then looks for a target in the interface and after that in the world.
// pressActive_ becomes true even when nothing takes the press.
void EventSystem::BeginPress(const PointerState& pointer) {
  // A release that never came (focus lost) ends the old press without a click.
  if (pressActive_) {
    // This must come before pressPosition_ is overwritten, so the old target's release still
    // carries its own press origin. After a handover the pressed node has already had its release
    // in Drag, so the dragger gets this one.
    PointerState up = pointer;
    up.position = position_;
    const bool wasWorld = pressedWorld_;
    if (Node* n = pressed_.Get(); n && n->ActiveInHierarchy()) {
      if (wasWorld) {
        if (auto* h = WorldHandler(n)) h->OnPointerUp(EventAt(up));
      } else if (auto* ui = dynamic_cast<UiNode*>(n); ui && !dragHandedOver_) {
        ui->OnPointerUp(EventAt(up));
      }
    }
    if (UiNode* d = dragger_.Get(); d && dragHandedOver_) d->OnPointerUp(EventAt(up));
  }
  pressed_.Reset();
  dragger_.Reset();
  pressActive_ = true;
  pressedWorld_ = false;
  dragHandedOver_ = false;
  pressPosition_ = pointer.position;
  const PointerEvent event = EventAt(pointer);

  if (UiNode* hit = RaycastUi(pointer.position)) {
    // The interface swallows the press even when nothing there handles it.
    overUi_ = overUiKnown_ = true;
    UiNode* handler = UiHandler(hit);
    if (!handler) return;
    pressed_ = handler;
    // The nearest node from the handler upwards that handles drags takes the drag; with none, the
    // handler keeps it.
    UiNode* dragger = handler;
    for (Node* n = handler; n; n = n->Parent()) {
      if (auto* ui = dynamic_cast<UiNode*>(n); ui && ui->HandlesDrag()) {
        dragger = ui;
        break;
      }
    }
    dragger_ = dragger;
    handler->OnPointerDown(event);
    return;
  }
  if (Collider* collider = RaycastWorld(pointer.position)) {
    Node* node = collider->HandlerNode();
    if (!node) return;
    pressed_ = node;
    pressedWorld_ = true;
    WorldHandler(node)->OnPointerDown(event);
  }
}

// A world target gets each movement directly. In the interface, movement goes to the pressed node
// until the threshold is reached, then to the dragger for the rest of the press.
void EventSystem::Drag(const PointerState& pointer) {
  PointerEvent event = EventAt(pointer);
  Node* node = pressed_.Get();
  if (pressedWorld_) {
    if (node && node->ActiveInHierarchy())
      if (auto* h = WorldHandler(node)) h->OnDrag(event);
    return;
  }
  UiNode* dragger = dragger_.Get();
  auto* pressed = dynamic_cast<UiNode*>(node);
  if (!dragHandedOver_ && dragger && dragger != pressed) {
    // The distance is measured straight from the press point: at (6, 8) away it is exactly 10,
    // which is no longer below the threshold, so the handover happens.
    if ((pointer.position - pressPosition_).Length() < kDragThreshold) {
      if (pressed && pressed->ActiveInHierarchy()) pressed->OnDrag(event);
      return;
    }
    // The scroll view takes over: the button is released without a click,
    // and the scroll catches up with the whole way travelled since the press.
    dragHandedOver_ = true;
    if (pressed && pressed->ActiveInHierarchy()) pressed->OnPointerUp(event);
    // Only the handover event carries the whole way; later frames skip this block and pass their
    // own delta.
    event.delta = pointer.position - pressPosition_;
  }
  UiNode* target = dragHandedOver_ ? dragger : pressed;
  if (target && target->ActiveInHierarchy()) target->OnDrag(event);
}

void EventSystem::EndPress(const PointerState& pointer) {
  const PointerEvent event = EventAt(pointer);
  Node* node = pressed_.Get();
  pressActive_ = false;
  if (pressedWorld_) {
    if (node && node->ActiveInHierarchy()) {
      WorldPointerHandler* handler = WorldHandler(node);
      handler->OnPointerUp(event);
      // A click needs the release over the same object, with no interface in the way.
      if (pressed_.Get() && node->ActiveInHierarchy() && !RaycastUi(pointer.position)) {
        Collider* c = RaycastWorld(pointer.position);
        if (c && c->HandlerNode() == node) handler->OnPointerClick(event);
      }
    }
  } else if (dragHandedOver_) {
    // After a handover the dragger gets the release and no click follows.
    if (UiNode* d = dragger_.Get(); d && d->ActiveInHierarchy()) d->OnPointerUp(event);
  } else if (auto* ui = dynamic_cast<UiNode*>(node); ui && ui->ActiveInHierarchy()) {
    ui->OnPointerUp(event);
    // OnPointerUp may have removed or hidden the node, so the reference is asked again before ui
    // is used.
    if (pressed_.Get() && ui->ActiveInHierarchy()) {
      UiNode* hit = RaycastUi(pointer.position);
      // Comparing handlers rather than raw hits lets a release over a child of the button, such as
      // its label, count as a click.
      if (hit && UiHandler(hit) == ui) ui->OnPointerClick(event);
    }
  }
  pressed_.Reset();
  dragger_.Reset();
  dragHandedOver_ = false;
  pressedWorld_ = false;
}

}  // namespace engine
