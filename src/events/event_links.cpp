#include "events/event_links.h"

#include "engine/core/log.h"

namespace tumo {

namespace {
void NoEventManager(const std::string& what) { engine::Log::Info("No event manager is running: " + what); }
}  // namespace

void FindEventTrigger(const std::string& EventId) { NoEventManager("event " + EventId + " not looked up"); }
void UpdateCharacterInst(const CharacterPresistentData& data) {
  NoEventManager("character " + data.sceneObjectId + " not redrawn");
}
void AttachWaitingEvent(const std::string& soid, const std::string& wid) {
  NoEventManager("waiting event " + wid + " not shown on " + soid);
}
void DetachWaitingEvent(const std::string& wid, const std::string& soid) {
  NoEventManager("waiting event " + wid + " not taken off " + soid);
}
void RegisterEvent(const std::string& EventId) { NoEventManager("event " + EventId + " not registered"); }

}  // namespace tumo
