#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../core/game_fixture.h"
#include "content/csv_reader.h"
#include "content/csv_table.h"
#include "content/table_builder.h"
#include "core/hook_registration.h"
#include "events/event_manager.h"

// A scene object that remembers what the event engine told it.
struct FakeSceneObject : tumo::EventSceneObject {
  std::vector<std::string> events;  // the events it shows
  std::string waiting;              // the waiting id it shows
  int detachCalls = 0;
  int setDataCalls = 0;
  void AttachEvent(const std::string& id) override { events.push_back(id); }
  void DetachEvent(const std::string& id) override {
    ++detachCalls;
    std::erase(events, id);
  }
  void AttachWaitingEvent(const std::string& wid) override { waiting = wid; }
  void DetachWaitingEvent() override { waiting.clear(); }
  void SetData(const tumo::CharacterPresistentData&) override { ++setDataCalls; }
};

// A game with an EventManager over an event table written as content (the
// heading row comes first, as in the authored file), a fake loaded scene and
// an effect runner that records each run and lasts runFrames frames.
class EventFixture : public GameFixture {
 protected:
  static constexpr const char* kHeading =
      "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,TriggerChance,"
      "Priority,Repeatable,IsAuto,LockByDefault\n";

  // Rows without the heading; replaces the manager.
  void MakeEvents(const std::string& rows) {
    tumo::TableBuilder builder("events.csv", nullptr);
    MakeEvents(builder.BuildEvents(tumo::CSVTable::FromText(std::string(kHeading) + rows)));
  }
  void MakeEvents(tumo::EventData table) {
    game->DropEventServices();
    manager.reset();
    manager = std::make_unique<tumo::EventManager>(*game, std::move(table));
    // The fake scene stands where the dropped scene manager stood.
    fakes.Clear();
    fakes.Fill(Hooks().scenes.GetCurrentSceneId, [this] { return scene; });
    fakes.Fill(Hooks().scenes.FindSceneObject, [this](const std::string& soid) -> tumo::EventSceneObject* {
      const auto it = objects.find(soid);
      return it == objects.end() ? nullptr : &it->second;
    });
    // Nothing waits: the waiting manager is dropped with the scene manager.
    fakes.Fill(Hooks().waiting.GetWaitingEventCout, [] { return 0; });
    fakes.Fill(Hooks().waiting.GetFinishedEventCout, [] { return 0; });
    fakes.Fill(Hooks().waiting.GetWaitingEventCountAtScene, [](tumo::SceneId) { return 0; });
    fakes.Fill(Hooks().waiting.GetFinishedEventCountAtScene, [](tumo::SceneId) { return 0; });
    manager->SetEffectRunner([this](tumo::MultipleCommand cell, std::string soid) { return Effect(cell, soid); });
  }

  engine::Task Effect(tumo::MultipleCommand cell, std::string soid) {
    runs.push_back(cell.line.empty() ? "" : cell.line[0].mainCommand.command);
    runSources.push_back(soid);
    for (int i = 0; i < runFrames; ++i) co_await engine::NextFrame{};
  }

  // The first character, the child (a new save has it, at School).
  tumo::CharacterPresistentData& Child() { return *system->GetCharacterData(0); }
  // Adds a character in the scene; returns it.
  tumo::CharacterPresistentData& AddCharacter(tumo::SceneId sid, int happy = 3) {
    const int n = system->AddNewCharacter(sid, tumo::CharacterSkinId::TumoNormal, happy, 3);
    return *system->GetCharacterData(n - 1);
  }
  tumo::MultipleCommand Cell(const std::string& text) {
    engine::LogCapture quiet;
    return tumo::CSVReader::ParseCommand(text, -1);
  }

  ~EventFixture() override { manager.reset(); }

  std::unique_ptr<tumo::EventManager> manager;
  tumo::SceneId scene = tumo::SceneId::Home;
  std::map<std::string, FakeSceneObject> objects;
  std::vector<std::string> runs;        // first effect word of each run, in order
  std::vector<std::string> runSources;  // the soid of each run
  int runFrames = 0;
  // The hooks a test fills in place of the dropped services; emptied before what they read goes.
  tumo::HookRegistration fakes;
};
