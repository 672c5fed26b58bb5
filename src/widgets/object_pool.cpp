/*
 * Hands out nodes by template and takes them back hidden for reuse. GetInstance prefers a stored
 * node and builds one only when none is left; SaveInPool finds the right list through the
 * PoolObject mark added at building. Objects and effects share one row of lists, objects first,
 * and stored nodes wait under a switched-off holder in the world or screen tree.
 */
#include "widgets/object_pool.h"

#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "widgets/pool_object.h"

namespace tumo {

ObjectPool::ObjectPool(engine::Engine& engine, PoolTemplates templates)
    : engine_(engine), _templates(std::move(templates.objects)), _vfxTemplates(std::move(templates.vfx)) {
  // With 3 object and 2 effect templates there are 5 lists: objects use 0 to 2, effects 3 and 4,
  // and VFXTemplatePivot is 3.
  pools.resize(_templates.size() + _vfxTemplates.size());
  TemplatePivot = 0;
  VFXTemplatePivot = static_cast<std::int32_t>(_templates.size());
  // Hidden instances wait under two switched-off holders, one per tree.
  engine::Node* root = engine_.World().Add<engine::Node>("ObjectPool");
  root->SetActive(false);
  root_ = root;
  auto* canvas = engine_.Screen().Add<engine::Canvas>("CanvasPool");
  canvas->SetActive(false);
  canvasPool_ = canvas;
}

ObjectPool::~ObjectPool() {
  // Stored instances are children of the holders and go with them; those handed out stay with
  // their current parents.
  if (engine::Node* root = root_.Get()) root->Destroy();
  if (engine::Node* canvas = canvasPool_.Get()) canvas->Destroy();
}

ObjectPool* ObjectPool::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetObjectPool() : nullptr;
}

// The index must already be within range, as GetInstance checks; whatever is not an object index
// is taken as an effect.
PoolTemplate* ObjectPool::TemplateAt(std::int32_t index) {
  if (index >= TemplatePivot && index < VFXTemplatePivot) return &_templates[index - TemplatePivot];
  return &_vfxTemplates[index - VFXTemplatePivot];
}

engine::Node* ObjectPool::GetInstance(std::int32_t TemplateIndex, engine::Node* parent) {
  if (TemplateIndex < 0 || TemplateIndex >= static_cast<std::int32_t>(pools.size())) {
    engine::Log::Info(std::to_string(TemplateIndex));
    engine::Log::Info(std::to_string(pools.size()));
    return nullptr;
  }
  std::vector<engine::NodeRef<engine::Node>>& list = pools[TemplateIndex].list;
  while (!list.empty()) {
    engine::Node* instance = list.front().Get();
    // Taken off the list before the test, so a reference to a node destroyed while stored is
    // dropped and the next one tried.
    list.erase(list.begin());
    if (!instance || instance->IsDestroying()) continue;
    // Placed first, then shown, so that its show step runs once, where it ends up.
    engine::Node* holder = parent ? parent : dynamic_cast<engine::UiNode*>(instance) ? &engine_.Screen() : &engine_.World();
    instance->SetParent(holder);
    instance->SetActive(true);
    return instance;
  }
  PoolTemplate* make = TemplateAt(TemplateIndex);
  std::unique_ptr<engine::Node> made = *make ? (*make)() : nullptr;
  // An empty template, or one that returns null, still yields a plain named node.
  if (!made) made = std::make_unique<engine::Node>("Template" + std::to_string(TemplateIndex));
  // Without this mark SaveInPool would destroy the node instead of storing it.
  made->Add<PoolObject>(TemplateIndex);
  engine::Node* holder = parent ? parent : dynamic_cast<engine::UiNode*>(made.get()) ? &engine_.Screen() : &engine_.World();
  return holder->AddChild(std::move(made));
}

engine::Node* ObjectPool::GetInstance(ObjectType t, engine::Node* parent) {
  // Enum values count from 1 and lists from 0: value 1 gives index 0, while value 0 gives -1 and
  // so null.
  return GetInstance(EnumValue(t) + TemplatePivot - 1, parent);
}

engine::Node* ObjectPool::GetInstance(VFXType t, engine::Node* parent) {
  return GetInstance(EnumValue(t) + VFXTemplatePivot - 1, parent);
}

void ObjectPool::SaveInPool(engine::Node* obj) {
  // A stored node is inactive, so returning it twice does not list it twice.
  if (!obj || !obj->ActiveSelf()) return;
  const PoolObject* mark = PoolObject::Of(obj);
  if (!mark) {
    obj->Destroy();
    return;
  }
  if (mark->TemplateIndex < 0 || mark->TemplateIndex >= static_cast<std::int32_t>(pools.size())) return;
  obj->SetActive(false);
  engine::Node* holder = root_.Get();
  if (dynamic_cast<engine::UiNode*>(obj) && canvasPool_) holder = canvasPool_.Get();
  if (holder) obj->SetParent(holder);
  // Added at the end while GetInstance takes from the front, so the longest-stored instance is
  // reused first.
  pools[mark->TemplateIndex].list.emplace_back(obj);
}

// Destroys only the stored instances; those in use are not in the lists.
void ObjectPool::CleanPool() {
  for (SinglePool& pool : pools) {
    for (auto& ref : pool.list)
      if (engine::Node* instance = ref.Get()) instance->Destroy();
    pool.list.clear();
  }
}

// Affects only instances built later: those already stored are still handed out first.
void ObjectPool::SetTemplate(ObjectType t, PoolTemplate make) {
  const std::int32_t index = EnumValue(t) - 1;
  if (index >= 0 && index < static_cast<std::int32_t>(_templates.size())) _templates[index] = std::move(make);
}

void ObjectPool::SetTemplate(VFXType t, PoolTemplate make) {
  const std::int32_t index = EnumValue(t) - 1;
  if (index >= 0 && index < static_cast<std::int32_t>(_vfxTemplates.size())) _vfxTemplates[index] = std::move(make);
}

}  // namespace tumo
