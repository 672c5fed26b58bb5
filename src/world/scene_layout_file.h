#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/json_fields.h"
#include "core/game_types.h"

namespace tumo {

// A scene layout file as read (assets/scenes/README.md describes the format),
// before any scene is made of it. The game builds its layouts from it and the
// content checker reads the same, so both see the same faults.
struct SceneLayoutFile {
  struct Slot {
    std::string Id;
    std::optional<float> x, y;  // absent: the picture's centre
    bool enabled = true;
  };
  struct Object {
    std::string Id;
    std::string kind = "SceneObject";  // or SceneButtonObject, StaticSceneObject, AdButton, WallClock
    std::optional<float> x, y;
    std::optional<std::string> sprite;  // absent: the Id
    std::string sceneMorningImageName, sceneAfternoonImageName, sceneEvenImageName;
    std::optional<std::string> sortingLayer;
    std::int32_t orderInLayer = 0;
    SceneId sceneId = SceneId::None;
    std::optional<bool> touchable;  // absent: the kind's own default
    std::optional<bool> activeByDefault, autoDisableRefresh;
    std::optional<float> outLineWidthA, outLineWidthB;
    float scale = 1;
    bool enabled = true;
    // Ids of the objects whose touch areas this one overlaps on purpose
    // (written as one text, "a, b"); the layout check lets those overlaps be.
    std::vector<std::string> overlapMeant;
  };

  SceneId Id = SceneId::None;
  float width = 1080;
  std::vector<Slot> slots;
  std::vector<Object> objects;

  // Every field is read with its type; a wrong type or an unknown field is a
  // fault and keeps the default, a slot or object that cannot be placed is
  // left out with a fault. Nothing when the file names no scene.
  static std::optional<SceneLayoutFile> Read(const nlohmann::json& layout, std::vector<FieldFault>& faults);
};

}  // namespace tumo
