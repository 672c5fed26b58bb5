// Fuzzes the scene layout reader. Whatever layout it accepts, written back
// with the fields it read, must read again without a fault and give the same
// layout: nothing the reader keeps depends on a field it warned about.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "property.h"

#include <nlohmann/json.hpp>

#include "core/enum_names.h"
#include "engine/core/log.h"
#include "world/scene_layout_file.h"

namespace {

using nlohmann::json;
using tumo::SceneLayoutFile;

template <class T>
void Put(json& out, const char* name, const std::optional<T>& value) {
  if (value) out[name] = *value;
}

json Write(const SceneLayoutFile& layout) {
  json out = {{"Id", tumo::EnumNameString(layout.Id)}, {"width", layout.width}};
  out["slots"] = json::array();
  for (const SceneLayoutFile::Slot& slot : layout.slots) {
    json s = {{"Id", slot.Id}, {"enabled", slot.enabled}};
    Put(s, "x", slot.x);
    Put(s, "y", slot.y);
    out["slots"].push_back(s);
  }
  out["objects"] = json::array();
  for (const SceneLayoutFile::Object& o : layout.objects) {
    json j = {{"Id", o.Id}, {"kind", o.kind}, {"scale", o.scale}, {"enabled", o.enabled}};
    // Each kind is written with its own fields only, as the reader wants them.
    if (o.kind == "StaticSceneObject") {
      j["orderInLayer"] = o.orderInLayer;
      j["sceneMorningImageName"] = o.sceneMorningImageName;
      j["sceneAfternoonImageName"] = o.sceneAfternoonImageName;
      j["sceneEvenImageName"] = o.sceneEvenImageName;
      Put(j, "sortingLayer", o.sortingLayer);
    } else {
      Put(j, "sprite", o.sprite);
    }
    if (o.kind == "SceneButtonObject") j["sceneId"] = tumo::EnumNameString(o.sceneId);
    Put(j, "x", o.x);
    Put(j, "y", o.y);
    Put(j, "touchable", o.touchable);
    Put(j, "activeByDefault", o.activeByDefault);
    Put(j, "autoDisableRefresh", o.autoDisableRefresh);
    Put(j, "outLineWidthA", o.outLineWidthA);
    Put(j, "outLineWidthB", o.outLineWidthB);
    out["objects"].push_back(j);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  const json layout = json::parse(data, data + size, nullptr, false);
  if (layout.is_discarded()) return 0;
  std::vector<tumo::FieldFault> faults;
  const std::optional<SceneLayoutFile> read = SceneLayoutFile::Read(layout, faults);
  if (!read) return 0;
  const json written = Write(*read);
  std::vector<tumo::FieldFault> again;
  const std::optional<SceneLayoutFile> reread = SceneLayoutFile::Read(written, again);
  FUZZ_PROPERTY(reread && again.empty());
  FUZZ_PROPERTY(Write(*reread) == written);
  return 0;
}
