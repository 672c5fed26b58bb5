#include "world/scene_static_data.h"

#include "characters/sprite_atlas_manager.h"
#include "core/enum_names.h"
#include "engine/core/log.h"
#include "engine/scene/collider.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "world/event_sprite_button.h"
#include "world/scene_button_object.h"
#include "world/scene_slider.h"
#include "world/static_scene_object.h"

namespace tumo {

using nlohmann::json;

namespace {

constexpr float kPixelsPerUnit = 100;
constexpr float kReferenceHalfHeight = 960;

void CollectEnabled(engine::Node& node, SceneStaticData& root) {
  if (!node.ActiveSelf()) return;
  if (auto* slot = dynamic_cast<SceneSlot*>(&node)) root.sceneSlots.push_back(slot);
  if (auto* object = dynamic_cast<SceneObject*>(&node)) root.staticSceneObjects.push_back(object);
  for (const auto& child : node.Children()) CollectEnabled(*child, root);
}

template <class T>
T Value(const json& j, const char* name, T fallback) {
  const auto it = j.find(name);
  if (it == j.end()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) return it->is_string() ? it->get<std::string>() : fallback;
  else if constexpr (std::is_same_v<T, bool>) return it->is_boolean() ? it->get<bool>() : fallback;
  else return it->is_number() ? it->get<T>() : fallback;
}

// A point of the background picture (pixels from its top left) in the world,
// with the picture centred on the scene's origin.
engine::Vec2 PlaceOf(const json& j, float width) {
  return {(Value(j, "x", width / 2) - width / 2) / kPixelsPerUnit,
          (kReferenceHalfHeight - Value(j, "y", kReferenceHalfHeight)) / kPixelsPerUnit};
}

std::unique_ptr<SceneObject> MakeObject(const std::string& kind) {
  if (kind == "SceneObject") return std::make_unique<SceneObject>();
  if (kind == "SceneButtonObject") return std::make_unique<SceneButtonObject>();
  if (kind == "StaticSceneObject") return std::make_unique<StaticSceneObject>();
  return nullptr;
}

engine::SpritePtr PictureOf(const json& j, SceneId scene, SceneObject& object) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  if (!atlas) return nullptr;
  if (dynamic_cast<StaticSceneObject*>(&object)) {
    const std::string name = Value<std::string>(j, "sceneMorningImageName", "");
    engine::SpritePtr own = name.empty() ? nullptr : atlas->GetSceneSprite(scene, name);
    return own || name.empty() ? own : atlas->GetGeneralSceneSpriteAtlas(name);
  }
  const std::string name = Value<std::string>(j, "sprite", object.Id);
  return name.empty() ? nullptr : atlas->GetSceneObject(name);
}

// The picture, and for a touchable object its trigger around it: a collider
// the size of the picture, an outline, a sign and the waiting log's pivot
// above the picture.
void BuildBody(SceneObject& object, const json& j, SceneId scene) {
  const bool touchable = Value(j, "touchable", dynamic_cast<StaticSceneObject*>(&object) == nullptr);
  engine::Node* holder = &object;
  if (touchable) {
    object.trigger = object.Add<EventSpriteButton>();
    holder = object.trigger;
  }
  auto* picture = holder->Add<engine::SpriteRenderer>("Picture");
  picture->sprite = PictureOf(j, scene, object);
  object.myRenderer = picture;
  if (!touchable) return;
  object.trigger->ClickCollider = picture->Add<engine::Collider>();
  picture->Add<engine::Outline>();
  const engine::Vec2 size = picture->sprite ? picture->sprite->WorldSize() : engine::Vec2{1, 1};
  const float pivotY = picture->sprite ? picture->sprite->pivot.y : 0.5f;
  const engine::Vec2 top{0, size.y * (1 - pivotY)};
  auto* sign = object.trigger->Add<engine::SpriteRenderer>("Sign");
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) sign->sprite = atlas->GetCommonUI("SpecialSign");
  sign->SetSortingLayer("Foreground");
  sign->SetLocalPosition(top + engine::Vec2{0, 0.5f});
  sign->SetActive(false);
  object.trigger->Sign = sign;
  object.waitLogPivot = object.Add<engine::Node>("WaitLogPivot");
  object.waitLogPivot->SetLocalPosition(top);
}

void ApplySettings(SceneObject& object, const json& j, const std::string& file) {
  object.activeByDefault = Value(j, "activeByDefault", object.activeByDefault);
  object.autoDisableRefresh = Value(j, "autoDisableRefresh", object.autoDisableRefresh);
  object.outLineWidthA = Value(j, "outLineWidthA", object.outLineWidthA);
  object.outLineWidthB = Value(j, "outLineWidthB", object.outLineWidthB);
  const float scale = Value(j, "scale", 1.f);
  object.SetLocalScale({scale, scale});
  if (auto* door = dynamic_cast<SceneButtonObject*>(&object)) {
    const std::string target = Value<std::string>(j, "sceneId", "");
    const auto scene = TryParseEnum<SceneId>(target);
    if (!scene) engine::Log::Warning(file + ": scene button " + object.Id + " leads to an unknown scene '" + target + "'");
    door->sceneId = scene.value_or(SceneId::None);
  }
  if (auto* decoration = dynamic_cast<StaticSceneObject*>(&object)) {
    decoration->sceneMorningImageName = Value<std::string>(j, "sceneMorningImageName", "");
    decoration->sceneAfternoonImageName = Value<std::string>(j, "sceneAfternoonImageName", "");
    decoration->sceneEvenImageName = Value<std::string>(j, "sceneEvenImageName", "");
    decoration->sortingLayer = Value<std::string>(j, "sortingLayer", decoration->sortingLayer);
    decoration->orderInLayer = Value(j, "orderInLayer", 0);
  }
}

}  // namespace

void SceneStaticData::Collect() {
  sceneSlots.clear();
  staticSceneObjects.clear();
  for (const auto& child : Children()) CollectEnabled(*child, *this);
}

std::unique_ptr<SceneStaticData> BuildSceneLayout(const json& layout, const std::string& file) {
  using engine::Log;
  if (!layout.is_object()) {
    Log::Warning(file + ": a scene layout is a JSON object");
    return nullptr;
  }
  const auto id = TryParseEnum<SceneId>(Value<std::string>(layout, "Id", ""));
  if (!id || *id == SceneId::None) {
    Log::Warning(file + ": the layout names no scene (\"Id\")");
    return nullptr;
  }
  auto root = std::make_unique<SceneStaticData>();
  root->Id = *id;
  root->SetName("Scene_" + EnumNameString(*id));
  const float width = Value(layout, "width", 1080.f);
  root->width = width;
  auto* slider = root->Add<SceneSlider>();
  slider->SceneRoot = root.get();
  slider->width = width;
  for (const json& s : layout.value("slots", json::array())) {
    const std::string key = Value<std::string>(s, "Id", "");
    if (key.empty()) {
      Log::Warning(file + ": a slot without an \"Id\" is left out");
      continue;
    }
    auto* slot = root->Add<SceneSlot>(key);
    slot->SetLocalPosition(PlaceOf(s, width));
    slot->SetActive(Value(s, "enabled", true));
  }
  for (const json& o : layout.value("objects", json::array())) {
    const std::string kind = Value<std::string>(o, "kind", "SceneObject");
    std::unique_ptr<SceneObject> object = MakeObject(kind);
    const std::string objectId = Value<std::string>(o, "Id", "");
    if (!object || objectId.empty()) {
      Log::Warning(file + ": object '" + objectId + "' of kind '" + kind + "' is left out");
      continue;
    }
    object->Id = objectId;
    object->SetName(objectId);
    object->SetLocalPosition(PlaceOf(o, width));
    ApplySettings(*object, o, file);
    BuildBody(*object, o, *id);
    object->Init();
    object->SetActive(Value(o, "enabled", true));
    root->AddChild(std::move(object));
  }
  root->Collect();
  return root;
}

}  // namespace tumo
