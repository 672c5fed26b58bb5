/*
 * Turns a scene layout's JSON into a tree of engine nodes. BuildSceneLayout makes the root and its
 * slider, then adds the slots and the objects in the order they were read. An ordinary scene
 * object gets its settings, then its picture and trigger, and is initialised and switched on or
 * off before it joins the root. Pictures come from the running game's sprite hooks, so a layout
 * built without them has the same nodes but no sprites. Collect runs last, because its lists show
 * which nodes are enabled at that moment.
 */
#include "world/scene_static_data.h"

#include "core/enum_names.h"
#include "core/game_services.h"
#include "engine/scene/collider.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "world/ad_button.h"
#include "world/event_sprite_button.h"
#include "world/scene_button_object.h"
#include "world/scene_layout_file.h"
#include "world/scene_slider.h"
#include "world/static_scene_object.h"
#include "world/wall_clock.h"

namespace tumo {

using nlohmann::json;

namespace {

constexpr float kPixelsPerUnit = 100;
// The picture row that lands on world y 0: row 0 becomes 9.6 and row 1920 becomes -9.6.
constexpr float kReferenceHalfHeight = 960;

void CollectEnabled(engine::Node& node, SceneStaticData& root) {
  // Stopping here leaves out the whole branch, so an enabled slot under a disabled parent is not
  // listed either.
  if (!node.ActiveSelf()) return;
  if (auto* slot = dynamic_cast<SceneSlot*>(&node)) root.sceneSlots.push_back(slot);
  if (auto* object = dynamic_cast<SceneObject*>(&node)) root.staticSceneObjects.push_back(object);
  for (const auto& child : node.Children()) CollectEnabled(*child, root);
}

// A point of the background picture (pixels from its top left) in the world,
// with the picture centred on the scene's origin.
engine::Vec2 PlaceOf(std::optional<float> x, std::optional<float> y, float width) {
  // With a width of 1080, x 810 gives (810 - 540) / 100 = 2.7, and y 1160 gives (960 - 1160) / 100
  // = -2. Picture rows count downwards while world y grows upwards, hence the swapped subtraction.
  // A missing coordinate falls on 0.
  return {(x.value_or(width / 2) - width / 2) / kPixelsPerUnit,
          (kReferenceHalfHeight - y.value_or(kReferenceHalfHeight)) / kPixelsPerUnit};
}

// The running game's sprite lookups, or null before its sprite atlas is made.
const SpriteHooks* Sprites() {
  GameServices* game = GameServices::Current();
  if (!game) return nullptr;
  const SpriteHooks& h = game->Hooks().sprites;
  // The four lookups count as one set, so a caller holding a non-null result may call any of them
  // without a further check.
  const bool filled = h.GetSceneSprite && h.GetGeneralSceneSpriteAtlas && h.GetSceneObject && h.GetCommonUI;
  return filled ? &h : nullptr;
}

// AdButton and WallClock never get here, since BuildSceneLayout builds those two itself. A new
// kind of SceneObject needs its own line.
std::unique_ptr<SceneObject> MakeObject(const std::string& kind) {
  if (kind == "SceneObject") return std::make_unique<SceneObject>();
  if (kind == "SceneButtonObject") return std::make_unique<SceneButtonObject>();
  if (kind == "StaticSceneObject") return std::make_unique<StaticSceneObject>();
  return nullptr;
}

engine::SpritePtr PictureOf(const SceneLayoutFile::Object& o, SceneId scene, SceneObject& object) {
  const SpriteHooks* atlas = Sprites();
  if (!atlas) return nullptr;
  if (dynamic_cast<StaticSceneObject*>(&object)) {
    const std::string& name = o.sceneMorningImageName;
    engine::SpritePtr own = name.empty() ? nullptr : atlas->GetSceneSprite(scene, name);
    // The general atlas is asked only when the scene has no sprite of that name; an empty name
    // skips both lookups.
    return own || name.empty() ? own : atlas->GetGeneralSceneSpriteAtlas(name);
  }
  // The fallback is why BuildSceneLayout sets the Id before it calls BuildBody. A sprite given as
  // an empty string does not fall back and means no picture.
  const std::string name = o.sprite.value_or(object.Id);
  return name.empty() ? nullptr : atlas->GetSceneObject(name);
}

// The picture, and for a touchable object its trigger around it: a collider
// the size of the picture, an outline, a sign and the waiting log's pivot
// above the picture.
void BuildBody(SceneObject& object, const SceneLayoutFile::Object& o, SceneId scene) {
  // Where the layout is silent, decorations cannot be touched and other objects can.
  const bool touchable = o.touchable.value_or(dynamic_cast<StaticSceneObject*>(&object) == nullptr);
  engine::Node* holder = &object;
  if (touchable) {
    object.trigger = object.Add<EventSpriteButton>();
    holder = object.trigger;
  }
  auto* picture = holder->Add<engine::SpriteRenderer>("Picture");
  picture->sprite = PictureOf(o, scene, object);
  object.myRenderer = picture;
  if (!touchable) return;
  object.trigger->ClickCollider = picture->Add<engine::Collider>();
  picture->Add<engine::Outline>();
  // Without a sprite, a square of one unit with its pivot in the middle stands in, so the sign and
  // the log pivot still get a place, 0.5 above the origin for the log.
  const engine::Vec2 size = picture->sprite ? picture->sprite->WorldSize() : engine::Vec2{1, 1};
  const float pivotY = picture->sprite ? picture->sprite->pivot.y : 0.5f;
  // The distance from the pivot up to the upper edge: a picture 3 units high with its pivot at
  // 0.25 gives 3 * 0.75 = 2.25, and the sign then sits at 2.75.
  const engine::Vec2 top{0, size.y * (1 - pivotY)};
  auto* sign = object.trigger->Add<engine::SpriteRenderer>("Sign");
  if (const SpriteHooks* atlas = Sprites()) sign->sprite = atlas->GetCommonUI("SpecialSign");
  sign->SetSortingLayer("Foreground");
  sign->SetLocalPosition(top + engine::Vec2{0, 0.5f});
  sign->SetActive(false);
  object.trigger->Sign = sign;
  object.waitLogPivot = object.Add<engine::Node>("WaitLogPivot");
  object.waitLogPivot->SetLocalPosition(top);
}

// A field missing from the layout keeps the default of the object's class, so changing such a
// default also changes the layouts that leave it out.
void ApplySettings(SceneObject& object, const SceneLayoutFile::Object& o) {
  object.activeByDefault = o.activeByDefault.value_or(object.activeByDefault);
  object.autoDisableRefresh = o.autoDisableRefresh.value_or(object.autoDisableRefresh);
  object.outLineWidthA = o.outLineWidthA.value_or(object.outLineWidthA);
  object.outLineWidthB = o.outLineWidthB.value_or(object.outLineWidthB);
  object.SetLocalScale({o.scale, o.scale});
  if (auto* door = dynamic_cast<SceneButtonObject*>(&object)) door->sceneId = o.sceneId;
  if (auto* decoration = dynamic_cast<StaticSceneObject*>(&object)) {
    decoration->sceneMorningImageName = o.sceneMorningImageName;
    decoration->sceneAfternoonImageName = o.sceneAfternoonImageName;
    decoration->sceneEvenImageName = o.sceneEvenImageName;
    decoration->sortingLayer = o.sortingLayer.value_or(decoration->sortingLayer);
    decoration->orderInLayer = o.orderInLayer;
  }
}

// The rewarded-video button: its picture (lit, and greyed with "Used" added to
// the name) in front of the scene, a touch area the picture's size and an outline.
std::unique_ptr<AdButton> BuildAdButton(const SceneLayoutFile::Object& o, float width) {
  auto button = std::make_unique<AdButton>(o.Id);
  button->SetLocalPosition(PlaceOf(o.x, o.y, width));
  button->SetLocalScale({o.scale, o.scale});
  button->outLineWidthA = o.outLineWidthA.value_or(button->outLineWidthA);
  auto* picture = button->Add<engine::SpriteRenderer>("Picture");
  picture->SetSortingLayer("Foreground");
  const std::string name = o.sprite.value_or(o.Id);
  if (const SpriteHooks* atlas = Sprites()) {
    button->availableSprite = atlas->GetSceneObject(name);
    button->usedSprite = atlas->GetSceneObject(name + "Used");
  }
  picture->sprite = button->availableSprite;
  button->picture = picture;
  picture->Add<engine::Collider>();
  picture->Add<engine::Outline>();
  button->Init();
  // The qualified call runs Node's own SetActive, whatever override the button's class may have.
  button->engine::Node::SetActive(o.enabled);
  return button;
}

// A wall clock: its two hands, pivoted at its place and drawn over the
// background (the minute hand on top), with the morning's pictures until it
// starts and takes those of the phase.
std::unique_ptr<WallClock> BuildWallClock(const SceneLayoutFile::Object& o, SceneId scene, float width) {
  auto clock = std::make_unique<WallClock>(o.Id);
  clock->scene = scene;
  clock->SetLocalPosition(PlaceOf(o.x, o.y, width));
  clock->SetLocalScale({o.scale, o.scale});
  const SpriteHooks* atlas = Sprites();
  // The name serves both as the node's name and as the start of the sprite's: "HourHand" looks up
  // "HourHandMorning". WallClock::ShowPicturesOfPhase builds its names from the same two words.
  auto hand = [&](const std::string& name, int order) {
    auto* picture = clock->Add<engine::SpriteRenderer>(name);
    picture->SetSortingLayer("Background");
    picture->orderInLayer = order;
    if (atlas) picture->sprite = atlas->GetSceneSprite(scene, name + "Morning");
    return picture;
  };
  clock->hourHand = hand("HourHand", 1);
  clock->minuteHand = hand("MinuteHand", 2);
  clock->engine::Node::SetActive(o.enabled);
  return clock;
}

}  // namespace

// Clearing first lets it run again without duplicates. The lists do not follow later switches, and
// the root's own state is not looked at.
void SceneStaticData::Collect() {
  sceneSlots.clear();
  staticSceneObjects.clear();
  for (const auto& child : Children()) CollectEnabled(*child, *this);
}

std::unique_ptr<SceneStaticData> BuildSceneLayout(const json& layout, const std::string& file) {
  std::vector<FieldFault> faults;
  const std::optional<SceneLayoutFile> read = SceneLayoutFile::Read(layout, faults);
  // Logged before the refusal below, so a rejected layout also leaves its warnings.
  LogFieldFaults(file, faults);
  if (!read) return nullptr;
  auto root = std::make_unique<SceneStaticData>();
  root->Id = read->Id;
  root->SetName("Scene_" + EnumNameString(read->Id));
  root->width = read->width;
  auto* slider = root->Add<SceneSlider>();
  slider->SceneRoot = root.get();
  // The slider has a width of its own, 780 by default, so the layout's must be copied for its pan
  // limits to match the scene.
  slider->width = read->width;
  for (const SceneLayoutFile::Slot& s : read->slots) {
    auto* slot = root->Add<SceneSlot>(s.Id);
    slot->SetLocalPosition(PlaceOf(s.x, s.y, read->width));
    slot->SetActive(s.enabled);
  }
  for (const SceneLayoutFile::Object& o : read->objects) {
    if (o.kind == "AdButton") {
      root->AddChild(BuildAdButton(o, read->width));
      continue;
    }
    if (o.kind == "WallClock") {
      root->AddChild(BuildWallClock(o, read->Id, read->width));
      continue;
    }
    std::unique_ptr<SceneObject> object = MakeObject(o.kind);
    object->Id = o.Id;
    object->SetName(o.Id);
    object->SetLocalPosition(PlaceOf(o.x, o.y, read->width));
    ApplySettings(*object, o);
    BuildBody(*object, o, read->Id);
    object->Init();
    object->SetActive(o.enabled);
    root->AddChild(std::move(object));
  }
  // Has to follow the last AddChild and SetActive, or the lists would miss nodes or hold disabled
  // ones.
  root->Collect();
  return root;
}

}  // namespace tumo
