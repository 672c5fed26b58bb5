/*
 * Keeps an owning tree of nodes and runs the frame hooks over it. A node changes parent through
 * ReleaseChild and AdoptChild, which move the owning pointer and the parent link together, while
 * RefreshActive carries the on/off state down the subtree. Transforms are stored locally, and
 * world values are worked out on request along the parent links. Destroy switches a node off and
 * queues it; FlushDestroyed deletes what is queued.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace engine {

namespace {
// Holds weak handles, so an entry whose node was deleted along with an ancestor reads as null
// instead of dangling.
std::vector<NodeRef<Node>>& PendingDestroy() {
  static std::vector<NodeRef<Node>> pending;
  return pending;
}

// Counter-clockwise with y up: (1, 0) turned by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  const float r = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)), alive_(std::make_shared<Node*>(this)) {}

Node::~Node() {
  // Children go first, while their parent still exists.
  while (!children_.empty()) children_.pop_back();
  *alive_ = nullptr;
}

void Node::AdoptChild(std::unique_ptr<Node> child) {
  if (!child || child.get() == this) return;
  // Meeting the child on the way up means it is an ancestor of this node; adopting it would close
  // a loop, and the walks along parent_ would not end.
  for (Node* n = this; n; n = n->parent_) {
    if (n == child.get()) {
      Log::Error("Node: cannot make " + child->name_ + " a child of its own descendant " + name_);
      child.release();  // still owned by its old parent
      return;
    }
  }
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // The hooks run last, so OnEnable already sees the node in its new place.
  raw->RefreshActive(activeInHierarchy_);
}

// Leaves the active state alone: Detach refreshes it afterwards, and for FlushDestroyed the node
// is already off.
std::unique_ptr<Node> Node::ReleaseChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void Node::SetParent(Node* parent) {
  if (!parent || parent == parent_) return;
  // Checked before Detach, so a refused move leaves the tree and the active state untouched.
  for (Node* n = parent; n; n = n->parent_) {
    if (n == this) {
      Log::Error("Node: cannot make " + name_ + " a child of its own descendant " + parent->name_);
      return;
    }
  }
  // An active node gets OnDisable here, and OnEnable again from AdoptChild if the new parent is
  // active.
  std::unique_ptr<Node> self = Detach();
  if (!self) {
    Log::Error("Node: " + name_ + " has no parent that owns it; SetParent refused");
    return;
  }
  parent->AdoptChild(std::move(self));
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  std::unique_ptr<Node> self = parent_->ReleaseChild(this);
  RefreshActive(false);
  return self;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int from = SiblingIndex();
  // The target index counts after the removal: in A B C D, moving A to 2 gives B C A D. An index
  // past the end means the last place.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::Find(std::string_view name) {
  if (name_ == name) return this;
  for (auto& child : children_)
    if (Node* found = child->Find(name)) return found;
  return nullptr;
}

void Node::MakeRoot() {
  isRoot_ = true;
  RefreshActive(true);
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Without a parent, only a node marked by MakeRoot can be active.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : isRoot_);
}

void Node::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive && !destroying_;
  // The children already follow this value, so an unchanged state needs no walk further down.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) OnEnable();
  // A hook may have switched this node off again; children follow what holds now.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
  // Runs after the children were switched off, whereas OnEnable runs before they are switched on.
  if (!now) OnDisable();
}

Vec2 Node::WorldScale() const {
  Vec2 s = scale_;
  for (Node* p = parent_; p; p = p->parent_) s = s * p->scale_;
  return s;
}

Vec2 Node::LocalToWorld(Vec2 local) const {
  Vec2 p = local;
  // Scale, then rotate, then move, one level at a time: at position (10, 0), scale 2 and rotation
  // 90, local (1, 0) becomes (2, 0), (0, 2), then (10, 2).
  for (const Node* n = this; n; n = n->parent_) p = Rotate(p * n->scale_, n->rotation_) + n->position_;
  return p;
}

Vec2 Node::WorldToLocal(Vec2 world) const {
  // Recurses to the root first, then undoes each level in the reverse order of LocalToWorld. An
  // axis with scale 0 has no inverse and gives 0.
  Vec2 p = parent_ ? parent_->WorldToLocal(world) : world;
  p = Rotate(p - position_, -rotation_);
  return {scale_.x != 0 ? p.x / scale_.x : 0, scale_.y != 0 ? p.y / scale_.y : 0};
}

Vec2 Node::WorldPosition() const { return parent_ ? parent_->LocalToWorld(position_) : position_; }

void Node::SetWorldPosition(Vec2 p) { position_ = parent_ ? parent_->WorldToLocal(p) : p; }

void Node::Destroy() {
  if (destroying_) return;
  if (!parent_) {
    Log::Warning("Node: " + name_ + " has no parent; Destroy ignored (its owner deletes it)");
    return;
  }
  // Set before the refresh, so the node turns off and a later SetActive(true) cannot bring it
  // back.
  destroying_ = true;
  RefreshActive(false);
  PendingDestroy().push_back(NodeRef<Node>(this));
}

void Node::FlushDestroyed() {
  auto& pending = PendingDestroy();
  // Deleting a node may queue others, so this repeats until nothing is pending; the swap keeps the
  // batch steady meanwhile.
  while (!pending.empty()) {
    std::vector<NodeRef<Node>> batch;
    batch.swap(pending);
    for (auto& ref : batch) {
      Node* node = ref.Get();
      if (!node || !node->parent_) continue;  // gone already with a destroyed ancestor
      node->parent_->ReleaseChild(node);  // the returned owner deletes it here
    }
  }
}

void Node::RunStartIfNeeded() {
  if (started_) return;
  started_ = true;
  Start();
}

namespace {
void Collect(Node& node, std::vector<Node*>& out) {
  // An inactive node hides its whole subtree.
  if (!node.ActiveInHierarchy()) return;
  out.push_back(&node);
  for (auto& child : node.Children()) Collect(*child, out);
}
}  // namespace

void UpdateTree(Node& root, std::vector<Node*>& scratch) {
  scratch.clear();
  Collect(root, scratch);
  // A node destroyed during the walk stays allocated until the end of frame,
  // so the raw pointers here remain valid; inactive ones are skipped.
  for (Node* node : scratch) {
    if (!node->ActiveInHierarchy()) continue;
    node->RunStartIfNeeded();
    // Asked again because Start may have switched the node off.
    if (node->ActiveInHierarchy()) node->Update();
  }
}

void LateUpdateTree(Node& root, std::vector<Node*>& scratch) {
  scratch.clear();
  Collect(root, scratch);
  for (Node* node : scratch)
    if (node->ActiveInHierarchy() && node->Started()) node->LateUpdate();
}

}  // namespace engine
