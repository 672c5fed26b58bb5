#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/event_data.h"
#include "events/available_event_ids.h"
#include "core/hook_registration.h"
#include "events/event_scene_object.h"
#include "engine/task/task.h"

namespace engine {
class Engine;
}

namespace tumo {

class GameServices;

// The event engine: holds the event table, decides at each phase which
// events are available and where, places them on the objects of the loaded
// scene, runs an event's effects when it is tapped or starts by itself, and
// records the outcome when it ends. At most one event runs at a time.
// Made after the Game (which has loaded the player state by then), it loads
// its own registry when made; the game connects its hooks when it takes its
// place, and they are emptied when it goes.
class EventManager {
 public:
  // One event id or waiting id shown on objects of the loaded scene.
  struct EventInst {
    std::vector<std::string> SceneObjectIds;
  };
  // One automatic run queued by a scene's set-up.
  struct EventOnLoop {
    std::string EventId;
    std::string SceneObjectId;
  };
  // Runs an effect cell for a scene object; ends when its last line's work has ended.
  using EffectRunner = std::function<engine::Task(MultipleCommand commands, std::string soid)>;

  EventManager(GameServices& game, EventData table);
  ~EventManager();
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // The running game's instance, or null.
  static EventManager* ins();
  // The converted event table of the engine's asset folder ("tables/events.tbl").
  static EventData LoadTable(engine::Engine& engine);

  // The runner RunEvent starts for an event's effect cell: CommandToTriggerEffect
  // of trigger_effect.h unless a test puts another in its place (null restores it).
  void SetEffectRunner(EffectRunner runner);

  // --- Queries ---
  // The row, or null with the warning "Event with Id(...) is not found.".
  const EventTriggerData* FindEventTrigger(const std::string& EventId) const;
  std::int32_t GetEventPriority(const std::string& EventId) const;
  bool GetDefaultLock(const std::string& EventId) const;
  bool IsEventAvaliable(const std::string& EventId) const { return currentEvents.IsEventAvailable(EventId); }
  bool IsInEvent() const { return InEvent; }
  bool IsInRegisterEvent() const { return InRegisterEvent; }
  std::int32_t GetGlobalEventCount() const { return static_cast<std::int32_t>(currentEvents.events.size()); }
  // Critical attachments plus waiting and finished waiting events: the day cycle waits while above 0.
  std::int32_t GetCriticalEventCount() const;
  std::int32_t GetTotalSpecailEventCount() const;
  bool IsAnySpecailEvent() const { return GetTotalSpecailEventCount() > 0; }
  bool IsSpecialOrCritical(const std::string& EventId) const;
  // How many of the event's sources are met in the scene.
  std::int32_t EventOnSceneCount(const std::string& EventId, SceneId currentSceneId) const;
  bool IsSpecialAtScene(SceneId CurrentSceneId) const;
  bool IsSpecialAtOtherScene(SceneId CurrentSceneId) const;

  // --- Registry, refresh, set-up ---
  void Load();
  void Save() const;
  void RefreshEventAtTime(GameTime time, bool Append = false);
  std::vector<std::string> CommandToTriggerSource(const std::string& EventId);
  void SetupEvent(const std::string& EventId, const std::string& Source, SceneId CurrentSceneId, bool disOrder = true);
  void SetupSceneEvent(SceneId CurrentSceneId);

  // --- Running ---
  engine::Task RunEventsOnLoop();
  engine::Task RunEvent(std::string EventId, std::string soid = "");
  // A tap on an object showing the event; ignored while an event runs.
  void StartEvent(const std::string& EventId, const std::string& Source);
  void FinishedEvent(const std::string& EventId, const std::string& Source);
  void UnRegisterEvent(const std::string& EventId, const std::string& soid) { FinishedEvent(EventId, soid); }
  // Makes one event available now, outside the phase refresh.
  engine::Task RegisterEvent(std::string EventId);

  // --- Markers on scene objects ---
  void AttachSceneObjectEvent(const std::string& soid, const std::string& EventId);
  // A character walked into a scene: when it is the running one, the event that
  // waits on the character shows there, as the scene's set-up would have shown it.
  void MarkArrivedCharacter(const std::string& soid, SceneId sid);
  void DetachSceneObjectEvent(const std::string& EventId, const std::string& soid);
  void AttachWaitingEvent(const std::string& soid, const std::string& wid);
  void DetachWaitingEvent(const std::string& wid, const std::string& soid);
  void DetachAllEventInst();
  // Redraws the character's object from the record (soid is not used).
  void UpdateCharacterInst(const std::string& soid, const CharacterPresistentData& data);

  // --- Conditions ---
  // Joins the cell's lines left to right without precedence; "0" stops and
  // gives the result so far. EventId is the event whose history
  // "LastTriggerTimeGreaterThan" reads; data the character that character words test.
  bool CommandToTriggerCondition(const MultipleCommand& commands, const std::string& EventId,
                                 bool DefaultOutput = true, const CharacterPresistentData* data = nullptr) const;
  // One line whose word is not a general word.
  bool CommandToCharacterCondition(const SingleCommand& singleCommand, const CharacterPresistentData* data) const;
  // Diagnostic: parses, evaluates with default false for the character of soid, logs and returns the result.
  bool SetupLineCondition(const std::string& conditionString, const std::string& soid);
  // A "Check" parameter parsed once per text: conditions run at every refresh.
  const MultipleCommand& CheckCell(const std::string& text) const;

  EventData eventDatas;
  std::unordered_map<std::string, const EventTriggerData*> eventDict;
  bool InEvent = false;
  bool InRegisterEvent = false;
  AvaliableEventIds currentEvents;
  std::unordered_map<std::string, EventInst> eventInsts;
  std::vector<EventOnLoop> EventOnLoops;

 private:
  // Takes the marker of an event that has run off its object: always for a
  // one-time event, for a repeatable one when its condition no longer holds.
  void DetachFinished(const EventTriggerData& row, const std::string& Source);
  // The sources of the row's event, into `sources` (cleared first).
  void TriggerSources(const EventTriggerData& row, std::vector<std::string>& sources);
  bool ConditionLine(const SingleCommand& line, const std::string& EventId, const CharacterPresistentData* data) const;
  SceneId CurrentScene() const;
  AvaliableEventIds NewRegistry();

  // Whether the cell uses general words only (none that reads the character
  // or logs), so that it gives the same value with every character.
  bool IsCharacterFree(const MultipleCommand& cell, int depth = 0) const;

  GameServices& game_;
  // Whether this one holds the game's place; a second one stays inert.
  bool primary_ = false;
  mutable std::unordered_map<std::string, MultipleCommand> checkCells_;
  // Scratch lists of the refresh, kept to spare allocations on large tables.
  std::vector<std::string> sourceScratch_;
  std::vector<const CharacterPresistentData*> eligibleScratch_;
  // For each row of the table, whether its TriggerCondition is character-free.
  std::vector<bool> characterFree_;
  EffectRunner effectRunner_;
  // The event and source of the current run while InEvent is set.
  EventOnLoop runningEvent_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
