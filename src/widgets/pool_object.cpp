/*
 * Finds the pool's mark among an instance's direct children, and lets that mark hand a finished
 * effect back from its own Update.
 */
#include "widgets/pool_object.h"

#include "engine/app/engine.h"
#include "widgets/object_pool.h"

namespace tumo {

PoolObject* PoolObject::Of(const engine::Node* instance) {
  if (!instance) return nullptr;
  for (const auto& child : instance->Children())
    if (auto* mark = dynamic_cast<PoolObject*>(child.get())) return mark;
  return nullptr;
}

void PoolObject::Update() {
  // An instance of another class gives null here, so it stays out until SaveInPool is called for
  // it.
  auto* effect = dynamic_cast<PooledEffect*>(Parent());
  if (!effect || !effect->Finished()) return;
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(effect);
}

void PooledEffect::Update() {
  if (engine::Engine* engine = engine::Engine::Current()) elapsed_ += engine->DeltaTime();
}

}  // namespace tumo
