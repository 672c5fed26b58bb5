#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/game_types.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace engine {
class Engine;
}

namespace tumo {

// Makes one new instance of a pooled kind, with its whole tree.
using PoolTemplate = std::function<std::unique_ptr<engine::Node>()>;

// The templates of the pool: `objects` in ObjectType order (the first for
// value 1), `vfx` in VFXType order (the first for value 1).
struct PoolTemplates {
  std::vector<PoolTemplate> objects;
  std::vector<PoolTemplate> vfx;
};

// One list of hidden instances of one template, oldest first.
struct SinglePool {
  std::vector<engine::NodeRef<engine::Node>> list;
};

// Keeps hidden instances of every pooled kind (layers, chat bubbles,
// characters, fish, papers, store items, audio players) and hands them out
// again, oldest first; only a missing instance is made anew. Instances are
// taken with GetInstance and given back with SaveInPool; showing and hiding
// them runs their layers' show and hide steps.
class ObjectPool {
 public:
  ObjectPool(engine::Engine& engine, PoolTemplates templates);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The running game's pool, or null.
  static ObjectPool* ins();

  // An active instance of pool TemplateIndex under parent (null: the screen
  // root for a screen object, else the world root); null for an index
  // outside the pools.
  engine::Node* GetInstance(std::int32_t TemplateIndex, engine::Node* parent = nullptr);
  engine::Node* GetInstance(ObjectType t, engine::Node* parent = nullptr);
  engine::Node* GetInstance(VFXType t, engine::Node* parent = nullptr);
  // GetInstance, as the template's class (null when it is another class).
  template <class T, class Kind>
  T* GetInstanceAs(Kind t, engine::Node* parent = nullptr) {
    return dynamic_cast<T*>(GetInstance(t, parent));
  }
  // Gives an instance back: hidden and listed once; an object the pool did
  // not make is destroyed.
  void SaveInPool(engine::Node* obj);
  // Destroys every hidden instance.
  void CleanPool();

  // Replaces the template of a kind (instances already made stay as they are).
  void SetTemplate(ObjectType t, PoolTemplate make);
  void SetTemplate(VFXType t, PoolTemplate make);

  std::int32_t TemplatePivot = 0;
  std::int32_t VFXTemplatePivot = 0;
  const std::vector<SinglePool>& Pools() const { return pools; }
  // The hidden instances' holders: the pool object (world) and its canvas (screen).
  engine::Node* PoolNode() const { return root_.Get(); }
  engine::Canvas* CanvasPool() const { return canvasPool_.Get(); }

 private:
  PoolTemplate* TemplateAt(std::int32_t index);

  engine::Engine& engine_;
  std::vector<PoolTemplate> _templates;
  std::vector<PoolTemplate> _vfxTemplates;
  std::vector<SinglePool> pools;
  engine::NodeRef<engine::Node> root_;
  engine::NodeRef<engine::Canvas> canvasPool_;
};

}  // namespace tumo
