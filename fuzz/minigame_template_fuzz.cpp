// Fuzzes the mini-game template reader. Whatever template it accepts holds
// nodes with distinct names whose parents come before them (the game builds
// the play area in that order), and written back as text with the fields it
// read, it reads again without a fault into the same template.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "property.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "minigames/mini_game_template.h"

namespace {

using nlohmann::json;
using tumo::MiniGameTemplate;

template <class T>
void Put(json& out, const char* name, const std::optional<T>& value) {
  if (value) out[name] = *value;
}

json Write(const MiniGameTemplate& tmpl) {
  json out = {{"Id", tmpl.Id}, {"kind", tmpl.kind}, {"settings", tmpl.settings}, {"nodes", json::array()}};
  for (const MiniGameTemplate::Node& n : tmpl.nodes) {
    json j = {{"Id", n.Id}, {"kind", n.kind}, {"x", n.x}, {"y", n.y}, {"active", n.active}};
    if (!n.parent.empty()) j["parent"] = n.parent;
    Put(j, "width", n.width);
    Put(j, "height", n.height);
    Put(j, "color", n.color);
    // Each kind is written with its own fields only, as the reader wants them.
    if (n.kind == "Image" || n.kind == "Button") {
      Put(j, "sprite", n.sprite);
      j["touchable"] = n.touchable;
    }
    if (n.kind == "Label") {
      j["text"] = n.text;
      j["fontSize"] = n.fontSize;
    }
    out["nodes"].push_back(j);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  const json file = json::parse(data, data + size, nullptr, false);
  if (file.is_discarded()) return 0;
  std::vector<tumo::FieldFault> faults;
  const std::optional<MiniGameTemplate> read = MiniGameTemplate::Read(file, faults);
  if (!read) return 0;
  FUZZ_PROPERTY(!read->Id.empty() && read->settings.is_object());
  std::set<std::string> earlier;
  for (const MiniGameTemplate::Node& n : read->nodes) {
    FUZZ_PROPERTY(!n.Id.empty());
    FUZZ_PROPERTY(n.parent.empty() || earlier.contains(n.parent));
    FUZZ_PROPERTY(earlier.insert(n.Id).second);
  }
  const json written = Write(*read);
  const json text = json::parse(written.dump(), nullptr, false);
  FUZZ_PROPERTY(!text.is_discarded());
  std::vector<tumo::FieldFault> again;
  const std::optional<MiniGameTemplate> reread = MiniGameTemplate::Read(text, again);
  FUZZ_PROPERTY(reread && again.empty());
  FUZZ_PROPERTY(Write(*reread) == written);
  return 0;
}
