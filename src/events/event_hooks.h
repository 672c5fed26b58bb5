#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/game_types.h"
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

// What the event engine asks of the services around it: the scene manager
// and its objects, the waiting events, the tutorial, analytics and the
// mini-games. Each service fills its entries when it is made and clears them
// when it goes. An empty entry answers "no such object", false, 0 or nothing,
// so the engine runs (and is tested) before those services exist.
struct EventHooks {
  // Scene manager.
  std::function<SceneId()> CurrentSceneId;
  std::function<EventSceneObject*(const std::string& soid)> FindSceneObject;
  std::function<bool(SceneId sid, const std::string& soid, bool defaultActive)> IsSceneObjectActiveAtScene;
  std::function<bool(SceneId sid)> IsSceneLocked;
  std::function<bool(SceneId sid, const std::string& slotId, const std::string& soid)> IsCharacterAtSceneSlot;

  // Waiting and delayed trigger events.
  std::function<std::int32_t()> GetWaitingEventCout;
  std::function<std::int32_t()> GetFinishedEventCout;
  std::function<std::int32_t(SceneId sid)> GetWaitingEventCountAtScene;
  std::function<std::int32_t(SceneId sid)> GetFinishedEventCountAtScene;
  std::function<void(GameTime time)> RefreshTriggerEventAtTime;

  // Tutorial, analytics, mini-games.
  std::function<void(const std::string& EventId)> TutorialRunningEvent;
  std::function<void(const std::string& EventId)> TutorialFinishedEvent;
  std::function<void(const std::string& EventId, GameTime time, std::int32_t gameDay)> LogCriticalEvent;
  std::function<std::int32_t()> MiniGameTotalPlayCount;
  // The score of the mini-game played last in this run of the app (0 before any).
  std::function<std::int32_t()> MiniGameLastScore;
};

}  // namespace tumo
