/*
 * Lets a scene object carry events and a waiting log, and keeps its outline, its sign and its
 * visibility in step with them. Init must run first, since it finds the outlines and the trigger
 * that the rest works on. Attaching or detaching an event changes the trigger, then refreshes
 * highlight and sign from it, and ends in ToggleObject, which decides whether the node shows.
 * Waiting logs come from the object pool and go back to it, and they take the same last step.
 */
#include "world/scene_object.h"

#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "events/wait_log_ui.h"
#include "events/waiting_manager.h"
#include "widgets/object_pool.h"
#include "world/event_sprite_button.h"
#include "world/scene_manager.h"

namespace tumo {

using engine::Log;

namespace {

// Walks depth first and adds a node before its children, so the first hit is the earliest one in
// tree order.
template <class T>
void Collect(engine::Node& node, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&node)) out.push_back(t);
  for (const auto& child : node.Children()) Collect(*child, out);
}

}  // namespace

float OutlineWidthFor(const engine::Outline& outline, float factor) {
  const engine::SpriteRenderer* target = outline.Target();
  const engine::Sprite* sprite = target ? target->sprite.get() : nullptr;
  // The outline itself is measured in world units.
  return sprite ? sprite->WorldSize().x * factor / engine::Camera::kPixelsPerUnit : 0;
}

void SceneObject::Init() {
  // Emptied first, so a repeated Init does not list an outline twice. A trigger that is already
  // set is kept, and only a missing one is searched for.
  outlineEffects.clear();
  Collect(*this, outlineEffects);
  if (!trigger) {
    std::vector<EventSpriteButton*> triggers;
    Collect(*this, triggers);
    if (!triggers.empty()) trigger = triggers.front();
  }
  if (!trigger) return;
  trigger->so = this;
  // The callbacks hold a plain this, so the trigger must not call them once the object is gone.
  trigger->OnTouchDown = [this] { OnTouchDown(); };
  trigger->OnTouchUp = [this] { OnTouchUp(); };
}

bool SceneObject::HasEvent() const { return trigger && trigger->HasEvent(); }
bool SceneObject::IsSpecial() const { return trigger && trigger->IsSpecial(); }

void SceneObject::ToggleSign() {
  if (trigger && trigger->Sign) trigger->Sign->SetActive(trigger->IsSpecial());
}

void SceneObject::ToggleObject(bool active) {
  // isActive keeps the wish, SetActive the result. Switched off while it carries an event, the
  // object stays shown with isActive false; DetachEvent then calls this again with false and it
  // disappears.
  isActive = active;
  SetActive(active || HasEvent() || waitLog.Get() != nullptr);
}

void SceneObject::AttachEvent(const std::string& EventId) {
  if (!trigger) return;
  // The trigger changes first, because HasEvent and IsSpecial below read their answers from it.
  trigger->AttachEvent(EventId);
  Log::Info("Attached Event Instance [" + EventId + "] To " + Id);
  ToggleHighlight(HasEvent(), IsSpecial());
  ToggleSign();
  ToggleObject(isActive);
}

void SceneObject::DetachEvent(const std::string& EventId) {
  if (!trigger) return;
  trigger->DetachEvent(EventId);
  Log::Info("Detached Event Instance [" + EventId + "] From " + Id);
  ToggleHighlight(HasEvent(), IsSpecial());
  ToggleSign();
  ToggleObject(isActive);
}

void SceneObject::AttachWaitingEvent(const std::string& wid) {
  WaitLogUI* log = AttachWaitingObject(wid);
  if (waitLog.Get()) Log::Warning("SceneObject [" + Id + "] already has a waiting event");
  // Set before ToggleObject, which counts a waiting log as a reason to show the object.
  waitLog = log;
  waitId = wid;
  ToggleObject(isActive);
}

WaitLogUI* SceneObject::AttachWaitingObject(const std::string& wid) {
  Log::Info("Wait Id: " + wid);
  ObjectPool* pool = ObjectPool::ins();
  auto* log = pool ? pool->GetInstanceAs<WaitLogUI>(ObjectType::WaitLog) : nullptr;
  if (!log) return nullptr;
  log->refParent = waitLogPivot ? waitLogPivot : static_cast<engine::Node*>(this);
  // Captures nothing and looks the manager up at each call, so the log gets the faces as they
  // stand then and holds no pointer to a manager that may be gone.
  log->keepClearOf = [] {
    SceneManager* scenes = SceneManager::ins();
    return scenes ? scenes->FaceScreenRects() : std::vector<engine::Rect>{};
  };
  log->SetupWaitingEvent(wid);
  if (WaitingManager* waiting = WaitingManager::ins()) waiting->RegisterWaitingUI(wid, log);
  log->SetActive(ActiveInHierarchy());
  return log;
}

void SceneObject::DetachWaitingEvent() {
  // Comes before the reset, since it finds the log through waitLog; ToggleObject comes last, so
  // the log no longer keeps a hidden object in view.
  DetachWaitingObject();
  waitLog.Reset();
  waitId.clear();
  ToggleObject(isActive);
}

void SceneObject::DetachWaitingObject() {
  WaitLogUI* log = waitLog.Get();
  if (!log) return;
  // Unregistered while the log still has its WaitingId, before the pool can hand it out again.
  if (WaitingManager* waiting = WaitingManager::ins()) waiting->UnRegisterWaitingUI(log->WaitingId);
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(log);
}

void SceneObject::ToggleHighlight(bool isHighlight, bool withSpecial) {
  for (engine::Outline* outline : outlineEffects) outline->enabled = isHighlight;
  // Puts the resting colour back as well, so a change of events during a press ends the pressed
  // colour.
  SetOutlineColor(outLineColorA);
  SetOutlineWidth(withSpecial ? outLineWidthB : outLineWidthA);
}

void SceneObject::SetOutlineColor(engine::Color color) {
  for (engine::Outline* outline : outlineEffects) {
    outline->color = color;
    outline->Refresh();
  }
}

void SceneObject::SetOutlineWidth(float width) {
  for (engine::Outline* outline : outlineEffects) {
    outline->width = OutlineWidthFor(*outline, width);
    outline->Refresh();
  }
}

void SceneObject::OnTouchDown() { SetOutlineColor(outLineColorB); }
void SceneObject::OnTouchUp() { SetOutlineColor(outLineColorA); }

engine::SpritePtr SceneObject::GetSprite() const { return myRenderer ? myRenderer->sprite : nullptr; }

void SceneObject::ShowWaitLog(bool shown) {
  if (WaitLogUI* log = waitLog.Get()) log->SetActive(shown);
}

// The log is taken from the pool without this object as its parent, so it has to be shown and
// hidden along with the object by hand.
void SceneObject::OnEnable() { ShowWaitLog(true); }
void SceneObject::OnDisable() { ShowWaitLog(false); }

}  // namespace tumo
