/*
 * Opens sprite sets on demand and keeps them, so that each set's memory of loaded and failed
 * sprites lasts as long as this object.
 */
#include "engine/assets/sprite_sets.h"

#include <filesystem>

#include "engine/core/log.h"

namespace engine {

SpriteSets::SpriteSets(std::string assetsRoot)
    : folder_((std::filesystem::path(std::move(assetsRoot)) / "sprites").string()) {}

SpriteSet& SpriteSets::Set(std::string_view name) {
  if (auto it = sets_.find(name); it != sets_.end()) return *it->second;
  // A name that would leave the sprites folder opens nothing (its lookups warn).
  const bool plain = !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
  const std::string folder = plain ? (std::filesystem::path(folder_) / std::string(name)).string() : std::string();
  // Logged once per name, since the set is stored below and later calls return it at the top.
  if (!plain) Log::Warning("Sprite: the set name \"" + std::string(name) + "\" is not a plain folder name");
  auto set = std::make_unique<SpriteSet>(std::string(name), folder.empty() ? folder_ + "/?" : folder);
  return *sets_.emplace(std::string(name), std::move(set)).first->second;
}

SpritePtr SpriteSets::Get(std::string_view set, std::string_view name) { return Set(set).Get(name); }

SpritePtr SpriteSets::Find(std::string_view setAndName) {
  const auto slash = setAndName.find('/');
  if (slash == std::string_view::npos) {
    Log::Warning("Sprite: \"" + std::string(setAndName) + "\" is not of the form set/name");
    return nullptr;
  }
  // Only the first slash splits: "CommonUI/a/coin" asks the set CommonUI for "a/coin", which
  // SpriteSet refuses as not plain.
  return Get(setAndName.substr(0, slash), setAndName.substr(slash + 1));
}

}  // namespace engine
