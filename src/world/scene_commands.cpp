/*
 * Gives the engine's driver a JSON view of the running scene and a world point for a node.
 * RegisterSceneCommands installs both, and the helpers above it each turn one kind of node into
 * JSON. Scene objects and stand-alone buttons go into one list with the same keys, so a reader can
 * treat them alike.
 */
#include "world/scene_commands.h"

#include <cmath>
#include <cstdio>

#include "core/enum_names.h"
#include "engine/app/driver.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/label.h"
#include "events/wait_log_ui.h"
#include "world/event_sprite_button.h"
#include "world/scene_button.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"
#include "world/scene_static_data.h"
#include "world/wall_clock.h"

namespace tumo {

namespace {

using nlohmann::json;

// Searches depth first, testing the node itself before its children, and gives the first match in
// child order or null when the subtree has none.
engine::Collider* FirstCollider(engine::Node& node) {
  if (auto* c = dynamic_cast<engine::Collider*>(&node)) return c;
  for (const auto& child : node.Children())
    if (engine::Collider* c = FirstCollider(*child)) return c;
  return nullptr;
}

// The world centre of a collider's box.
engine::Vec2 ColliderCentre(const engine::Collider& c) {
  // A collider sized by its sprite is centred on the picture's world rectangle, because a pivot
  // away from the middle puts that centre off the node's position. Otherwise the offset is
  // converted from the collider's own space.
  if (auto* picture = dynamic_cast<const engine::SpriteRenderer*>(c.Parent());
      c.useSpriteSize && picture && picture->sprite)
    return picture->WorldRect().Center();
  return c.LocalToWorld(c.offset);
}

// The name of the sprite a character's body is drawn with (its skin), or null for other objects.
json SkinDrawn(const SceneObject& o) {
  if (!o.trigger) return nullptr;
  // Only direct children of the trigger are searched, and the first picture named "Skin" decides,
  // even when it has no sprite and the answer is null.
  for (const auto& child : o.trigger->Children()) {
    const auto* part = dynamic_cast<const engine::SpriteRenderer*>(child.get());
    if (part && part->Name() == "Skin") return part->sprite ? json(part->sprite->name) : json(nullptr);
  }
  return nullptr;
}

json ObjectJson(const SceneObject& o) {
  json waitLog = nullptr;
  if (const WaitLogUI* log = o.WaitLog()) waitLog = json::array({log->MessageText->text, log->TimeText->text});
  const bool hasSign = o.trigger && o.trigger->Sign;
  // An object without an event reports null, not an empty string. The sign's value is its own
  // switch, so it can be true while the object is hidden.
  return {{"id", o.Id},
          {"active", o.isActive},
          {"visible", o.Visible()},
          {"event", o.HasEvent() ? json(o.trigger->savedEventId) : json(nullptr)},
          {"special", o.IsSpecial()},
          {"sign", hasSign && o.trigger->Sign->ActiveSelf()},
          {"waitLog", waitLog},
          {"skin", SkinDrawn(o)}};
}

// A stand-alone button of the scene (the ad sign) in the same shape: active
// while it offers something, never an event, a sign or a note of its own.
json ButtonJson(const SceneButton& b) {
  return {{"id", b.Name()},   {"active", b.IsActive}, {"visible", b.ActiveSelf()}, {"event", nullptr},
          {"special", false}, {"sign", false},        {"waitLog", nullptr},        {"skin", nullptr}};
}

// A wall clock as drawn: where its hands point (degrees clockwise from
// twelve) and the time they read, "h:mm" on the twelve hours of the face.
json ClockJson(const WallClock& c) {
  // A missing hand counts as 0 degrees, so a clock with no hands still reads "12:00"; "visible" is
  // false then.
  const float hour = c.hourHand ? WallClock::AngleShown(*c.hourHand) : 0;
  const float minute = c.minuteHand ? WallClock::AngleShown(*c.minuteHand) : 0;
  const bool drawn = c.ActiveInHierarchy() && c.hourHand && c.hourHand->sprite && c.minuteHand && c.minuteHand->sprite;
  // An hour is 30 degrees and a minute 6, so angles of 105 and 180 read 3:30. The hour is cut
  // down, so a hand between two numbers reads the earlier one. Minutes are rounded, and the
  // remainder turns 359.9 degrees into 0 instead of 60.
  const int hours = static_cast<int>(hour / 30), minutes = static_cast<int>(std::lround(minute / 6)) % 60;
  char shows[8];
  std::snprintf(shows, sizeof shows, "%d:%02d", hours == 0 ? 12 : hours, minutes);
  return {{"id", c.Name()}, {"visible", drawn}, {"hourAngle", hour}, {"minuteAngle", minute}, {"shows", shows}};
}

json ClocksJson(const SceneManager& scenes) {
  json clocks = json::array();
  if (SceneStaticData* layout = scenes.CurrentLayout())
    for (const auto& child : layout->Children())
      if (auto* c = dynamic_cast<const WallClock*>(child.get())) clocks.push_back(ClockJson(*c));
  return clocks;
}

}  // namespace

void RegisterSceneCommands(engine::Driver& driver) {
  // A scene object's ClickCollider is preferred, since the first collider in its tree may be a
  // different one. A node with no collider gives its own position.
  driver.SetWorldCentre([](engine::Node& node) {
    auto* object = dynamic_cast<SceneObject*>(&node);
    engine::Collider* c = object && object->trigger && object->trigger->ClickCollider ? object->trigger->ClickCollider
                                                                                      : FirstCollider(node);
    return c ? ColliderCentre(*c) : node.WorldPosition();
  });
  driver.AddCommand("scene", [](const json&) {
    SceneManager* scenes = SceneManager::ins();
    if (!scenes) return engine::DriverReply::Fail("no scene manager is running");
    json objects = json::array();
    for (const SceneObject* o : scenes->SceneObjects()) objects.push_back(ObjectJson(*o));
    for (const SceneButton* b : scenes->SceneButtons()) objects.push_back(ButtonJson(*b));
    json slots = json::object();
    // Without stored data for the current scene, "slots" stays an empty object.
    if (const ScenePresistentData* data = scenes->GetSceneData(scenes->sid()))
      for (const auto& [key, occupant] : data->SceneObjectInSlots) slots[key] = occupant;
    return engine::DriverReply::Ok(
        {{"id", EnumNameString(scenes->sid())}, {"objects", objects}, {"slots", slots}, {"clocks", ClocksJson(*scenes)}});
  });
}

}  // namespace tumo
