#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/game_fixture.h"
#include "content/csv_table.h"
#include "content/table_builder.h"
#include "engine/app/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite_renderer.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"
#include "world/event_sprite_button.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"

// A game whose event engine holds the test's own rows (an effect runner that
// records each run in place of the real one), with the waiting and scene
// managers of the game, and the authored layouts of the build's assets.
class WorldFixture : public GameFixture {
 protected:
  static constexpr const char* kHeading =
      "EventId,TriggerTime,TriggerSource,TriggerEffect,TriggerCondition,IsCritical,IsSpecial,TriggerChance,"
      "Priority,Repeatable,IsAuto,LockByDefault\n";

  explicit WorldFixture(const std::string& rows = "") {
    game->DropEventServices();
    tumo::TableBuilder builder("events.csv", nullptr);
    events = std::make_unique<tumo::EventManager>(
        *game, builder.BuildEvents(tumo::CSVTable::FromText(std::string(kHeading) + "first,,,,,,,,,,,\n" + rows)));
    events->SetEffectRunner([this](tumo::MultipleCommand, std::string soid) -> engine::Task {
      runs.push_back(soid);
      co_return;
    });
    waiting = std::make_unique<tumo::WaitingManager>(*game);
    scenes = std::make_unique<tumo::SceneManager>(*game);
  }
  ~WorldFixture() override {
    scenes.reset();
    waiting.reset();
    events.reset();
  }

  tumo::SceneObject* Object(const std::string& id) { return scenes->FindSceneObject(id); }

  // Where the object's touch area is on screen.
  engine::Vec2 ScreenPointOf(const std::string& id) {
    tumo::SceneObject* o = Object(id);
    const engine::Vec2 centre = o->myRenderer->WorldRect().Center();
    return game->Engine().MainCamera().WorldToScreen(centre);
  }
  void Press(engine::Vec2 p) {
    game->Engine().GetInput().Press(p);
    Frames(1);
  }
  void Release(engine::Vec2 p) {
    game->Engine().GetInput().Release(p);
    Frames(1);
  }

  std::unique_ptr<tumo::EventManager> events;
  std::unique_ptr<tumo::WaitingManager> waiting;
  std::unique_ptr<tumo::SceneManager> scenes;
  std::vector<std::string> runs;  // the object of each effect run
};
