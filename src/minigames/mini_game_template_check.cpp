/*
 * Checks the template file of each mini-game in the table and reports what it finds through the
 * fault callback, with a file and a line. CheckTemplate reads the raw text, parses it, lets
 * MiniGameTemplate and the game's own settings reader collect faults, and looks for the sprites on
 * disk. The parsed JSON carries no line numbers, so lines are found by searching the raw text for
 * quoted names.
 */
#include "minigames/mini_game_template_check.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/content_checker.h"
#include "minigames/mini_game_instance.h"
#include "minigames/mini_game_manager.h"
#include "minigames/mini_game_template.h"

namespace tumo {

namespace fs = std::filesystem;

namespace {

std::int32_t LineAt(const std::string& text, std::size_t pos) {
  if (pos == std::string::npos || pos > text.size()) return 1;
  std::int32_t line = 1;
  for (std::size_t i = 0; i < pos; ++i) line += text[i] == '\n';
  return line;
}

// The line of the first quoted mention of `name` at or after `from`.
std::int32_t LineOf(const std::string& text, const std::string& name, std::size_t from = 0) {
  if (name.empty()) return 1;
  // The quotes keep a name from matching inside a longer one. When nothing matches, the line of
  // the starting point is given.
  const std::size_t at = text.find("\"" + name + "\"", from);
  return LineAt(text, at == std::string::npos ? from : at);
}

bool SpriteExists(const fs::path& assets, const std::string& name) {
  // The extension is appended to the whole string, so a name that contains a dot is kept intact.
  const fs::path base = assets / "sprites" / "MiniGame" / name;
  return fs::is_regular_file(base.string() + ".svg") || fs::is_regular_file(base.string() + ".png");
}

void CheckTemplate(const fs::path& assets, const std::string& id, const ContentChecker::TablesFault& fault) {
  const std::string file = "minigames/" + id + ".json";
  std::ifstream in(assets / file, std::ios::binary);
  if (!in) {
    // Content without any templates yet (a test fixture) is not told about each.
    if (fs::is_directory(assets / "minigames"))
      fault(file, 1, false, "mini-game " + id + " has no template " + file + "; it cannot be started");
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    fault(file, LineAt(text, e.byte), true, std::string("the file is no valid JSON: ") + e.what());
    return;
  }
  std::vector<FieldFault> faults;
  const std::optional<MiniGameTemplate> tmpl = MiniGameTemplate::Read(root, faults);
  // Without a template only the collected faults are reported, in the loop below.
  if (tmpl) {
    if (tmpl->Id != id) fault(file, LineOf(text, "Id"), true, "the template's Id '" + tmpl->Id + "' is not " + id);
    std::unique_ptr<MiniGameInstance> game = MiniGameKinds::Make(tmpl->kind);
    if (!game) {
      fault(file, LineOf(text, "kind"), false, "unknown mini-game kind '" + tmpl->kind + "'; the game cannot be started");
    } else if (tmpl->settings.is_object()) {
      // Shares the faults list, so problems in the settings are reported by the same loop as those
      // of the nodes.
      JsonFields settings(tmpl->settings, "settings", "", faults, "settings.");
      game->ReadSettings(settings);
      settings.Finish();
    }
    // The search for the sprite starts at the node's id, so a sprite shared by several nodes is
    // reported near the right one. Runs for an unknown kind too.
    for (const MiniGameTemplate::Node& n : tmpl->nodes)
      if (n.sprite && !SpriteExists(assets, *n.sprite))
        fault(file, LineOf(text, *n.sprite, text.find("\"" + n.Id + "\"")), true,
              "sprite \"" + *n.sprite + "\" of node \"" + n.Id + "\" is not in sprites/MiniGame/ (.svg or .png)");
  }
  for (const FieldFault& f : faults) {
    std::size_t from = f.id.empty() ? 0 : text.find("\"" + f.id + "\"");
    if (from == std::string::npos) from = 0;
    // Keeps the part after the last dot, as the text holds only the bare key: settings.speed is
    // searched as speed. An empty field falls back to the line of the id.
    std::string last = f.field.substr(f.field.rfind('.') == std::string::npos ? 0 : f.field.rfind('.') + 1);
    fault(file, last.empty() ? LineAt(text, from) : LineOf(text, last, from), false, f.message);
  }
}

}  // namespace

void AddMiniGameChecks(ContentChecker& checker) {
  // CheckTemplate makes a game by its kind, so the kinds must be registered before the check runs.
  RegisterBuiltinMiniGames();
  checker.AddAssetsCheck([](const ContentChecker::Tables& tables, const fs::path& assets,
                            const ContentChecker::TablesFault& fault) {
    std::set<std::string, std::less<>> checked;
    // insert reports false for an id seen before, so a repeated row does not repeat its faults.
    for (const SingleMiniGameData& row : tables.miniGames.datas)
      if (checked.insert(row.MiniGameId).second) CheckTemplate(assets, row.MiniGameId, fault);
  });
}

}  // namespace tumo
