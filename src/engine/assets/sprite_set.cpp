/*
 * Turns names into sprites from one folder, reading no more of a picture than its header. The
 * constructor loads the optional settings once, and Get merges them into each sprite it builds.
 * Get and Has find files through the same FileFor, so they refuse the same names. Get remembers
 * both results and failures, while Has and Names go to the disk on each call.
 */
#include "engine/assets/sprite_set.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/picture_size.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Only plain names: a lookup never leaves its folder.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != "..";
}

bool IsPicture(const fs::path& p) {
  std::string ext = p.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg" || ext == ".png";
}

}  // namespace

SpriteSet::SpriteSet(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {
  ReadSettings();
}

void SpriteSet::ReadSettings() {
  const fs::path file = fs::path(folder_) / "sprites.json";
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file);
  // With exceptions turned off, a syntax error gives a discarded value, which the next check
  // catches along with valid JSON that is not an object.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Sprite: " + file.string() + " is not a JSON object; default pivots and sizes are used");
    return;
  }
  for (const auto& [name, entry] : doc.items()) {
    Settings s;
    if (!entry.is_object()) {
      Log::Warning("Sprite: " + file.string() + ": the entry for " + name + " is not an object");
      continue;
    }
    // Each key is checked by itself, so a bad one costs only its own default: {"pivot": [0.5],
    // "pixelsPerUnit": 64} warns, keeps the pivot (0.5, 0.5) and still uses 64.
    if (auto it = entry.find("pivot"); it != entry.end()) {
      if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        s.pivot = Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
      else
        Log::Warning("Sprite: " + file.string() + ": the pivot of " + name + " is not [x, y]");
    }
    if (auto it = entry.find("pixelsPerUnit"); it != entry.end()) {
      // Sprite::WorldSize divides by this value, so zero and negative numbers must not get
      // through.
      if (it->is_number() && it->get<float>() > 0)
        s.pixelsPerUnit = it->get<float>();
      else
        Log::Warning("Sprite: " + file.string() + ": the pixelsPerUnit of " + name + " is not a positive number");
    }
    settings_[name] = s;
  }
}

std::string SpriteSet::FileFor(std::string_view name, std::string* refusal) const {
  if (!IsPlainName(name)) {
    if (refusal) *refusal = "\"" + std::string(name) + "\" is not a plain sprite name";
    return {};
  }
  std::error_code ec;
  // The order decides which file wins: with both coin.svg and coin.png present, the SVG is used.
  for (const char* ext : {".svg", ".png"}) {
    fs::path p = fs::path(folder_) / (std::string(name) + ext);
    if (!fs::is_regular_file(p, ec)) continue;
    // A link may point anywhere: the picture itself must lie in the set's folder.
    std::error_code realError, folderError;
    // Both sides are resolved, so a set folder that is itself a link still matches its own
    // pictures.
    const fs::path real = fs::canonical(p, realError);
    const fs::path folder = fs::canonical(folder_, folderError);
    if (realError || folderError || real.parent_path() != folder) {
      if (refusal) *refusal = p.string() + " leads outside " + folder_;
      return {};
    }
    return p.string();
  }
  return {};
}

SpritePtr SpriteSet::Get(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  // A failed name stays failed for the life of this set, even if its file appears later; this is
  // also what limits the warning to one.
  if (failed_.count(name)) return nullptr;

  std::string refusal;
  const std::string path = FileFor(name, &refusal);
  if (path.empty()) {
    if (!refusal.empty()) Log::Warning("Sprite: refused " + refusal);
    else Log::Warning("Sprite: missing " + (fs::path(folder_) / std::string(name)).string() + " (.svg or .png)");
    failed_.emplace(name);
    return nullptr;
  }
  // The header alone gives the natural size: nothing is decoded until the
  // sprite is drawn, and a headless game never decodes a picture.
  const std::optional<Vec2> size = ReadPictureSize(path);
  if (!size) {
    Log::Warning("Sprite: cannot read " + path + ": its header gives no picture size");
    failed_.emplace(name);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->path = path;
  sprite->pixelSize = *size;
  // Settings left out or rejected are empty optionals, so the Sprite defaults stand.
  if (auto it = settings_.find(name); it != settings_.end()) {
    if (it->second.pivot) sprite->pivot = *it->second.pivot;
    if (it->second.pixelsPerUnit) sprite->pixelsPerUnit = *it->second.pixelsPerUnit;
  }
  SpritePtr shared = sprite;
  loaded_.emplace(std::string(name), shared);
  return shared;
}

bool SpriteSet::Has(std::string_view name) const { return !FileFor(name).empty(); }

std::vector<std::string> SpriteSet::Names() const {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code overload makes a missing folder yield no entries instead of throwing.
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.is_regular_file(ec) && IsPicture(entry.path())) names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  // A stem present as both .svg and .png is listed twice; unique removes only neighbours, so the
  // sort must come first.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace engine
