#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/record_json.h"

namespace tumo {

// What a scene remembers across runs (saved as "<SceneId>.SceneData").
struct ScenePresistentData {
  // The per-phase auto-disable pass has run since the last phase start.
  bool Refreshed = false;
  bool Locked = false;
  // Slot key to the scene object id of the character standing there.
  std::map<std::string, std::string> SceneObjectInSlots;
  // Scene object id to shown (true) or hidden (false).
  std::map<std::string, bool> SceneObjectIsActive;
};

nlohmann::json ToJson(const ScenePresistentData& d);
bool ReadJson(const nlohmann::json& j, ScenePresistentData& d, JsonFault& fault);

}  // namespace tumo
