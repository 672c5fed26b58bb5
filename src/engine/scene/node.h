#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

template <class T>
class NodeRef;

// An object of the game's tree: a name, an owned list of children, a local
// transform and an on/off state. Nodes under a root that the engine runs get
// their hooks: OnEnable and OnDisable when they become active or inactive in
// the hierarchy, Start before their first Update while active, Update every
// frame while active, LateUpdate after the tweens. Destroy() is deferred to
// the end of the frame; NodeRef handles read as null once the node is gone.
class Node {
 public:
  explicit Node(std::string name = "Node");
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Tree.
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Takes ownership of `child` (moving it from its old parent) and returns it.
  template <class T>
  T* AddChild(std::unique_ptr<T> child) {
    T* raw = child.get();
    AdoptChild(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  // Makes a new child of type T.
  template <class T = Node, class... Args>
  T* Add(Args&&... args) {
    return AddChild(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Moves this node under `parent` (keeps its local transform); null is refused.
  void SetParent(Node* parent);
  // Takes this node out of its parent and hands over its ownership.
  std::unique_ptr<Node> Detach();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // First node of that name in this subtree (depth first, this node included).
  Node* Find(std::string_view name);
  // First ancestor-or-self of type T.
  template <class T>
  T* FindInParents() {
    for (Node* n = this; n; n = n->parent_)
      if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
  }
  // Marks the node as a root that the engine runs.
  void MakeRoot();
  bool IsRoot() const { return isRoot_; }

  // Active state.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Transform: position in the parent's space, rotation in degrees, scale.
  Vec2 LocalPosition() const { return position_; }
  void SetLocalPosition(Vec2 p) { position_ = p; }
  Vec2 LocalScale() const { return scale_; }
  void SetLocalScale(Vec2 s) { scale_ = s; }
  float LocalRotation() const { return rotation_; }
  void SetLocalRotation(float degrees) { rotation_ = degrees; }
  // Position in the root's space.
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 p);
  // Product of the scales up to the root.
  Vec2 WorldScale() const;
  // Maps a point of this node's space into the root's space, and back.
  Vec2 LocalToWorld(Vec2 local) const;
  Vec2 WorldToLocal(Vec2 world) const;

  // Deferred destruction.
  void Destroy();
  bool IsDestroying() const { return destroying_; }
  // Deletes every node whose Destroy() was called (the engine's end of frame).
  static void FlushDestroyed();

  // Frame hooks, called by the engine for active nodes under a run root.
  void RunStartIfNeeded();
  bool Started() const { return started_; }

 protected:
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}

 public:
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  template <class T>
  friend class NodeRef;
  void AdoptChild(std::unique_ptr<Node> child);
  void RefreshActive(bool parentActive);
  std::unique_ptr<Node> ReleaseChild(Node* child);

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  Vec2 position_{};
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isRoot_ = false;
  bool started_ = false;
  bool destroying_ = false;
  std::shared_ptr<Node*> alive_;
};

// A weak handle to a node: reads as null once the node has been deleted.
template <class T = Node>
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(T* node) : alive_(node ? node->alive_ : nullptr) {}  // NOLINT: implicit on purpose
  T* Get() const { return alive_ && *alive_ ? static_cast<T*>(*alive_) : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const NodeRef& o) const { return Get() == o.Get(); }
  void Reset() { alive_.reset(); }

 private:
  std::shared_ptr<Node*> alive_;
};

// Runs the engine's hooks over a tree: Start and Update for every active node,
// in tree order. Nodes added during the walk are first updated next frame.
void UpdateTree(Node& root, std::vector<Node*>& scratch);
void LateUpdateTree(Node& root, std::vector<Node*>& scratch);

}  // namespace engine
