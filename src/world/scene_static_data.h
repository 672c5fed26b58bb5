#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_types.h"
#include "engine/scene/node.h"

namespace tumo {

class SceneObject;

// A marker of a layout where a character stands; its key has the form
// base name, underscore, index ("guest_0").
class SceneSlot : public engine::Node {
 public:
  explicit SceneSlot(std::string id) : Node(id), Id(std::move(id)) {}
  std::string Id;
};

// The root of a scene layout: its slots and scene objects, listed when the
// layout is made (those enabled in it then).
class SceneStaticData : public engine::Node {
 public:
  SceneStaticData() : Node("SceneStaticData") {}

  // Lists the enabled slots and scene objects beneath the root.
  void Collect();

  SceneId Id = SceneId::None;
  // The background's width in pixels; wider than the screen pans.
  float width = 1080;
  std::vector<SceneSlot*> sceneSlots;
  std::vector<SceneObject*> staticSceneObjects;
};

// Builds a layout from its file as SceneLayoutFile reads it. Its faults are
// logged as warnings naming the file; a layout without a valid scene id is
// refused (null).
std::unique_ptr<SceneStaticData> BuildSceneLayout(const nlohmann::json& layout, const std::string& file);

}  // namespace tumo
