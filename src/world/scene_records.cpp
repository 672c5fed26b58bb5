/*
 * Turns a scene's saved state into a JSON object and back under the same four keys.
 */
#include "world/scene_records.h"

namespace tumo {

nlohmann::json ToJson(const ScenePresistentData& d) {
  return {{"Refreshed", d.Refreshed},
          {"Locked", d.Locked},
          {"SceneObjectInSlots", d.SceneObjectInSlots},
          {"SceneObjectIsActive", d.SceneObjectIsActive}};
}

bool ReadJson(const nlohmann::json& j, ScenePresistentData& d, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected a record");
  // Stops at the first field that fails, so the fields after it keep what d already held.
  return ReadField(j, "Refreshed", d.Refreshed, fault) && ReadField(j, "Locked", d.Locked, fault) &&
         ReadField(j, "SceneObjectInSlots", d.SceneObjectInSlots, fault) &&
         ReadField(j, "SceneObjectIsActive", d.SceneObjectIsActive, fault);
}

}  // namespace tumo
