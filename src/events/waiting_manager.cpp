/*
 * Keeps the waiting and trigger events, decides when each is due and passes them on to their
 * effects or to event registration. Every record lives twice: in a list, which is saved and
 * counted, and in a dictionary by id, which answers lookups; a change to one must be matched in
 * the other. An expired waiting event with a scene object moves to the finished list but stays in
 * the dictionary until it is collected, while one without an object runs its effect at once.
 * Update drives expiry and the logs, whereas trigger events are tested only when one is created or
 * RefreshTriggerEventAtTime is called.
 */
#include "events/waiting_manager.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/game_clock.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "events/event_links.h"
#include "events/trigger_effect.h"
#include "events/wait_log_ui.h"
#include "persistence/save_game_manager.h"

namespace tumo {

using engine::Log;

engine::Signal<const WaitingEventPresistentData&> WaitingManager::OnWaitingEventFinished;

namespace {

GameTime CurrentPhase() {
  GameSystem* system = GameSystem::ins();
  return system ? system->GetCurrentGameTime() : GameTime::None;
}

template <class List>
int CountAtScene(const List& list, SceneId sid) {
  return static_cast<int>(std::count_if(list.datas.begin(), list.datas.end(),
                                        [sid](const auto& d) { return d.SourceScene == sid; }));
}

template <class List>
void EraseId(List& list, const std::string& id) {
  std::erase_if(list.datas, [&](const auto& d) { return d.WaitingId == id; });
}

}  // namespace

WaitingManager::WaitingManager(GameServices& game) : game_(game) {
  // Only the instance that joined sets primary_, so the destructor of a refused one neither clears
  // hooks nor takes the running one out of the game.
  if (!game_.Join(this)) {
    Log::Warning("WaitingManager: a second instance stays inert; the first one runs");
    return;
  }
  primary_ = true;
  wiring_ = game_.Connect(*this);
  // The whole-game load ran before this manager existed.
  Load();
}

WaitingManager::~WaitingManager() {
  if (!primary_) return;
  // The hooks go first, so none stays connected to a manager that has left the game.
  wiring_.Clear();
  game_.Leave(this);
}

WaitingManager* WaitingManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetWaitingManager() : nullptr;
}

void WaitingManager::Update() {
  CheckWaitingExpired();
  UpdateLogInfo();
}

bool WaitingManager::IsInEndRange(GameTime until) {
  // Phases are bit masks here: any bit shared between the present phase and the range counts as
  // inside.
  return (EnumValue(CurrentPhase()) & GameClock::TimeRange(until)) != 0;
}

void WaitingManager::CreateWaitingEvent(const std::string& WaitingId, std::int32_t Duration, GameTime UntilGameTime,
                                        const std::string& EffectString, SceneId sid, const std::string& soid) {
  // The dictionary also holds finished events, so an id stays taken until its event is collected.
  if (waitingEventDict.contains(WaitingId)) {
    Log::Warning("Waiting Event with Id[" + WaitingId + "] has already existed");
    return;
  }
  WaitingEventPresistentData data{WaitingId, GameClock::GetCurrentTimeStamp(), Duration, EffectString,
                                  soid,      UntilGameTime,                     sid};
  // The list takes its copy before the dictionary moves the record away; swapping these two lines
  // would store an emptied record in the list.
  waitingEvents.datas.push_back(data);
  waitingEventDict.emplace(WaitingId, std::move(data));
  // Comes after both stores, because a log being set up looks its record up by id. Events of other
  // scenes get theirs in SetupSceneWaitingEvent.
  if (sid == currentScene) AttachWaitingEvent(soid, WaitingId);
  Log::Info("WaitingManager: Created Waiting Event with Id[" + WaitingId + "].");
}

void WaitingManager::CreateTriggerEvent(const std::string& WaitingId, std::int32_t DelayDay, GameTime TriggerTime,
                                        const std::string& EventId) {
  if (triggerEventDict.contains(WaitingId)) {
    Log::Warning("Trigger Event with Id[" + WaitingId + "] has already existed");
    return;
  }
  GameSystem* system = GameSystem::ins();
  TriggerEventPresistentData data{WaitingId, EventId, TriggerTime, system ? system->GetGameDay() : 1, DelayDay};
  triggerEvents.datas.push_back(data);
  triggerEventDict.emplace(WaitingId, std::move(data));
  // An event with DelayDay 0 whose phase is the present one is registered right here instead of
  // waiting for the next phase change.
  RefreshTriggerEventAtTime(CurrentPhase());
}

std::string WaitingManager::AutoEventTriggerId() const {
  // The count is free unless an older id took it; then the next free number.
  for (std::size_t n = triggerEventDict.size();; ++n) {
    // With only tid_1 stored, the count is 1, tid_1 is taken and tid_2 is returned.
    std::string id = "tid_" + std::to_string(n);
    if (!triggerEventDict.contains(id)) return id;
  }
}

bool WaitingManager::IsWaitingEvent(const std::string& wid) const { return waitingEventDict.contains(wid); }

const WaitingEventPresistentData* WaitingManager::FindWaitingEvent(const std::string& wid) const {
  const auto it = waitingEventDict.find(wid);
  return it == waitingEventDict.end() ? nullptr : &it->second;
}

const TriggerEventPresistentData* WaitingManager::FindTriggerEvent(const std::string& wid) const {
  const auto it = triggerEventDict.find(wid);
  return it == triggerEventDict.end() ? nullptr : &it->second;
}

WaitLogUI* WaitingManager::GetWaitLogUI(const std::string& wid) const {
  const auto it = waitLogs.find(wid);
  return it == waitLogs.end() ? nullptr : it->second.Get();
}

void WaitingManager::RegisterWaitingUI(const std::string& wid, WaitLogUI* waitLog) {
  // The first live log of an id wins; an entry whose reference has gone null is replaced.
  if (GetWaitLogUI(wid)) return;
  waitLogs[wid] = waitLog;
  // Refreshes at once, so the log must already have its TriggerTime and phase from
  // SetupWaitingEvent.
  UpdateLogInfo();
}

void WaitingManager::UnRegisterWaitingUI(const std::string& wid) {
  for (const auto& [id, log] : waitLogs) Log::Info("Detach Waiting Event " + id);
  waitLogs.erase(wid);
}

int WaitingManager::GetWaitingEventCountAtScene(SceneId sid) const { return CountAtScene(waitingEvents, sid); }
int WaitingManager::GetFinishedEventCountAtScene(SceneId sid) const { return CountAtScene(finishedEvents, sid); }

void WaitingManager::SetupSceneWaitingEvent(SceneId sid) {
  // Set before the walk, so that an event created for this scene during an attach gets its own log
  // from CreateWaitingEvent.
  currentScene = sid;
  // Walks copies: a scene object's attach is free to create waiting events.
  for (const WaitingEventDatas& list : {waitingEvents, finishedEvents}) {
    for (const WaitingEventPresistentData& d : list.datas)
      if (d.SourceScene == sid) AttachWaitingEvent(d.SourceSceneObject, d.WaitingId);
  }
}

void WaitingManager::TriggerWaitingEvent(const std::string& wid) {
  Log::Info("Trying to Trigger: " + wid);
  const auto it = waitingEventDict.find(wid);
  // A repeated call for a collected event ends here, so its effect does not run twice.
  if (it == waitingEventDict.end()) return;
  const WaitingEventPresistentData data = it->second;
  // The effect runs as a sequence of its own, so the clean-up below does not wait for a pop-up it
  // may show. It works from the copy, not from the entry about to be erased.
  SetupLineEffect(data.EffectString, data.SourceSceneObject);
  DetachWaitingEvent(data.WaitingId, data.SourceSceneObject);
  waitingEventDict.erase(wid);
  // Only a finished one has a log to tap; a pending one is taken off its list too,
  // so no list keeps an event the dictionary has lost.
  EraseId(finishedEvents, wid);
  EraseId(waitingEvents, wid);
}

void WaitingManager::RemoveAllWaitingEvent() {
  constexpr int kMostPerList = 1000;
  for (WaitingEventDatas* list : {&waitingEvents, &finishedEvents}) {
    // Takes the front record afresh each round, so a detach that changes the list does no harm to
    // the loop, and the cap ends it even if records keep arriving.
    for (int i = 0; i < kMostPerList && !list->datas.empty(); ++i) {
      const WaitingEventPresistentData data = list->datas.front();
      list->datas.erase(list->datas.begin());
      DetachWaitingEvent(data.WaitingId, data.SourceSceneObject);
      waitingEventDict.erase(data.WaitingId);
    }
  }
  for (int i = 0; i < kMostPerList && !triggerEvents.datas.empty(); ++i) {
    triggerEventDict.erase(triggerEvents.datas.front().WaitingId);
    triggerEvents.datas.erase(triggerEvents.datas.begin());
  }
}

void WaitingManager::CheckWaitingExpired() {
  const std::int64_t now = GameClock::GetCurrentTimeStamp();
  // An effect run here may make new waiting events; they join after the kept ones.
  std::vector<WaitingEventPresistentData> pending;
  // Leaves the member list empty during the loop, so new events land there without invalidating
  // the iteration.
  pending.swap(waitingEvents.datas);
  std::vector<WaitingEventPresistentData> kept;
  for (WaitingEventPresistentData& data : pending) {
    // Time or phase, whichever comes first, ends the wait. With StartTime 1000 and Duration 60 it
    // is pending at 1059 and over at 1060; a Duration of 0 is over at the first check, whatever
    // the phase.
    if (now - data.StartTime < data.Duration && !IsInEndRange(data.UntilGameTime)) {
      kept.push_back(std::move(data));
      continue;
    }
    // With an object there is a log to tap, so the dictionary entry stays for that lookup and the
    // effect waits for TriggerWaitingEvent.
    if (data.SourceScene != SceneId::None && !data.SourceSceneObject.empty()) {
      finishedEvents.datas.push_back(data);
      GameSystem::OnEventDataChanged.Raise();
    } else {
      SetupLineEffect(data.EffectString, data.SourceSceneObject);
      DetachWaitingEvent(data.WaitingId, data.SourceSceneObject);
      waitingEventDict.erase(data.WaitingId);
    }
    Log::Info("WaitingManager: WaitingEvent" + data.WaitingId + " expired.");
    // The record belongs to this call's local list, so a listener that needs it later must copy
    // it.
    OnWaitingEventFinished.Raise(data);
  }
  kept.insert(kept.end(), std::make_move_iterator(waitingEvents.datas.begin()),
              std::make_move_iterator(waitingEvents.datas.end()));
  waitingEvents.datas = std::move(kept);
}

void WaitingManager::UpdateLogInfo() {
  const std::int64_t now = GameClock::GetCurrentTimeStamp();
  for (const auto& [id, ref] : waitLogs) {
    WaitLogUI* log = ref.Get();
    if (!log) continue;
    // A reached phase is passed as 0 seconds left, which gives the log its finished look even if
    // its end time is still ahead.
    log->UpdateInfo(IsInEndRange(log->UntilGameTime) ? 0 : log->TriggerTime - now);
  }
}

void WaitingManager::RefreshTriggerEventAtTime(GameTime time) {
  GameSystem* system = GameSystem::ins();
  const std::int32_t day = system ? system->GetGameDay() : 1;
  // Registering may schedule more trigger events; they join after the kept ones.
  std::vector<TriggerEventPresistentData> all;
  all.swap(triggerEvents.datas);
  std::vector<TriggerEventPresistentData> kept;
  for (TriggerEventPresistentData& data : all) {
    // Created on day 3 with DelayDay 2, it is due from day 5 on; a missed phase is caught on a
    // later day. The subtraction is done in 64 bits so it cannot overflow.
    const bool due = static_cast<std::int64_t>(day) - data.StartGameDay >= data.DelayDay &&
                     (EnumValue(data.TriggerTime) & EnumValue(time)) != 0;
    if (!due) {
      kept.push_back(std::move(data));
      continue;
    }
    // Erased before registering, so an event scheduled from there may use the id again.
    triggerEventDict.erase(data.WaitingId);
    RegisterEvent(data.EventId);
  }
  kept.insert(kept.end(), std::make_move_iterator(triggerEvents.datas.begin()),
              std::make_move_iterator(triggerEvents.datas.end()));
  triggerEvents.datas = std::move(kept);
}

void WaitingManager::Load() {
  waitingEvents = game_.Saves().LoadWaitingEventDatas<WaitingEventDatas>();
  finishedEvents = game_.Saves().LoadFinishedWaitingEventDatas<WaitingEventDatas>();
  triggerEvents = game_.Saves().LoadTriggerEventDatas<TriggerEventDatas>();
  waitingEventDict.clear();
  triggerEventDict.clear();
  // The dictionaries are not saved but rebuilt from the lists. emplace keeps the first record of
  // an id, so a pending one wins over a finished duplicate.
  for (const WaitingEventDatas* list : {&waitingEvents, &finishedEvents})
    for (const WaitingEventPresistentData& d : list->datas) waitingEventDict.emplace(d.WaitingId, d);
  for (const TriggerEventPresistentData& d : triggerEvents.datas) triggerEventDict.emplace(d.WaitingId, d);
}

void WaitingManager::Save() const {
  game_.Saves().SaveWaitingEventDatas(waitingEvents);
  game_.Saves().SaveFinishedWaitingEventDatas(finishedEvents);
  game_.Saves().SaveTriggerEventDatas(triggerEvents);
}

}  // namespace tumo
