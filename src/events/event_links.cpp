/*
 * Forwards calls to the running EventManager, found anew on each call, so callers hold no pointer
 * to it and need not know whether one exists.
 */
#include "events/event_links.h"

#include "engine/core/log.h"
#include "engine/task/task.h"
#include "events/event_manager.h"

namespace tumo {

namespace {
EventManager* Manager(const std::string& what) {
  EventManager* manager = EventManager::ins();
  if (!manager) engine::Log::Info("No event manager is running: " + what);
  return manager;
}
}  // namespace

// The row found is not handed back, so the one visible effect is the warning for an unknown id.
void FindEventTrigger(const std::string& EventId) {
  if (EventManager* m = Manager("event " + EventId + " not looked up")) m->FindEventTrigger(EventId);
}
void UpdateCharacterInst(const CharacterPresistentData& data) {
  if (EventManager* m = Manager("character " + data.sceneObjectId + " not redrawn"))
    m->UpdateCharacterInst(data.sceneObjectId, data);
}
void AttachWaitingEvent(const std::string& soid, const std::string& wid) {
  if (EventManager* m = Manager("waiting event " + wid + " not shown on " + soid)) m->AttachWaitingEvent(soid, wid);
}
// The waiting id comes first here but second in AttachWaitingEvent; both are strings, so a swap
// still compiles.
void DetachWaitingEvent(const std::string& wid, const std::string& soid) {
  if (EventManager* m = Manager("waiting event " + wid + " not taken off " + soid)) m->DetachWaitingEvent(wid, soid);
}
void RegisterEvent(const std::string& EventId) {
  if (EventManager* m = Manager("event " + EventId + " not registered")) m->RegisterEvent(EventId);
}

}  // namespace tumo
