/*
 * Drives an EventManager over small tables written as text and follows events from offer to end.
 * RefreshEventAtTime puts the passing rows of a phase into the registry, SetupSceneEvent starts
 * them or marks their objects, and StartEvent answers a tap; a finished one-time event then leaves
 * the registry. The fixture's fake objects and effect runner record what they were told, and the
 * tests read those records. MakeEvents builds a new manager, so it comes first, and an event must
 * be in the registry before a scene can place it. While runFrames is 0, a run ends inside the call
 * that started it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "event_fixture.h"
#include "persistence/save_game_manager.h"

using tumo::GameTime;
using tumo::SceneId;

namespace {

using Ids = std::vector<std::string>;

class EventManagerTest : public EventFixture {
 protected:
  // The clock stands on a Monday morning, so IsWeekday holds and IsWeekend fails in the conditions
  // below.
  EventManagerTest() { SetClock("2026-01-05T09:00:00"); }
  // This refers to the live list of the present manager. Do not hold it across MakeEvents, which
  // destroys that manager.
  const Ids& Available() { return manager->currentEvents.events; }
  // Indexing the map creates a missing object, and from then on FindSceneObject finds it. Asking
  // what an id shows can therefore change what a later set-up does.
  const Ids& Shown(const std::string& soid) { return objects[soid].events; }
};

// The manager takes the first row for the heading. This table is built by hand without one, so its
// first real row is lost and only the second can be offered.
TEST_F(EventManagerTest, TheFirstRowIsNeverAnEvent) {
  tumo::EventData table;
  for (const char* id : {"first", "second"}) {
    tumo::EventTriggerData row;
    row.EventId = id;
    row.TriggerTime = GameTime::MorningStart;
    row.TriggerSource = Cell("none");
    row.TriggerCondition = Cell("0");
    table.datas.push_back(row);
  }
  MakeEvents(std::move(table));
  manager->RefreshEventAtTime(GameTime::MorningStart);
  EXPECT_EQ(Available(), Ids{"second"});
  EXPECT_EQ(manager->FindEventTrigger("first"), nullptr);
  EXPECT_TRUE(logs.Contains("Event with Id(first) is not found."));
}

TEST_F(EventManagerTest, RefreshTakesTheRowsOfThePhaseThatPassChanceAndLock) {
  MakeEvents(
      "both,ms|as,none,fx,0,0,,100,0,0,0,0\n"
      "never,ms,s[Home],fx,0,0,,0,0,0,0,0\n"
      "locked,ms,s[Park],fx,0,0,,100,0,0,0,1\n");
  // The phase is tested first, then the lock, then the chance: the locked row logs no chance at
  // all, while the row with chance 0 logs it and fails.
  manager->RefreshEventAtTime(GameTime::MorningStart);
  EXPECT_EQ(Available(), Ids{"both"});
  EXPECT_TRUE(logs.Contains("Refreshing GameTime: MorningStart"));
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Event never Chance: 0"), 1);
  EXPECT_FALSE(logs.Contains("Event locked Chance"));
  // A refresh without append starts from an empty list. The event stays here because its row names
  // both phases, and it goes in the evening.
  manager->RefreshEventAtTime(GameTime::AfternoonStart);
  EXPECT_EQ(Available(), Ids{"both"});
  manager->RefreshEventAtTime(GameTime::EveningStart);
  EXPECT_TRUE(Available().empty());
  system->ToggleEventLock("locked", false);
  manager->RefreshEventAtTime(GameTime::MorningStart);
  EXPECT_EQ(Available(), (Ids{"both", "locked"}));
}

TEST_F(EventManagerTest, AHalfChanceIsDrawnFromTheSeededSource) {
  MakeEvents("half,ms,none,fx,0,0,,50,0,0,0,0\n");
  engine::LogCapture quiet;
  int offered = 0;
  // With 400 even draws the mean is 200 and the standard deviation 10, so the bounds of 160 and
  // 240 lie four deviations away.
  for (int i = 0; i < 400; ++i) {
    manager->RefreshEventAtTime(GameTime::MorningStart);
    offered += manager->IsEventAvaliable("half") ? 1 : 0;
  }
  EXPECT_GT(offered, 160);
  EXPECT_LT(offered, 240);
}

TEST_F(EventManagerTest, AppendKeepsWhatIsAvailable) {
  MakeEvents(
      "m,ms,s[Home],fx,0,0,,100,0,0,0,0\n"
      "a,as,s[Park],fx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  // The second argument asks to append: the morning event stays although its row does not name the
  // afternoon. The same refresh without it drops that event.
  manager->RefreshEventAtTime(GameTime::AfternoonStart, true);
  EXPECT_EQ(Available(), (Ids{"m", "a"}));
  manager->RefreshEventAtTime(GameTime::AfternoonStart);
  EXPECT_EQ(Available(), Ids{"a"});
}

TEST_F(EventManagerTest, TheRegistryIsSavedAndReadBack) {
  const std::string rows = "m,ms,s[Home],fx,0,1,0,100,0,0,0,0\n";
  MakeEvents(rows);
  manager->RefreshEventAtTime(GameTime::MorningStart);
  const tumo::AvaliableEventIds saved = manager->currentEvents;
  MakeEvents(rows);  // a new manager loads the stored registry
  EXPECT_EQ(manager->currentEvents, saved);
  EXPECT_EQ(manager->GetCriticalEventCount(), 1);
}

struct SourceCase {
  const char* source;
  const char* condition;
  bool repeatable;
  Ids expected;
};

// Calls CommandToTriggerSource directly, without a refresh, so chance and lock play no part. A
// malformed or unknown source gives an empty list. A repeatable event keeps its scene source even
// when its condition fails, as the impossible weekday and weekend pair shows, but characters are
// still filtered by the condition: happiness above 9 finds nobody, repeatable or not.
TEST_F(EventManagerTest, EverySourceWord) {
  // The child (happiness 3) is at School; two more characters.
  AddCharacter(SceneId::Home, 5);
  AddCharacter(SceneId::Park, 1);
  const SourceCase cases[] = {
      {"none", "0", false, {"none"}},
      {"s[School]", "0", false, {"School"}},
      {"s[School]:so[desk]", "0", false, {"desk"}},
      {":so[desk]", "0", false, {"desk"}},
      {"s[School]:x[desk]", "0", false, {}},
      {"s[School]:so[a][b]", "0", false, {}},
      {"s[School]:so", "0", false, {}},
      {"anyCharacter", "CharacterHappyGreaterThan[2]", false, {"Character_0", "Character_1"}},
      {"anyCharacter", "CharacterHappyGreaterThan[9]", false, {}},
      {"anyCharacter", "CharacterHappyGreaterThan[9]", true, {}},
      {"oneCharacter", "CharacterHappyGreaterThan[9]", true, {}},
      {"s[Home]", "CharacterAtScene[Park]", false, {"Home"}},
      {"s[Home]", "IsWeekday&IsWeekend", false, {}},
      {"s[Home]", "IsWeekday&IsWeekend", true, {"Home"}},
      {"fly", "0", false, {}},
  };
  for (const SourceCase& c : cases) {
    MakeEvents(std::string("e,ms,\"") + c.source + "\",fx,\"" + c.condition + "\",0,,100,0," +
               (c.repeatable ? "1" : "0") + ",0,0\n");
    EXPECT_EQ(manager->CommandToTriggerSource("e"), c.expected) << c.source << " / " << c.condition;
  }
  EXPECT_TRUE(logs.Contains("EventManager: Main Command 'fly' is not found."));
}

TEST_F(EventManagerTest, EachCharacterIsTestedUnlessTheConditionIsOfGeneralWordsOnly) {
  AddCharacter(SceneId::Home);
  AddCharacter(SceneId::Park);
  // Check and IsWeekday do not ask about a character, so one passing answer admits all three. A
  // word the manager does not know counts as one to be tried for each character.
  MakeEvents(
      "general,ms,anyCharacter,fx,Check[GameDayMoreThan[0]]&IsWeekday,0,,100,0,0,0,0\n"
      "unknown,ms,anyCharacter,fx,Dance|0,0,,100,0,0,0,0\n");
  EXPECT_EQ(manager->CommandToTriggerSource("general"), (Ids{"Character_0", "Character_1", "Character_2"}));
  logs.Clear();
  EXPECT_TRUE(manager->CommandToTriggerSource("unknown").empty());
  // The word is tried once for each character, and warned about each time.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Condition command 'Dance' does not exist."), 3);
}

TEST_F(EventManagerTest, OneCharacterPicksExactlyOneEligibleCharacter) {
  AddCharacter(SceneId::Home);
  AddCharacter(SceneId::Park);
  MakeEvents("e,ms,oneCharacter,fx,0,0,,100,0,0,0,0\n");
  Ids picked;
  // Each refresh picks again. If the picks are even, a given character is missed in all 30 with a
  // chance of (2/3)^30, about 5 in a million, so all three should turn up.
  for (int i = 0; i < 30; ++i) {
    manager->RefreshEventAtTime(GameTime::MorningStart);
    const Ids* sources = manager->currentEvents.FindEventSources("e");
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->size(), 1u);
    if (std::find(picked.begin(), picked.end(), sources->front()) == picked.end()) picked.push_back(sources->front());
  }
  EXPECT_EQ(picked.size(), 3u);  // each of the three comes up
}

TEST_F(EventManagerTest, AnObjectEventWaitsInItsSceneForATapUnlessAutomatic) {
  // Naming the key is enough to create the fake object; without it the event would have nothing to
  // be shown on.
  objects["desk"];
  objects["board"];
  MakeEvents(
      "tapped,ms,s[School]:so[desk],tapfx,0,0,,100,0,0,0,0\n"
      "auto,ms,s[School]:so[board],autofx,0,0,,100,0,0,1,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  // Both sources name the School, so setting up Home neither marks the desk nor starts the
  // automatic event.
  manager->SetupSceneEvent(SceneId::Home);
  EXPECT_TRUE(Shown("desk").empty());
  EXPECT_TRUE(runs.empty());
  manager->SetupSceneEvent(SceneId::School);
  EXPECT_EQ(Shown("desk"), Ids{"tapped"});
  EXPECT_EQ(runs, Ids{"autofx"});
  EXPECT_EQ(runSources, Ids{"board"});
  manager->StartEvent("tapped", "desk");
  EXPECT_EQ(runs, (Ids{"autofx", "tapfx"}));
  EXPECT_TRUE(logs.Contains("SceneObjectId: desk"));
  // The event is one-time, so finishing it also takes its marker off the desk.
  EXPECT_TRUE(Shown("desk").empty());
}

TEST_F(EventManagerTest, SceneAndNoneEventsStartWhenTheirSceneIsSetUp) {
  MakeEvents(
      "park,ms,s[Park],parkfx,0,0,,100,0,0,0,0\n"
      "anywhere,ms,none,nonefx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  // An event with a scene or none as its source has no object to tap, so it starts at set-up
  // although IsAuto is 0. The none event starts in whichever scene comes first; the park event
  // waits for the Park.
  manager->SetupSceneEvent(SceneId::Home);
  EXPECT_EQ(runs, Ids{"nonefx"});
  manager->SetupSceneEvent(SceneId::Park);
  EXPECT_EQ(runs, (Ids{"nonefx", "parkfx"}));
  EXPECT_TRUE(Available().empty());
}

TEST_F(EventManagerTest, CharacterEventsFollowTheCharacter) {
  objects["Character_0"];
  objects["Character_1"];
  AddCharacter(SceneId::Park);
  // The conditions split the two characters: chat goes to Character_0 at School and call to
  // Character_1 at Park. Chat needs a tap, so it is shown just where its character is.
  MakeEvents(
      "chat,ms,anyCharacter,chatfx,CharacterAtScene[School],0,,100,0,0,0,0\n"
      "call,ms,anyCharacter,callfx,CharacterAtScene[Park],0,,100,0,0,1,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::Home);  // the child is at School, the other at Park
  EXPECT_TRUE(Shown("Character_0").empty());
  EXPECT_EQ(runs, Ids{"callfx"});  // an automatic one starts wherever the character is
  manager->SetupSceneEvent(SceneId::School);
  EXPECT_EQ(Shown("Character_0"), Ids{"chat"});
  EXPECT_TRUE(Shown("Character_1").empty());
}

TEST_F(EventManagerTest, FaultySourcesAreWarnedAndSkipped) {
  MakeEvents(
      "a,ms,s,fx,0,0,,100,0,0,0,0\n"
      "b,ms,s[Mars],fx,0,0,,100,0,0,0,0\n"
      "c,ms,s[Home]:so[x][y],fx,0,0,,100,0,0,0,0\n");
  // A refresh would find no source for these rows and leave them out. They are attached by hand so
  // that SetupEvent itself meets the faulty commands.
  for (const char* id : {"a", "b", "c"}) manager->currentEvents.AttachEvent(id, id, false, false);
  manager->SetupEvent("a", "a", SceneId::Home, true);
  manager->SetupEvent("b", "b", SceneId::Home, true);
  manager->SetupEvent("c", "c", SceneId::Home, true);
  EXPECT_TRUE(logs.Contains("EventManager: Invalid format of Event command 's'."));
  EXPECT_TRUE(logs.Contains("EventManager: Invalid SceneId 'Mars'."));
  EXPECT_TRUE(logs.Contains("EventManager: Invalid format of Event sub command 'so'."));
  EXPECT_TRUE(runs.empty());
}

TEST_F(EventManagerTest, AutomaticEventsRunOneAtATimeByPriority) {
  runFrames = 3;
  // The lower priority is written first, so starting in table order would fail. The objects a and
  // b do not exist, and the events still run: an automatic start needs no object to show a marker
  // on.
  MakeEvents(
      "low,ms,s[Home]:so[a],lowfx,0,0,,100,1,0,1,0\n"
      "high,ms,s[Home]:so[b],highfx,0,0,,100,5,0,1,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::Home);
  EXPECT_EQ(runs, Ids{"highfx"});
  EXPECT_TRUE(manager->IsInEvent());
  EXPECT_TRUE(Hooks().events.InEvent());
  // A run lasts three frames. After two of them the first still holds the manager; four more let
  // it end and the second begin.
  Frames(2);
  EXPECT_EQ(runs, Ids{"highfx"});
  Frames(4);
  EXPECT_EQ(runs, (Ids{"highfx", "lowfx"}));
  Frames(6);
  EXPECT_FALSE(manager->IsInEvent());
  EXPECT_TRUE(Available().empty());
  // Both events are one-time and leave the registry when they finish, and each run is counted
  // once.
  EXPECT_EQ(system->GetEventTriggerCount("high"), 1);
  EXPECT_EQ(system->GetEventTriggerCount("low"), 1);
}

TEST_F(EventManagerTest, ARunThatWaitedStartsOnlyAnEventStillAvailable) {
  // Two deliveries of one event registered in the same refresh: the second
  // start waits for the first run, which removes the event.
  runFrames = 3;
  MakeEvents(
      "parcel,ms,s[Home],parcelfx,0,0,,100,0,0,1,0\n"
      "bell,ms,none,bellfx,0,0,,100,0,0,1,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupEvent("parcel", "Home", SceneId::Home, true);
  manager->SetupEvent("parcel", "Home", SceneId::Home, true);
  // The bell is queued behind the second parcel start. It must still run, which shows that a start
  // skipped because its event is gone does not block the queue.
  manager->SetupEvent("bell", "none", SceneId::Home, true);
  Frames(20);
  EXPECT_EQ(runs, (Ids{"parcelfx", "bellfx"}));
  EXPECT_EQ(system->GetEventTriggerCount("parcel"), 1);
  EXPECT_FALSE(manager->IsInEvent());
}

TEST_F(EventManagerTest, ASceneSetUpDuringARunDoesNotQueueTheRunningEvent) {
  runFrames = 3;
  objects["Character_0"];
  AddCharacter(SceneId::Home);
  MakeEvents(
      "tidy,ms,s[Home],tidyfx,0,0,,100,0,1,1,0\n"
      "hug,ms,anyCharacter,hugfx,0,0,,100,0,0,1,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupEvent("tidy", "Home", SceneId::Home, true);
  // Tidy holds the manager, so this start is queued. The reload below reaches hug again for both
  // children, and yet Character_0 must not be served twice.
  manager->SetupEvent("hug", "Character_0", SceneId::Home, true);
  ASSERT_EQ(runs, Ids{"tidyfx"});
  manager->SetupSceneEvent(SceneId::Home);  // a reload while tidy runs
  Frames(30);
  // tidy (repeatable) is not run again by the reload; hug runs once for each child.
  EXPECT_EQ(runs, (Ids{"tidyfx", "hugfx", "hugfx"}));
  // One event with two sources runs once for each source, in order. Character_1 has no fake object
  // here and is served all the same.
  EXPECT_EQ(runSources, (Ids{"Home", "Character_0", "Character_1"}));
  EXPECT_TRUE(manager->IsEventAvaliable("tidy"));
}

TEST_F(EventManagerTest, ATapDuringARunningEventDoesNothing) {
  runFrames = 3;
  objects["desk"];
  objects["lamp"];
  MakeEvents(
      "a,ms,s[Home]:so[desk],afx,0,0,,100,0,0,0,0\n"
      "b,ms,s[Home]:so[lamp],bfx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::Home);
  manager->StartEvent("a", "desk");
  // A tap during a run is dropped, not queued: ten frames later the lamp's event has still not
  // run, and it keeps its marker for a later tap.
  manager->StartEvent("b", "lamp");
  Frames(10);
  EXPECT_EQ(runs, Ids{"afx"});
  EXPECT_TRUE(manager->IsEventAvaliable("b"));
  EXPECT_EQ(Shown("lamp"), Ids{"b"});
  manager->StartEvent("b", "lamp");
  Frames(10);
  EXPECT_EQ(runs, (Ids{"afx", "bfx"}));
}

TEST_F(EventManagerTest, ARepeatableEventStaysWhileItsConditionHolds) {
  objects["desk"];
  objects["lamp"];
  // The condition asks for more than 5. With 10 it holds after the first run, so the marker stays
  // for another tap.
  system->SetResource("money", 10);
  MakeEvents(
      "rep,ms,s[Home]:so[desk],repfx,ResourceGreaterThan[money][5],0,,100,0,1,0,0\n"
      "once,ms,s[Home]:so[lamp],oncefx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::Home);
  manager->StartEvent("rep", "desk");
  manager->StartEvent("once", "lamp");
  EXPECT_EQ(Shown("desk"), Ids{"rep"});
  EXPECT_TRUE(manager->IsEventAvaliable("rep"));
  EXPECT_TRUE(Shown("lamp").empty());
  EXPECT_FALSE(manager->IsEventAvaliable("once"));
  system->SetResource("money", 0);
  // The condition fails now, but the tap still runs the event, since it was already on offer. Only
  // after the run is the condition weighed again: the marker goes, while the registry keeps the
  // repeatable event.
  manager->StartEvent("rep", "desk");
  EXPECT_EQ(runs, (Ids{"repfx", "oncefx", "repfx"}));
  EXPECT_TRUE(Shown("desk").empty());
  EXPECT_TRUE(manager->IsEventAvaliable("rep"));
  EXPECT_EQ(system->GetEventTriggerCount("rep"), 2);
  EXPECT_EQ(system->GetEventTriggerCount("once"), 1);
}

TEST_F(EventManagerTest, RegisteringAnAvailableIdWarnsAndStillPlacesIt) {
  objects["desk"];
  MakeEvents("e,ms,s[Home]:so[desk],fx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  // No SetupSceneEvent came before this, so the marker on the desk is the work of RegisterEvent.
  // The source must not be listed a second time.
  manager->RegisterEvent("e");
  EXPECT_TRUE(logs.Contains("EventManager (RegisterEvent): EventId with [e] has already been existed"));
  EXPECT_EQ(Shown("desk"), Ids{"e"});
  EXPECT_EQ(manager->currentEvents.FindEventSources("e")->size(), 1u);
}

TEST_F(EventManagerTest, RegistrationIgnoresPhaseChanceAndLockAndWaitsForARunningEvent) {
  runFrames = 2;
  objects["desk"];
  // The late row fails every test of a refresh: another phase, chance 0 and locked by default.
  // Registration passes over all three but still reads the flags, and IsWeekday makes it special
  // on this Monday.
  MakeEvents(
      "run,ms,none,runfx,0,0,,100,0,0,0,0\n"
      "late,ee,s[Home]:so[desk],fx,0,1,IsWeekday,0,0,0,0,1\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::Home);
  ASSERT_TRUE(manager->IsInEvent());
  // The none event is still running for two frames, so the registration is put off.
  // IsInRegisterEvent reports that wait, and the id enters the registry only once the run has
  // ended.
  manager->RegisterEvent("late");
  EXPECT_TRUE(manager->IsInRegisterEvent());
  EXPECT_TRUE(Hooks().events.InRegisterEvent());
  EXPECT_FALSE(manager->IsEventAvaliable("late"));
  Frames(5);
  EXPECT_FALSE(manager->IsInRegisterEvent());
  EXPECT_TRUE(manager->IsEventAvaliable("late"));
  EXPECT_TRUE(manager->currentEvents.IsCritical("late"));
  EXPECT_TRUE(manager->currentEvents.IsSpecial("late"));
  EXPECT_EQ(Shown("desk"), Ids{"late"});
}

TEST_F(EventManagerTest, LeavingASceneDetachesEveryListedObject) {
  AddCharacter(SceneId::School);
  AddCharacter(SceneId::School);
  for (const char* id : {"Character_0", "Character_1", "Character_2", "lamp"}) objects[id];
  MakeEvents("talk,ms,anyCharacter,fx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::School);
  // The lamp shows a waiting id and not an event, and leaving the scene has to clear both kinds of
  // marker.
  manager->AttachWaitingEvent("lamp", "wid_1");
  ASSERT_EQ(manager->eventInsts.at("talk").SceneObjectIds.size(), 3u);
  manager->DetachAllEventInst();
  for (const char* id : {"Character_0", "Character_1", "Character_2"}) {
    EXPECT_TRUE(Shown(id).empty()) << id;
    // One call for each object: with three characters under a single event, none may be skipped
    // and none told twice.
    EXPECT_EQ(objects[id].detachCalls, 1) << id;
  }
  EXPECT_TRUE(objects["lamp"].waiting.empty());
  EXPECT_TRUE(manager->eventInsts.empty());
  EXPECT_TRUE(manager->IsEventAvaliable("talk"));  // the registry keeps it for the next visit
}

TEST_F(EventManagerTest, MarkersNeedAnObjectOfTheLoadedScene) {
  MakeEvents("e,ms,s[Home]:so[ghost],fx,0,0,,100,0,0,0,0\n");
  manager->RefreshEventAtTime(GameTime::MorningStart);
  manager->SetupSceneEvent(SceneId::Home);
  // The ghost has no object in the scene, so nothing is listed for it. The event itself stays on
  // offer, and detaching the absent marker must not remove it either.
  EXPECT_TRUE(manager->eventInsts.empty());
  manager->DetachSceneObjectEvent("e", "ghost");  // nothing listed: nothing happens
  EXPECT_TRUE(manager->IsEventAvaliable("e"));
}

TEST_F(EventManagerTest, CountsGateTheDayAndDriveTheSigns) {
  MakeEvents(
      "crit,ms,s[Home],fx,0,1,,100,0,0,0,0\n"
      "marked,ms,s[School]:so[desk],fx,0,0,IsWeekday,100,0,0,0,0\n"
      "kid,ms,anyCharacter,fx,0,1,,100,0,0,0,0\n");
  // The hooks read these two by reference, so setting them to 0 further down reaches the manager
  // without filling the hooks again.
  int waiting = 2, finished = 1;
  fakes.Fill(Hooks().waiting.GetWaitingEventCout, [&] { return waiting; });
  fakes.Fill(Hooks().waiting.GetFinishedEventCout, [&] { return finished; });
  manager->RefreshEventAtTime(GameTime::MorningStart);
  EXPECT_EQ(manager->GetGlobalEventCount(), 3);
  // Two critical events, crit and the child's, plus 2 waiting and 1 finished make 5. The special
  // total adds marked, which is special because its IsWeekday holds, and gives 6.
  EXPECT_EQ(manager->GetCriticalEventCount(), 2 + 2 + 1);
  EXPECT_EQ(Hooks().events.GetCriticalEventCount(), 5);
  EXPECT_EQ(manager->GetTotalSpecailEventCount(), 1 + 5);
  EXPECT_TRUE(manager->IsSpecialOrCritical("marked"));
  EXPECT_EQ(manager->EventOnSceneCount("crit", SceneId::Home), 1);
  // A character event is counted in the scene where its character is, not in a scene named by the
  // row.
  EXPECT_EQ(manager->EventOnSceneCount("kid", SceneId::School), 1);  // the child is at School
  EXPECT_EQ(manager->EventOnSceneCount("kid", SceneId::Home), 0);
  // With nothing waiting, the answers for the scenes below rest on the events alone.
  waiting = finished = 0;
  EXPECT_TRUE(manager->IsSpecialAtScene(SceneId::School));   // marked and the child's critical event
  EXPECT_TRUE(manager->IsSpecialAtScene(SceneId::Home));     // crit
  EXPECT_FALSE(manager->IsSpecialAtScene(SceneId::Park));
  EXPECT_TRUE(manager->IsSpecialAtOtherScene(SceneId::Home));
  EXPECT_TRUE(manager->IsAnySpecailEvent());
  // No event belongs to the Park, so a waiting entry there is by itself enough to turn its sign
  // on.
  fakes.Fill(Hooks().waiting.GetWaitingEventCountAtScene, [](SceneId sid) { return sid == SceneId::Park ? 1 : 0; });
  EXPECT_TRUE(manager->IsSpecialAtScene(SceneId::Park));
}

TEST_F(EventManagerTest, ACriticalEventHoldsThePhaseUntilItHasRun) {
  SetClock("2026-01-05T09:00:00");
  runFrames = 2;
  MakeEvents("crit,ms,s[Home]:so[desk],fx,0,1,,100,0,0,0,0\n");
  objects["desk"];
  system->playerData.CurrentGameTime = GameTime::MorningStart;
  manager->RefreshEventAtTime(GameTime::MorningStart);
  // One critical event is on offer, so the step to the next phase is refused. Starting it does not
  // lift the hold: the run takes two frames, and the phase moves on to MorningEnd only after it
  // has ended and the critical count is 0.
  system->ToNextGameTime(true);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::MorningStart);
  manager->StartEvent("crit", "desk");
  system->ToNextGameTime(true);  // running: the phase waits
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::MorningStart);
  Frames(4);
  EXPECT_EQ(manager->GetCriticalEventCount(), 0);
  system->ToNextGameTime(true);
  EXPECT_EQ(system->GetCurrentGameTime(), GameTime::MorningEnd);
  EXPECT_TRUE(logs.Contains("Refreshing GameTime: MorningEnd"));
}

TEST_F(EventManagerTest, TheGameHooksReachTheManager) {
  MakeEvents("e,ms,s[Home],fx,0,0,,100,0,0,0,1\n");
  Hooks().events.RefreshEventAtTime(GameTime::MorningStart, false);
  EXPECT_TRUE(logs.Contains("Refreshing GameTime: MorningStart"));
  EXPECT_TRUE(Hooks().events.GetDefaultLock("e"));
  EXPECT_TRUE(system->GetEventLock("e"));
  // The manager fills these hooks while it lives and empties them when it goes, so a caller can
  // test a hook and find no dangling call behind it.
  manager.reset();
  EXPECT_FALSE(Hooks().events.RefreshEventAtTime);
  EXPECT_FALSE(Hooks().events.GetCriticalEventCount);
}

TEST_F(EventManagerTest, ACharactersObjectIsRedrawnFromItsRecord) {
  objects["Character_0"];
  MakeEvents("");
  // The object is found through the character's own record, so the first argument may be any text.
  manager->UpdateCharacterInst("unused", Child());
  EXPECT_EQ(objects["Character_0"].setDataCalls, 1);
}

TEST_F(EventManagerTest, AnUnknownIdRunsNothing) {
  MakeEvents("");
  manager->StartEvent("ghost", "desk");
  // A single StartEvent looks the id up twice, and each failed lookup warns. A change in the
  // number of lookups changes this count.
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Event with Id(ghost) is not found."), 2);
  EXPECT_FALSE(manager->IsInEvent());
  EXPECT_TRUE(runs.empty());
}

// The rows hold empty cells, unclosed brackets, unknown words, numbers out of range and bytes that
// are not UTF-8. Every phase and scene pair below must pass without a crash and without a run that
// never ends. The last row is sound apart from its id, so it also follows bad bytes through a
// save.
TEST_F(EventManagerTest, NoTableContentCrashesTheEngine) {
  objects["x"];
  MakeEvents(
      "a,all,,,,1,,100,0,1,1,0\n"
      "b,all,\"s[Home]:so[x]:so[y]|none\",\"Check[Check[\",\"Check[Check[]]\",0,\"&&|\",100,0,0,1,0\n"
      "c,all,s[]:[],fx,[[[,0,:::,abc,zz,1,1,0\n"
      "d,all,anyCharacter:so[x],fx,\"CharacterAtScene[9999]\",1,0,-5,99999999999,0,1,0\n"
      "e,all,oneCharacter,,\"\xff\xfe\",0,,100,0,1,1,0\n"
      "bad\xff\x01id,all,none,fx,0,1,,100,0,0,0,0\n");
  for (GameTime time : {GameTime::MorningStart, GameTime::AfternoonEnd, GameTime::Tutorial}) {
    manager->RefreshEventAtTime(time);
    for (SceneId sid : {SceneId::None, SceneId::Home, SceneId::School, SceneId::Park}) {
      manager->SetupSceneEvent(sid);
      Frames(2);
    }
    manager->DetachAllEventInst();
  }
  EXPECT_FALSE(manager->IsInEvent());
  manager->RefreshEventAtTime(GameTime::MorningStart);
  // In memory the id keeps its raw bytes. Saving replaces ff with ef bf bd, so after the reload
  // the event answers to the changed id, and the total stays the same.
  EXPECT_TRUE(manager->IsEventAvaliable("bad\xff\x01id"));
  const int available = manager->GetGlobalEventCount();
  MakeEvents("");  // the stored registry, bad bytes replaced, reads back
  EXPECT_EQ(manager->GetGlobalEventCount(), available);
  EXPECT_TRUE(manager->IsEventAvaliable("bad\xef\xbf\xbd\x01id"));
}

}  // namespace

namespace {

// An event whose effects are the real words: a dialogue, then happiness + 1
// and a message of 20 energy, each pop-up open until the test closes it.
class StoppedEventTest : public EventManagerTest {
 protected:
  // Each pop-up records its text and then waits frame by frame until open_ is false, so a test can
  // quit with one still open. Keys are returned as their own text, which spares the test any
  // localized strings.
  StoppedEventTest() {
    auto open = [this](const std::string& what) -> engine::Task {
      // The text is stored before the first wait, so the coroutine does not need the caller's
      // string after it resumes.
      shown.push_back(what);
      open_ = true;
      while (open_) co_await engine::NextFrame{};
    };
    Hooks().dialogue.Popup = [open](const std::string& id, const std::string&) { return open(id); };
    Hooks().dialogue.ScenePopup = [open](const std::string& text, const std::string&) { return open(text); };
    Hooks().localization.GetStringByKey = [](const std::string& key) { return key; };
  }
  void CloseShown() {
    open_ = false;
    // The frames let the waiting pop-up notice that it was closed and the effects go on. The next
    // pop-up may open within them and set open_ again.
    Frames(2);
  }
  std::vector<std::string> shown;

 private:
  bool open_ = false;
};

// Quits with a pop-up open and reads the save back. At the dialogue nothing has been paid, so the
// save holds happiness 3, energy 30, no count and the event still on offer. At the message both
// changes are made, so it holds 4, 50 and a count of 1, and a one-time event is gone from the
// stored registry. A quit may therefore neither lose a payment nor offer it twice.
TEST_F(StoppedEventTest, AQuitAfterTheEffectsBeganFinishesTheEventWithThemAndItsEndMakesNothingAgain) {
  struct Case {
    const char* name;
    bool repeatable;
    int shownAtQuit;  // 1: the dialogue, 2: the energy message
  };
  for (const Case& c : {Case{"one-time, at the dialogue", false, 1}, Case{"one-time, at the message", false, 2},
                        Case{"repeatable, at the message", true, 2}}) {
    SCOPED_TRACE(c.name);
    shown.clear();
    objects["oven"];
    MakeEvents(std::string("meal,ms,s[Home]:so[oven],dialogueN[talk]&characterChangeHappy[1]&changeResource[energy][20],") +
               "0,0,,100,0," + (c.repeatable ? "1" : "0") + ",0,0\n");
    // MakeEvents gives each new manager the recording fake, so the real effect words have to be
    // put back after it.
    manager->SetEffectRunner(nullptr);
    // The cases share one game, so energy, happiness and the event counts left by the case before
    // are set back here. The maximum of 100 leaves room for 30 + 20.
    system->SetMaxResource("energy", 100);
    system->SetResource("energy", 30);
    Child().Happiness = 3;
    system->eventExtraData = {};
    manager->RefreshEventAtTime(GameTime::MorningStart);
    manager->SetupSceneEvent(SceneId::Home);
    manager->StartEvent("meal", "oven");
    // Closing the dialogue lets the effects run on through the happiness change to the energy
    // message, which becomes the second entry in shown.
    if (c.shownAtQuit == 2) CloseShown();
    ASSERT_EQ(static_cast<int>(shown.size()), c.shownAtQuit);
    system->OnApplicationQuit();

    const bool paid = c.shownAtQuit == 2;
    const tumo::PlayerPresistentData player = Saves().LoadPlayerData();
    EXPECT_EQ(player.Characters[0].Happiness, paid ? 4 : 3);
    EXPECT_EQ(player.Resources.at("energy"), paid ? 50 : 30) << "the shown message's change is kept";
    const tumo::EventExtraDatas counts = Saves().LoadEventExtraDatas();
    // An event that has not been counted has no entry, and at would throw for it, so count is
    // asked first.
    EXPECT_EQ(counts.eventCount.count("meal") ? counts.eventCount.at("meal") : 0, paid ? 1 : 0);
    const auto stored = Saves().LoadAvaliableEventIds<tumo::AvaliableEventIds>();
    EXPECT_EQ(stored.IsEventAvailable("meal"), !paid || c.repeatable) << "a restart offers only what was not paid";

    // The game goes on (a pause did the same): the rest of the run makes nothing a second time.
    while (!shown.empty() && manager->IsInEvent()) CloseShown();
    // All three cases end alike once the run is played out. A second payment would show here as
    // energy 70, happiness 5 or a count of 2.
    EXPECT_EQ(system->GetResource("energy"), 50);
    EXPECT_EQ(Child().Happiness, 4);
    EXPECT_EQ(system->GetEventTriggerCount("meal"), 1);
    EXPECT_EQ(manager->IsEventAvaliable("meal"), c.repeatable);
  }
}

}  // namespace
