/*
 * Pins down the lifetime, activity and transform rules of the scene tree, and how a Signal behaves
 * when its listeners change during a call. Nodes are made through their parent's Add, and Destroy
 * only marks them until FlushDestroyed frees them. Probe nodes write their hooks into one shared
 * list, so the order between parent and child can be compared as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/node.h"

using namespace engine;

namespace {

// Records its hooks.
struct Probe : Node {
  // The list is borrowed, not owned: it must outlive the node, so tests declare it before the
  // root.
  explicit Probe(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}
  void OnEnable() override { log_->push_back(Name() + " enable"); }
  void OnDisable() override { log_->push_back(Name() + " disable"); }
  void Start() override { log_->push_back(Name() + " start"); }
  void Update() override { log_->push_back(Name() + " update"); }
  std::vector<std::string>* log_;
};

}  // namespace

TEST(Node, DestroyIsDeferredAndWeakHandlesClearAfterwards) {
  Node root("root");
  root.MakeRoot();
  Node* child = root.Add<Node>("child");
  Node* grandchild = child->Add<Node>("grandchild");
  NodeRef<Node> childRef(child), grandRef(grandchild);

  child->Destroy();
  EXPECT_TRUE(childRef);  // still there until the end of the frame
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(root.ChildCount(), 1u);

  Node::FlushDestroyed();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandRef);  // went with its parent
  EXPECT_EQ(root.ChildCount(), 0u);
  EXPECT_EQ(childRef.Get(), nullptr);
}

TEST(Node, DestroyingAParentAndItsChildInOneFrameIsSafe) {
  Node root("root");
  root.MakeRoot();
  Node* a = root.Add<Node>("a");
  Node* b = a->Add<Node>("b");
  // b is marked for itself and also goes with its parent a, so the flush must not free it a second
  // time.
  b->Destroy();
  a->Destroy();
  b->Destroy();  // twice is once
  Node::FlushDestroyed();
  EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(Node, HooksFollowActivityInTheHierarchy) {
  std::vector<std::string> log;
  Node root("root");
  root.MakeRoot();
  auto* parent = root.Add<Probe>("p", &log);
  auto* child = parent->Add<Probe>("c", &log);
  EXPECT_EQ(log, (std::vector<std::string>{"p enable", "c enable"}));

  log.clear();
  parent->SetActive(false);
  // Disabling runs child first, the reverse of enabling, so a child's OnDisable comes before its
  // parent's.
  EXPECT_EQ(log, (std::vector<std::string>{"c disable", "p disable"}));
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  log.clear();
  std::vector<Node*> scratch;
  UpdateTree(root, scratch);
  EXPECT_TRUE(log.empty());  // inactive nodes get no frame hooks

  parent->SetActive(true);
  // Drops the entries made by switching the parent back on, leaving only the frame hooks to
  // compare.
  log.clear();
  UpdateTree(root, scratch);
  UpdateTree(root, scratch);
  // Start runs once, right before a node's own first Update, so p has already updated when c
  // starts. The second pass has updates only.
  EXPECT_EQ(log, (std::vector<std::string>{"p start", "p update", "c start", "c update", "p update", "c update"}));
}

TEST(Node, ReparentingKeepsOwnershipAndRefusesCycles) {
  Node root("root");
  root.MakeRoot();
  Node* a = root.Add<Node>("a");
  Node* b = root.Add<Node>("b");
  Node* c = a->Add<Node>("c");
  c->SetParent(b);
  EXPECT_EQ(c->Parent(), b);
  EXPECT_EQ(a->ChildCount(), 0u);
  // c now sits under b, so accepting this would cut both off from the root. The call is refused
  // and b keeps its parent.
  b->SetParent(c);  // would make a cycle
  EXPECT_EQ(b->Parent(), &root);
  EXPECT_EQ(root.Find("c"), c);
}

TEST(Node, TransformsCompose) {
  Node root("root");
  Node* a = root.Add<Node>("a");
  a->SetLocalPosition({10, 0});
  a->SetLocalScale({2, 2});
  Node* b = a->Add<Node>("b");
  b->SetLocalPosition({1, 1});
  // Scale applies before the parent's offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2. Going back, (0 -
  // 10) / 2 = -5 and 0 / 2 = 0.
  EXPECT_EQ(b->WorldPosition(), Vec2(12, 2));
  b->SetWorldPosition({0, 0});
  EXPECT_EQ(b->LocalPosition(), Vec2(-5, 0));
}

TEST(Signal, AListenerMayDisconnectItselfWhileCalled) {
  Signal<int> signal;
  std::vector<std::string> calls;
  // Captured by reference, since the listener is built before Connect has returned its id.
  SignalConnection self = 0;
  self = signal.Connect([&](int v) {
    calls.push_back("self " + std::to_string(v));
    signal.Disconnect(self);
  });
  SignalConnection later = signal.Connect([&](int v) { calls.push_back("later " + std::to_string(v)); });
  SignalConnection victim = 0;
  signal.Connect([&](int) { signal.Disconnect(victim); });
  victim = signal.Connect([&](int v) { calls.push_back("victim " + std::to_string(v)); });
  signal.Connect([&](int) { signal.Connect([&](int v) { calls.push_back("new " + std::to_string(v)); }); });

  signal.Raise(1);
  // The victim is disconnected by the listener before it, so it stays silent even in the raise
  // under way. A listener connected during a raise waits for the next one, which is why "new"
  // first appears with 2, and only once.
  EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "later 1"}));
  calls.clear();
  signal.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"later 2", "new 2"}));
  EXPECT_TRUE(signal.IsConnected(later));
}
