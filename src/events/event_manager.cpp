/*
 * Carries table events from "could happen now" to "has run". RefreshEventAtTime goes through the
 * rows, rolls their chance and fills the registry currentEvents with event ids and their sources.
 * SetupSceneEvent then reads that registry for one scene, and SetupEvent either marks an object,
 * recorded in eventInsts, or hands an automatic event to the queue. RunEvent waits until InEvent
 * is free, runs the effects and ends in FinishedEvent, which takes a one-time source out of the
 * registry and saves. Registry, markers and queue are separate: a marker exists for objects of the
 * loaded scene, while the registry outlives scene changes and is stored.
 */
#include "events/event_manager.h"

#include <algorithm>
#include <charconv>

#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "events/condition_parameters.h"
#include "events/trigger_effect.h"
#include "persistence/save_game_manager.h"

namespace tumo {

namespace {

// A float as the log writes it: "50", "12.5".
std::string FloatText(float v) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the range up to `end`. It
  // gives the shortest text that reads back as the same float, which fits well within 32
  // characters.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The first line of a source cell, or null for a cell without lines.
const SingleCommand* SourceLine(const EventTriggerData& row) {
  // The pointer leads into the row itself, so it holds as long as the table is left unchanged.
  return row.TriggerSource.line.empty() ? nullptr : &row.TriggerSource.line.front();
}

// A cell without a word counts as a scene cell, the same as "s".
bool IsSceneWord(const std::string& word) { return word.empty() || word == "s"; }
bool IsCharacterWord(const std::string& word) { return word == "anyCharacter" || word == "oneCharacter"; }

void WarnMainCommand(const std::string& word) {
  engine::Log::Warning("EventManager: Main Command '" + word + "' is not found.");
}

}  // namespace

// eventDict keeps pointers into eventDatas.datas, and characterFree_ is indexed by row position.
// Adding, removing or reordering rows after construction would break both.
EventManager::EventManager(GameServices& game, EventData table)
    : eventDatas(std::move(table)), game_(game), effectRunner_(CommandToTriggerEffect) {
  // The first row is never an event.
  characterFree_.resize(eventDatas.datas.size());
  for (std::size_t i = 1; i < eventDatas.datas.size(); ++i) {
    // emplace keeps the first row when an id occurs twice, so look-ups by id answer with the
    // earlier one.
    eventDict.emplace(eventDatas.datas[i].EventId, &eventDatas.datas[i]);
    characterFree_[i] = IsCharacterFree(eventDatas.datas[i].TriggerCondition);
  }
  primary_ = game_.Join(this);
  // The registry gets its rules before the hooks are connected, so a call that arrives through a
  // hook finds them in place.
  currentEvents = NewRegistry();
  if (primary_) wiring_ = game_.Connect(*this);
  // The game has loaded the player state before this manager exists.
  Load();
}

EventManager::~EventManager() {
  // The hooks go first, so that none of them can still call into this manager while it gives up
  // its place in the game.
  wiring_.Clear();
  game_.Leave(this);
}

EventManager* EventManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetEventManager() : nullptr;
}

EventData EventManager::LoadTable(engine::Engine& engine) {
  return EventData::Load(std::filesystem::path(engine.Assets().Root()) / "tables" / "events.tbl");
}

void EventManager::SetEffectRunner(EffectRunner runner) {
  effectRunner_ = runner ? std::move(runner) : EffectRunner(CommandToTriggerEffect);
}

AvaliableEventIds EventManager::NewRegistry() {
  // Both rules capture `this`, so a registry made here must not be used after the manager is gone.
  AvaliableEventIds registry;
  // A refresh asks again and again for the priority of the row it is on: the last answer is kept.
  registry.rules.priority = [this, lastId = std::string(), last = std::int32_t{-1}](const std::string& id) mutable {
    if (id != lastId) {
      // A row that is not found gives -1, which is also the starting value kept for the empty id.
      // Asking for the empty id first therefore answers -1 without a look-up or a warning.
      last = GetEventPriority(id);
      lastId = id;
    }
    return last;
  };
  registry.rules.draw = [this] { return game_.Engine().Rng().Value(); };
  return registry;
}

SceneId EventManager::CurrentScene() const { return Ask(game_.Hooks().scenes.GetCurrentSceneId, SceneId::None); }

// --- Queries ---

const EventTriggerData* EventManager::FindEventTrigger(const std::string& EventId) const {
  const auto it = eventDict.find(EventId);
  if (it != eventDict.end()) return it->second;
  engine::Log::Warning("Event with Id(" + EventId + ") is not found.");
  return nullptr;
}

std::int32_t EventManager::GetEventPriority(const std::string& EventId) const {
  const EventTriggerData* row = FindEventTrigger(EventId);
  return row ? row->Priority : -1;
}

// An unknown id counts as not locked, and the not-found warning is logged twice for it.
bool EventManager::GetDefaultLock(const std::string& EventId) const {
  // Two look-ups, as the lock's first reader has always made them.
  if (!FindEventTrigger(EventId)) {
    FindEventTrigger(EventId);
    return false;
  }
  return FindEventTrigger(EventId)->LockByDefault;
}

std::int32_t EventManager::GetCriticalEventCount() const {
  return currentEvents.Critical() + Ask(game_.Hooks().waiting.GetFinishedEventCout, 0) + Ask(game_.Hooks().waiting.GetWaitingEventCout, 0);
}

std::int32_t EventManager::GetTotalSpecailEventCount() const {
  // Critical and waiting events count as special too. With 2 special, 1 critical and 1 waiting
  // event and no finished ones, the critical count is 2 and this returns 4.
  return currentEvents.Special() + GetCriticalEventCount();
}

bool EventManager::IsSpecialOrCritical(const std::string& EventId) const {
  return FindEventTrigger(EventId) && currentEvents.IsCriticalOrSpecial(EventId);
}

// A scene event gives 0 or 1 from its table row alone, whether or not it is available. A character
// event is counted from its registered sources: with three sources of which two characters are now
// in the scene, the result is 2. "none" belongs to no scene and gives 0.
std::int32_t EventManager::EventOnSceneCount(const std::string& EventId, SceneId currentSceneId) const {
  const EventTriggerData* row = FindEventTrigger(EventId);
  const SingleCommand* line = row ? SourceLine(*row) : nullptr;
  if (!line) return 0;
  const std::string& word = line->mainCommand.command;
  if (word == "none") return 0;
  if (IsSceneWord(word)) {
    const auto sid = ParseEnumParameter<SceneId>(line->mainCommand.GetParameter(0));
    return sid && *sid == currentSceneId ? 1 : 0;
  }
  if (IsCharacterWord(word)) {
    GameSystem* system = GameSystem::ins();
    const auto it = currentEvents.datas.find(EventId);
    if (!system || it == currentEvents.datas.end()) return 0;
    // The scene is read from each character's current record, so the count follows characters that
    // have moved since the refresh. A source without a record is not counted.
    return static_cast<std::int32_t>(std::count_if(it->second.begin(), it->second.end(), [&](const std::string& s) {
      const CharacterPresistentData* c = system->GetCharacterData(s);
      return c && c->CurrentSceneId == currentSceneId;
    }));
  }
  WarnMainCommand(word);
  return 0;
}

namespace {
std::int32_t SceneMarkTerms(const EventManager& manager, const GameHooks& hooks, SceneId sid) {
  std::int32_t sum = 0;
  for (const std::string& id : manager.currentEvents.criticalDatas) sum += manager.EventOnSceneCount(id, sid);
  for (const std::string& id : manager.currentEvents.specialDatas) sum += manager.EventOnSceneCount(id, sid);
  sum += Ask(hooks.waiting.GetWaitingEventCountAtScene, 0, sid);
  sum += Ask(hooks.waiting.GetFinishedEventCountAtScene, 0, sid);
  return sum;
}
}  // namespace

bool EventManager::IsSpecialAtScene(SceneId CurrentSceneId) const {
  return SceneMarkTerms(*this, game_.Hooks(), CurrentSceneId) > 0;
}

bool EventManager::IsSpecialAtOtherScene(SceneId CurrentSceneId) const {
  // Whatever the total holds beyond this scene's share must lie elsewhere: a total of 5 with 3
  // counted here leaves 2, so the answer is true.
  return GetTotalSpecailEventCount() - SceneMarkTerms(*this, game_.Hooks(), CurrentSceneId) > 0;
}

// --- Registry, refresh, set-up ---

void EventManager::Load() {
  currentEvents = game_.Saves().LoadAvaliableEventIds<AvaliableEventIds>();
  // The rules are functions and not part of the stored registry, so they are set again after each
  // load. Without them the registry would have lost its access to priorities and random draws.
  currentEvents.rules = NewRegistry().rules;
}

void EventManager::Save() const {
  // Ids come from content and may hold any bytes: bad UTF-8 is stored replaced, never thrown on.
  game_.Saves().SaveText(SaveGameManager::KeyAvaliableEventIds, ToJsonText(currentEvents));
}

void EventManager::RefreshEventAtTime(GameTime time, bool Append) {
  GameSystem* system = GameSystem::ins();
  // Without a game system nothing is refreshed, announced or saved, and the old registry stays.
  if (!system) return;
  AvaliableEventIds fresh;
  if (!Append) {
    fresh = NewRegistry();
    // The last registry's size is a good guess of this one's.
    fresh.events.reserve(currentEvents.events.size());
    fresh.datas.reserve(currentEvents.datas.size());
    fresh.dataBySource.reserve(currentEvents.dataBySource.size());
  }
  // A full refresh fills a separate registry, so conditions that read currentEvents during the
  // loop still see the previous one until the move below. With Append they see the rows already
  // added.
  AvaliableEventIds& filling = Append ? currentEvents : fresh;
  engine::Log::Info("Refreshing GameTime: " + EnumNameString(time));
  engine::Random& random = game_.Engine().Rng();
  // The loop has no early return, so each batch begun here reaches EndBatch. The batch has to end
  // before the registry is moved into currentEvents.
  filling.BeginBatch();
  for (std::size_t i = 1; i < eventDatas.datas.size(); ++i) {
    const EventTriggerData& row = eventDatas.datas[i];
    // Phase and lock are tested before the random draw, so skipped rows use up no random number.
    // Moving the draw above these tests would change the outcome of the rows that follow.
    if (!HasAnyPhase(row.TriggerTime, time)) continue;
    if (system->GetEventLock(row.EventId)) continue;
    const float chance = random.Value() * 100;
    // With TriggerChance 50, a draw of 0.3 gives 30 and the row goes on, while 0.7 gives 70 and
    // the row is dropped for this refresh. An equal value goes on.
    if (chance > row.TriggerChance) {
      engine::Log::Info("Event " + row.EventId + " Chance: " + FloatText(row.TriggerChance));
      continue;
    }
    const bool special = CommandToTriggerCondition(row.IsSpecial, row.EventId, false);
    // The scratch list is overwritten for the next row, so its sources have to be attached before
    // the loop moves on. An empty list leaves the event out of the registry for this refresh.
    TriggerSources(row, sourceScratch_);
    for (const std::string& source : sourceScratch_) filling.AttachEvent(row.EventId, source, row.IsCritical, special);
  }
  filling.EndBatch();
  if (!Append) currentEvents = std::move(fresh);
  // The waiting events are told after the new registry is in place, and the save comes last, so it
  // includes what the hook may have changed in the registry.
  Tell(game_.Hooks().waiting.RefreshTriggerEventAtTime, time);
  Save();
}

std::vector<std::string> EventManager::CommandToTriggerSource(const std::string& EventId) {
  std::vector<std::string> sources;
  if (const EventTriggerData* row = FindEventTrigger(EventId)) TriggerSources(*row, sources);
  return sources;
}

// The condition decides which characters are eligible, and the main word decides what becomes a
// source: the fixed text "none", an object or scene parameter, all eligible characters, or one of
// them. A one-time event must meet its condition here. A repeatable one may be listed without
// meeting it, because SetupEvent tests it again at each set-up.
void EventManager::TriggerSources(const EventTriggerData& row, std::vector<std::string>& sources) {
  sources.clear();
  const SingleCommand* line = SourceLine(row);
  GameSystem* system = GameSystem::ins();
  if (!line || !system) return;
  const std::string& EventId = row.EventId;
  const bool withoutCharacter = CommandToTriggerCondition(row.TriggerCondition, EventId, true);
  std::vector<const CharacterPresistentData*>& eligible = eligibleScratch_;
  eligible.clear();
  // A condition of general words holds for every character or for none.
  const bool sameForAll = characterFree_[static_cast<std::size_t>(&row - eventDatas.datas.data())];
  for (const CharacterPresistentData& c : system->playerData.Characters)
    if (sameForAll ? withoutCharacter : CommandToTriggerCondition(row.TriggerCondition, EventId, true, &c))
      eligible.push_back(&c);
  const bool anyCharacter = !system->playerData.Characters.empty();
  // As soon as there are characters, at least one must meet the condition, even for an event tied
  // to a scene. The value read without a character counts only when the list of characters is
  // empty.
  if (!row.Repeatable && (anyCharacter ? eligible.empty() : !withoutCharacter)) return;

  const SubCommand& main = line->mainCommand;
  const std::string& word = main.command;
  if (word == "none") {
    sources.emplace_back("none");
  } else if (IsSceneWord(word)) {
    // A sub command with exactly one parameter names the object that becomes the source. Any other
    // shape gives no source, so the event does not become available. Without a sub command the
    // scene parameter itself stands as the source.
    if (const SubCommand* sub = line->GetSubCommand(0)) {
      if ((sub->command.empty() || sub->command == "so") && sub->parameters.size() == 1)
        sources.push_back(sub->parameters[0]);
    } else {
      sources.push_back(main.GetParameter(0));
    }
  } else if (word == "anyCharacter") {
    for (const CharacterPresistentData* c : eligible) sources.push_back(c->sceneObjectId);
  } else if (word == "oneCharacter") {
    // The empty list is left before the draw. The pick is used as an index, so with three eligible
    // characters it has to be 0, 1 or 2.
    if (eligible.empty()) return;
    const int pick = game_.Engine().Rng().Range(0, static_cast<int>(eligible.size()));
    sources.push_back(eligible[static_cast<std::size_t>(pick)]->sceneObjectId);
  } else {
    WarnMainCommand(word);
  }
}

// Marks the source's object if it is in this scene, then decides whether the event also starts by
// itself. With disOrder it goes straight to RunEvent; otherwise it joins EventOnLoops, to be
// sorted by priority in RunEventsOnLoop.
void EventManager::SetupEvent(const std::string& EventId, const std::string& Source, SceneId CurrentSceneId,
                              bool disOrder) {
  const EventTriggerData* row = FindEventTrigger(EventId);
  const SingleCommand* line = row ? SourceLine(*row) : nullptr;
  GameSystem* system = GameSystem::ins();
  if (!line || !system) return;
  // For a source that has no character record this is null. The condition is then read without a
  // character, and a character event ends further down.
  const CharacterPresistentData* character = system->GetCharacterData(Source);
  // A non-repeatable event's condition was settled when it became available.
  if (!CommandToTriggerCondition(row->TriggerCondition, EventId, true, character) && row->Repeatable) return;

  const SubCommand& main = line->mainCommand;
  const std::string& word = main.command;
  if (IsSceneWord(word)) {
    if (main.parameters.size() != 1) {
      engine::Log::Warning("EventManager: Invalid format of Event command '" + word + "'.");
      return;
    }
    const auto sid = ParseEnumParameter<SceneId>(main.parameters[0]);
    if (!sid) {
      engine::Log::Warning("EventManager: Invalid SceneId '" + main.parameters[0] + "'.");
      return;
    }
    // The event stays in the registry, so the set-up of its own scene can still find it.
    if (*sid != CurrentSceneId) return;
    if (const SubCommand* sub = line->GetSubCommand(0)) {
      if (!sub->command.empty() && sub->command != "so") {
        engine::Log::Warning("EventManager: Sub Command '" + sub->command + "' is not found.");
        return;
      }
      if (sub->parameters.size() != 1) {
        engine::Log::Warning("EventManager: Invalid format of Event sub command '" + sub->command + "'.");
        return;
      }
      // An empty object name places no marker, but an automatic event still goes on to run.
      if (!sub->parameters[0].empty()) AttachSceneObjectEvent(sub->parameters[0], EventId);
      // IsAuto matters where a sub command names an object that can be tapped. A scene event
      // without one passes this block and starts on set-up whatever IsAuto says.
      if (!row->IsAuto) return;
    }
  } else if (IsCharacterWord(word)) {
    if (!character) return;
    // A character who is elsewhere gets no marker now; MarkArrivedCharacter can add it when they
    // walk in.
    if (character->CurrentSceneId == CurrentSceneId) AttachSceneObjectEvent(character->sceneObjectId, EventId);
    // An automatic character event starts also when the character is elsewhere.
    if (!row->IsAuto) return;
  } else if (word != "none") {
    WarnMainCommand(word);
    return;
  }
  if (disOrder) {
    RunEvent(EventId, Source);
  } else {
    EventOnLoops.push_back({EventId, Source});
  }
}

void EventManager::SetupSceneEvent(SceneId CurrentSceneId) {
  // Set-up may start nothing now, but the objects it reaches may call back; walk a copy.
  std::vector<std::pair<std::string, std::vector<std::string>>> available;
  for (const std::string& id : currentEvents.events)
    if (const auto* sources = currentEvents.FindEventSources(id)) available.emplace_back(id, *sources);
  for (const auto& [id, sources] : available)
    for (const std::string& source : sources)
      // The running event is still listed until it ends: queued now, it would run twice.
      if (!InEvent || id != runningEvent_.EventId || source != runningEvent_.SceneObjectId)
        SetupEvent(id, source, CurrentSceneId, false);
  // The set-up does not wait for the queued runs; it returns while they may still be going on.
  RunEventsOnLoop();
}

// --- Running ---

engine::Task EventManager::RunEventsOnLoop() {
  // The queue is taken whole, so a set-up during these runs queues for its own loop.
  std::vector<EventOnLoop> queue;
  queue.swap(EventOnLoops);
  if (queue.size() > 1) {
    // Higher priority runs first, and the stable sort keeps set-up order among equals: priorities
    // 5, 9, 5 run as 9, then the first 5, then the second.
    std::stable_sort(queue.begin(), queue.end(), [this](const EventOnLoop& a, const EventOnLoop& b) {
      return GetEventPriority(a.EventId) > GetEventPriority(b.EventId);
    });
  }
  for (const EventOnLoop& entry : queue) co_await RunEvent(entry.EventId, entry.SceneObjectId);
  co_await engine::NextFrame{};
}

// Both strings are taken by value because the run is suspended over many frames, during which a
// caller's strings may be gone.
engine::Task EventManager::RunEvent(std::string EventId, std::string soid) {
  const EventTriggerData* row = FindEventTrigger(EventId);
  while (InEvent) co_await engine::NextFrame{};
  if (!row) {
    engine::Log::Warning("Event with Id(" + EventId + ") is not found.");
    co_return;
  }
  // While this run waited, another may have run the event and removed it.
  if (const auto* sources = currentEvents.FindEventSources(EventId);
      !sources || std::find(sources->begin(), sources->end(), soid) == sources->end())
    co_return;
  if (row->IsCritical) {
    if (const GameSystem* system = GameSystem::ins())
      Tell(game_.Hooks().analytics.LogCriticalEvent, EventId, system->GetCurrentGameTime(), system->GetGameDay());
  }
  engine::Log::Info("<color=purple>Event Manager: Running Event(" + EventId + ")</color>");
  // No co_await lies between the wait on InEvent and this line. Of several waiting runs, the first
  // to resume therefore takes the flag, and the others see it set and go on waiting. A suspension
  // added in between would let two events run together.
  InEvent = true;
  runningEvent_ = {EventId, soid};
  Tell(game_.Hooks().tutorial.TutorialRunningEvent, EventId);
  // Once its effects have changed something, a save (a pause, a quit) finishes the event with them.
  GameSystem* system = GameSystem::ins();
  const HeldChanges::Ticket run =
      system ? system->heldChanges.Open([this, EventId, soid] { FinishedEvent(EventId, soid); }) : 0;
  co_await effectRunner_(row->TriggerEffect, soid);
  engine::Log::Info("<color=purple>Event Manager: Finished Event(" + EventId + "[" + soid + "])</color>");
  // The effects may have taken many frames, so the system is looked up again instead of using the
  // earlier pointer.
  system = GameSystem::ins();
  const HeldChanges::Closed closed = system ? system->heldChanges.Close(run) : HeldChanges::Closed{};
  // When the ticket's callback has already finished the event, calling FinishedEvent again would
  // count the same run twice. Only the marker is looked at again.
  if (closed.finished) {
    DetachFinished(*row, soid);  // a repeatable event's condition is read once its effects are all made
  } else {
    FinishedEvent(EventId, soid);
  }
  // InEvent is still set during this call, so a tap that reaches StartEvent from here is ignored.
  Tell(game_.Hooks().tutorial.TutorialFinishedEvent, EventId);
  InEvent = false;
  // What the effects made and the event's end reach the store together.
  if (system && closed.changed && system->heldChanges.OpenRuns() == 0) system->SaveAll();
}

void EventManager::StartEvent(const std::string& EventId, const std::string& Source) {
  if (InEvent) return;
  RunEvent(EventId, Source);
  engine::Log::Info("SceneObjectId: " + Source);
}

// Removes just this source of a one-time event; its other sources stay available. An unknown id
// changes nothing, yet the registry is saved all the same.
void EventManager::FinishedEvent(const std::string& EventId, const std::string& Source) {
  if (const EventTriggerData* row = FindEventTrigger(EventId)) {
    // The marker is settled before CountEvent records the run, so a repeatable event's condition
    // is read here without this run in the count.
    DetachFinished(*row, Source);
    if (!row->Repeatable) currentEvents.DetachEvent(EventId, Source);
    if (GameSystem* system = GameSystem::ins()) system->CountEvent(EventId);
  }
  Save();
}

void EventManager::DetachFinished(const EventTriggerData& row, const std::string& Source) {
  if (row.Repeatable) {
    GameSystem* system = GameSystem::ins();
    const CharacterPresistentData* character = system ? system->GetCharacterData(Source) : nullptr;
    if (CommandToTriggerCondition(row.TriggerCondition, row.EventId, true, character)) return;
  }
  DetachSceneObjectEvent(row.EventId, Source);
}

engine::Task EventManager::RegisterEvent(std::string EventId) {
  // The flag covers the wait for the running event and is cleared before the event is attached and
  // set up.
  InRegisterEvent = true;
  while (InEvent) co_await engine::NextFrame{};
  InRegisterEvent = false;
  const EventTriggerData* row = FindEventTrigger(EventId);
  if (!row) co_return;
  engine::Log::Info("Registering EventId: " + EventId);
  // The sources are worked out once and used for both attaching and set-up. A second call could
  // draw a different character for "oneCharacter", and the marker would not match the registry.
  const std::vector<std::string> sources = CommandToTriggerSource(EventId);
  if (currentEvents.IsEventAvailable(EventId)) {
    engine::Log::Warning("EventManager (RegisterEvent): EventId with [" + EventId + "] has already been existed");
  } else {
    for (const std::string& source : sources) {
      const bool special = CommandToTriggerCondition(row->IsSpecial, EventId, false);
      currentEvents.AttachEvent(EventId, source, row->IsCritical, special);
    }
  }
  // This also happens when the event was available already, so its marker can appear in the
  // current scene. Automatic runs go directly to RunEvent and take turns there, without the
  // priority sort.
  for (const std::string& source : sources) SetupEvent(EventId, source, CurrentScene(), true);
}

// --- Markers on scene objects ---

void EventManager::AttachSceneObjectEvent(const std::string& soid, const std::string& EventId) {
  EventSceneObject* object = Ask(game_.Hooks().scenes.FindSceneObject, nullptr, soid);
  // An object that is not loaded leaves no entry in eventInsts; the event is then known to the
  // registry alone.
  if (!object) return;
  object->AttachEvent(EventId);
  eventInsts[EventId].SceneObjectIds.push_back(soid);
}

void EventManager::MarkArrivedCharacter(const std::string& soid, SceneId sid) {
  if (sid != CurrentScene()) return;
  const auto held = currentEvents.dataBySource.find(soid);
  if (held == currentEvents.dataBySource.end()) return;
  // A copy, because attaching the marker may call back and change the registry that holds the
  // original.
  const std::string EventId = held->second;
  if (const auto inst = eventInsts.find(EventId); inst != eventInsts.end()) {
    auto& ids = inst->second.SceneObjectIds;
    if (std::find(ids.begin(), ids.end(), soid) != ids.end()) return;  // marked already
  }
  AttachSceneObjectEvent(soid, EventId);
}

void EventManager::DetachSceneObjectEvent(const std::string& EventId, const std::string& soid) {
  const auto it = eventInsts.find(EventId);
  // Without an entry under this id the object is not touched at all.
  if (it == eventInsts.end()) return;
  if (EventSceneObject* object = Ask(game_.Hooks().scenes.FindSceneObject, nullptr, soid)) object->DetachEvent(EventId);
  // Looked up again: the object may have changed the markers while detaching.
  const auto entry = eventInsts.find(EventId);
  if (entry == eventInsts.end()) return;
  auto& ids = entry->second.SceneObjectIds;
  // The id is erased but the key stays, even with an empty list. DetachAllEventInst relies on this
  // when it makes its second call for the same key.
  if (const auto at = std::find(ids.begin(), ids.end(), soid); at != ids.end()) ids.erase(at);
}

void EventManager::AttachWaitingEvent(const std::string& soid, const std::string& wid) {
  EventSceneObject* object = Ask(game_.Hooks().scenes.FindSceneObject, nullptr, soid);
  if (!object) return;
  object->AttachWaitingEvent(wid);
  // Waiting ids share this map with event ids, and nothing in an entry tells which kind its key
  // is.
  eventInsts[wid].SceneObjectIds.push_back(soid);
}

void EventManager::DetachWaitingEvent(const std::string& wid, const std::string& soid) {
  const auto it = eventInsts.find(wid);
  if (it == eventInsts.end()) return;
  if (EventSceneObject* object = Ask(game_.Hooks().scenes.FindSceneObject, nullptr, soid)) object->DetachWaitingEvent();
  const auto entry = eventInsts.find(wid);
  if (entry == eventInsts.end()) return;
  auto& ids = entry->second.SceneObjectIds;
  if (const auto at = std::find(ids.begin(), ids.end(), soid); at != ids.end()) ids.erase(at);
}

void EventManager::DetachAllEventInst() {
  // Detaching removes ids from the lists (and objects may call back), so the
  // walk goes over a copy taken first: every listed object is detached.
  std::vector<std::pair<std::string, std::vector<std::string>>> listed;
  listed.reserve(eventInsts.size());
  for (const auto& [key, inst] : eventInsts) listed.emplace_back(key, inst.SceneObjectIds);
  for (const auto& [key, ids] : listed) {
    for (const std::string& id : ids) {
      // The key may be an event id or a waiting id, so both ways of detaching are tried. A loaded
      // object gets both calls and has to accept a detach for something it does not show.
      DetachSceneObjectEvent(key, id);
      DetachWaitingEvent(key, id);
    }
  }
  // Drops the keys left with empty lists, along with entries that objects may have added while
  // detaching.
  eventInsts.clear();
}

void EventManager::UpdateCharacterInst(const std::string&, const CharacterPresistentData& data) {
  // A character whose object is not in the loaded scene needs no redraw, so a null object is
  // skipped.
  if (EventSceneObject* object = Ask(game_.Hooks().scenes.FindSceneObject, nullptr, data.sceneObjectId)) object->SetData(data);
}

}  // namespace tumo
