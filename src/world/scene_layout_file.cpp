/*
 * Turns the JSON of a scene layout into plain SceneLayoutFile records and collects what is wrong
 * with it as faults. Read checks the root and its scene first, because without them there is no
 * layout, then passes the list entries to ReadSlot and ReadObject, which append to the same layout
 * and the same fault list. Both settle an entry's Id before they append anything, so a rejected
 * entry leaves faults and no half-filled record. A returned layout can therefore lack entries, and
 * a caller has to look at the faults as well.
 */
#include "world/scene_layout_file.h"

#include <array>
#include <sstream>

#include "core/enum_names.h"

namespace tumo {

using nlohmann::json;

namespace {

constexpr std::array kStaticOnly{"sceneMorningImageName", "sceneAfternoonImageName", "sceneEvenImageName",
                                 "sortingLayer", "orderInLayer"};

std::string Quoted(const std::string& id) { return "\"" + id + "\""; }

void ReadSlot(const json& s, SceneLayoutFile& layout, std::vector<FieldFault>& faults) {
  // Taken before the JsonFields is made, because the key also labels the entry's faults. A missing
  // Id, or one that is not a string, gives an empty key.
  std::string key = s.is_object() && s.contains("Id") && s["Id"].is_string() ? s["Id"].get<std::string>() : "";
  JsonFields fields(s, "slot " + Quoted(key), key, faults);
  fields.String("Id");
  if (key.empty()) {
    faults.push_back({"", "", "a slot without an \"Id\" is left out"});
    return;
  }
  SceneLayoutFile::Slot& slot = layout.slots.emplace_back();
  slot.Id = std::move(key);
  slot.x = fields.Number("x");
  slot.y = fields.Number("y");
  slot.enabled = fields.Boolean("enabled").value_or(true);
  // Comes last, once each known field has been asked for; a field added to the format has to be
  // read above this call.
  fields.Finish();
}

void ReadObject(const json& o, SceneLayoutFile& layout, std::vector<FieldFault>& faults) {
  const std::string id = o.is_object() && o.contains("Id") && o["Id"].is_string() ? o["Id"].get<std::string>() : "";
  JsonFields fields(o, "object " + Quoted(id), id, faults);
  fields.String("Id");
  const std::string kind = fields.String("kind").value_or("SceneObject");
  const bool isStatic = kind == "StaticSceneObject";
  const bool isDoor = kind == "SceneButtonObject";
  const bool isAdButton = kind == "AdButton";
  const bool isClock = kind == "WallClock";
  // Decided before emplace_back, so an unknown kind or an empty Id never reaches layout.objects.
  // An object without a "kind" passes as a plain SceneObject.
  if ((kind != "SceneObject" && !isStatic && !isDoor && !isAdButton && !isClock) || id.empty()) {
    faults.push_back({id, "", "object '" + id + "' of kind '" + kind + "' is left out"});
    return;
  }
  SceneLayoutFile::Object& object = layout.objects.emplace_back();
  object.Id = id;
  object.kind = kind;
  object.x = fields.Number("x");
  object.y = fields.Number("y");
  if (isClock) {
    // Two hands of its own over the background's face: nothing to tap, no events.
    for (const char* field : {"outLineWidthA", "touchable", "activeByDefault", "autoDisableRefresh", "outLineWidthB",
                              "sprite", "overlapMeant"})
      fields.NotRead(field, "a WallClock shows the time, it is not touched");
  } else if (isAdButton) {
    // A button of its own, not a scene object: no events, always touchable and shown.
    object.outLineWidthA = fields.Number("outLineWidthA");
    // "sprite" and "overlapMeant" are not in this list, unlike the clock's, because an AdButton
    // does read them further down.
    for (const char* field : {"touchable", "activeByDefault", "autoDisableRefresh", "outLineWidthB"})
      fields.NotRead(field, "an AdButton follows the ads, not the events");
  } else {
    object.outLineWidthA = fields.Number("outLineWidthA");
    object.touchable = fields.Boolean("touchable");
    object.activeByDefault = fields.Boolean("activeByDefault");
    object.autoDisableRefresh = fields.Boolean("autoDisableRefresh");
    object.outLineWidthB = fields.Number("outLineWidthB");
  }
  object.scale = fields.Number("scale").value_or(1.f);
  object.enabled = fields.Boolean("enabled").value_or(true);
  // Splits the text at commas and trims spaces: "a, b" gives "a" and " b", stored as "a" and "b".
  // A clock passes an empty text, since its field was already marked as not read above.
  std::stringstream meant(isClock ? "" : fields.String("overlapMeant").value_or(""));
  for (std::string other; std::getline(meant, other, ',');) {
    // For a piece of spaces only, both searches return npos: the first erase empties the text,
    // then npos + 1 wraps to 0 and the second erase has nothing left to remove. The empty piece is
    // dropped below, so "a,,b" still gives two ids.
    other.erase(0, other.find_first_not_of(' '));
    other.erase(other.find_last_not_of(' ') + 1);
    if (!other.empty()) object.overlapMeant.push_back(other);
  }
  if (isStatic) {
    object.sceneMorningImageName = fields.String("sceneMorningImageName").value_or("");
    object.sceneAfternoonImageName = fields.String("sceneAfternoonImageName").value_or("");
    object.sceneEvenImageName = fields.String("sceneEvenImageName").value_or("");
    object.sortingLayer = fields.String("sortingLayer");
    object.orderInLayer = fields.Integer("orderInLayer").value_or(0);
    fields.NotRead("sprite", "a StaticSceneObject shows its phase pictures");
  } else {
    if (!isClock) object.sprite = fields.String("sprite");
    // Each kind has to account for the fields it does not use as well, so the static-only names
    // are marked here for the other kinds.
    for (const char* field : kStaticOnly) fields.NotRead(field, "only a StaticSceneObject has it");
  }
  if (isDoor) {
    const std::optional<std::string> target = fields.String("sceneId");
    const auto scene = TryParseEnum<SceneId>(target.value_or(""));
    if (!scene) {
      // Unlike an unknown kind, an unknown target does not drop the object: the door stays in the
      // layout with sceneId None, and the fault tells of it.
      faults.push_back({id, "sceneId", "scene button " + id + " leads to an unknown scene '" + target.value_or("") + "'"});
    }
    object.sceneId = scene.value_or(SceneId::None);
  } else {
    fields.NotRead("sceneId", "only a SceneButtonObject leads to a scene");
  }
  fields.Finish();
}

}  // namespace

std::optional<SceneLayoutFile> SceneLayoutFile::Read(const json& root, std::vector<FieldFault>& faults) {
  if (!root.is_object()) {
    faults.push_back({"", "", "a scene layout is a JSON object"});
    return std::nullopt;
  }
  JsonFields fields(root, "the layout", "", faults);
  const auto id = TryParseEnum<SceneId>(fields.String("Id").value_or(""));
  // The scene decides whether there is a layout at all, so this returns before any slot or object
  // is read, and their faults do not show until the Id is right.
  if (!id || *id == SceneId::None) {
    faults.push_back({"", "Id", "the layout names no scene (\"Id\")"});
    return std::nullopt;
  }
  SceneLayoutFile layout;
  layout.Id = *id;
  // A missing width keeps the struct's own default, so that number stands in one place only.
  layout.width = fields.Number("width").value_or(layout.width);
  if (const json* slots = fields.List("slots"))
    for (const json& s : *slots) ReadSlot(s, layout, faults);
  if (const json* objects = fields.List("objects"))
    for (const json& o : *objects) ReadObject(o, layout, faults);
  fields.Finish();
  return layout;
}

}  // namespace tumo
