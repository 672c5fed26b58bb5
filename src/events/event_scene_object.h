#pragma once

#include <string>

#include "core/player_records.h"

namespace tumo {

// What the event engine asks of one object of the loaded scene: show or drop
// an event's marker or a waiting event's log, and, for a character's object,
// redraw it from its record.
class EventSceneObject {
 public:
  virtual ~EventSceneObject() = default;
  virtual void AttachEvent(const std::string& EventId) = 0;
  virtual void DetachEvent(const std::string& EventId) = 0;
  virtual void AttachWaitingEvent(const std::string& wid) = 0;
  virtual void DetachWaitingEvent() = 0;
  // Only a character's object draws itself from the record.
  virtual void SetData(const CharacterPresistentData&) {}
};

}  // namespace tumo
