#pragma once

#include <memory>

#include "core/game_types.h"
#include "engine/scene/node.h"
#include "widgets/object_pool.h"

namespace tumo {

// The games' papers and fish come from the running game's object pool and go
// back to it; without a pool (a bare engine) they are made and destroyed.
template <class T>
T* TakePooled(ObjectType type, engine::Node& parent) {
  if (ObjectPool* pool = ObjectPool::ins()) {
    pool->SetTemplate(type, [] { return std::make_unique<T>(); });
    if (T* taken = pool->GetInstanceAs<T>(type, &parent)) return taken;
  }
  return parent.Add<T>();
}

inline void GiveBackPooled(engine::Node& node) {
  if (ObjectPool* pool = ObjectPool::ins())
    pool->SaveInPool(&node);
  else
    node.Destroy();
}

}  // namespace tumo
