/*
 * Turns the JSON of a mini-game template into a MiniGameTemplate and collects faults in a list
 * instead of stopping at the first one. Read checks the root and its Id, then passes the entries
 * of "nodes" to ReadNode in file order, together with the set of Ids accepted so far. The order
 * matters, because a parent counts only if its node was accepted earlier. Only a root that is no
 * object or has no Id yields nothing.
 */
#include "minigames/mini_game_template.h"

#include <array>
#include <set>

namespace tumo {

using nlohmann::json;

namespace {

constexpr std::array kKinds{"Node", "Image", "Button", "Label", "Combo"};

// "#5a3b2e" passes; "#fff" and "5a3b2e" fail on their length.
bool IsHexColor(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

void ReadNode(const json& n, MiniGameTemplate& tmpl, std::set<std::string, std::less<>>& ids,
              std::vector<FieldFault>& faults) {
  // Read by hand first, because the field reader below needs the Id for its fault messages. An
  // entry that is no object, or whose Id is no string, gets an empty Id and is left out further
  // down.
  const std::string id = n.is_object() && n.contains("Id") && n["Id"].is_string() ? n["Id"].get<std::string>() : "";
  JsonFields fields(n, "node \"" + id + "\"", id, faults);
  fields.String("Id");
  const std::string kind = fields.String("kind").value_or("Image");
  bool known = false;
  for (const char* k : kKinds) known = known || kind == k;
  // A missing kind has already become "Image" here, so only a kind that is given but not listed
  // drops the node.
  if (id.empty() || !known) {
    faults.push_back({id, "", "node '" + id + "' of kind '" + kind + "' is left out"});
    return;
  }
  // Nodes left out above never enter the set, so a child naming one of them loses its parent too.
  if (!ids.insert(id).second) {
    faults.push_back({id, "Id", "node \"" + id + "\" is named twice; the second is left out"});
    return;
  }
  MiniGameTemplate::Node& node = tmpl.nodes.emplace_back();
  node.Id = id;
  node.kind = kind;
  node.parent = fields.String("parent").value_or("");
  // The node's own name is already taken: a node cannot be its own parent.
  if (!node.parent.empty() && (node.parent == id || !ids.contains(node.parent))) {
    faults.push_back({id, "parent", "node \"" + id + "\": parent \"" + node.parent + "\" is not an earlier node"});
    // The node itself is kept and falls back to the play area as its parent.
    node.parent.clear();
  }
  node.x = fields.Number("x").value_or(node.x);
  node.y = fields.Number("y").value_or(node.y);
  node.width = fields.Number("width");
  node.height = fields.Number("height");
  node.active = fields.Boolean("active").value_or(true);
  node.color = fields.String("color");
  if (node.color && !IsHexColor(*node.color)) {
    fields.Fault("color", "is not a \"#rrggbb\" colour");
    node.color.reset();
  }
  if (kind == "Image" || kind == "Button") {
    node.sprite = fields.String("sprite");
    node.touchable = fields.Boolean("touchable").value_or(false);
  } else {
    fields.NotRead("sprite", "only an Image or a Button shows a sprite");
    fields.NotRead("touchable", "only an Image is touched");
  }
  if (kind == "Label") {
    node.text = fields.String("text").value_or("");
    node.fontSize = fields.Number("fontSize").value_or(node.fontSize);
  } else {
    fields.NotRead("text", "only a Label shows a text");
    fields.NotRead("fontSize", "only a Label shows a text");
  }
  fields.Finish();
}

}  // namespace

std::optional<MiniGameTemplate> MiniGameTemplate::Read(const json& root, std::vector<FieldFault>& faults) {
  if (!root.is_object()) {
    faults.push_back({"", "", "a mini-game template is a JSON object"});
    return std::nullopt;
  }
  JsonFields fields(root, "the template", "", faults);
  MiniGameTemplate tmpl;
  tmpl.Id = fields.String("Id").value_or("");
  if (tmpl.Id.empty()) {
    faults.push_back({"", "Id", "the template names no mini-game (\"Id\")"});
    return std::nullopt;
  }
  tmpl.kind = fields.String("kind").value_or("");
  std::set<std::string, std::less<>> ids;
  if (const json* nodes = fields.List("nodes"))
    for (const json& n : *nodes) ReadNode(n, tmpl, ids, faults);
  // Copied without a look inside; without the field the settings stay an empty object.
  if (const json* settings = fields.Object("settings")) tmpl.settings = *settings;
  fields.Finish();
  return tmpl;
}

}  // namespace tumo
