#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "events/waiting_records.h"

namespace tumo {

class WaitLogUI;
struct GameHooks;
class GameServices;

// Deferred work that survives restarts: waiting events (real-clock tasks whose
// log counts down above a scene object and whose effect runs when collected,
// or by itself when they have no object) and delayed trigger events (events
// of the table registered on a later game day at a given phase). Pending and
// finished waiting events hold the phase (they count as critical work).
// Single instance: the running one is ins(); a second one made in the same
// game while one lives stays inert. It loads its records when made and joins
// the whole-game save; the game runs its per-frame check (Update).
class WaitingManager {
 public:
  explicit WaitingManager(GameServices& game);
  ~WaitingManager();
  WaitingManager(const WaitingManager&) = delete;
  WaitingManager& operator=(const WaitingManager&) = delete;

  static WaitingManager* ins();

  void CreateWaitingEvent(const std::string& WaitingId, std::int32_t Duration, GameTime UntilGameTime,
                          const std::string& EffectString = "", SceneId sid = SceneId::None,
                          const std::string& soid = "");
  void CreateTriggerEvent(const std::string& WaitingId, std::int32_t DelayDay, GameTime TriggerTime,
                          const std::string& EventId = "");
  // A trigger-event id that no stored trigger event uses.
  std::string AutoEventTriggerId() const;

  // Pending or finished.
  bool IsWaitingEvent(const std::string& wid) const;
  const WaitingEventPresistentData* FindWaitingEvent(const std::string& wid) const;
  const TriggerEventPresistentData* FindTriggerEvent(const std::string& wid) const;

  WaitLogUI* GetWaitLogUI(const std::string& wid) const;
  void RegisterWaitingUI(const std::string& wid, WaitLogUI* waitLog);
  void UnRegisterWaitingUI(const std::string& wid);

  int GetWaitingEventCout() const { return static_cast<int>(waitingEvents.datas.size()); }
  int GetFinishedEventCout() const { return static_cast<int>(finishedEvents.datas.size()); }
  int GetWaitingEventCountAtScene(SceneId sid) const;
  int GetFinishedEventCountAtScene(SceneId sid) const;

  // Attaches the logs of the scene's waiting events; called after SetupSceneEvent.
  void SetupSceneWaitingEvent(SceneId sid);
  // Collects a finished waiting event: runs its effect and ends it.
  void TriggerWaitingEvent(const std::string& wid);
  // Ends every waiting and trigger event without running anything (the tutorial's end).
  void RemoveAllWaitingEvent();

  // The per-frame work: expiry, then the logs.
  void CheckWaitingExpired();
  void UpdateLogInfo();
  // Registers the trigger events due at this phase of the current game day.
  void RefreshTriggerEventAtTime(GameTime time);

  void Load();
  void Save() const;

  const WaitingEventDatas& WaitingEvents() const { return waitingEvents; }
  const WaitingEventDatas& FinishedEvents() const { return finishedEvents; }
  const TriggerEventDatas& TriggerEvents() const { return triggerEvents; }

  // Whether the phase now lies in the end range of `until` (both halves of its part of the day).
  static bool IsInEndRange(GameTime until);

  // The per-frame check: expired waiting events and the countdown logs.
  void Update();

  // Raised when a waiting event's time is over (its effect then runs, or waits to be collected).
  static engine::Signal<const WaitingEventPresistentData&> OnWaitingEventFinished;

 private:
  GameServices& game_;
  bool primary_ = false;
  std::map<std::string, WaitingEventPresistentData> waitingEventDict;
  std::map<std::string, TriggerEventPresistentData> triggerEventDict;
  WaitingEventDatas waitingEvents;
  WaitingEventDatas finishedEvents;
  TriggerEventDatas triggerEvents;
  std::map<std::string, engine::NodeRef<WaitLogUI>> waitLogs;
  SceneId currentScene = SceneId::None;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
