#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/sprite_set.h"

namespace engine {

// Every sprite set of the asset folder (root/sprites/<set>/), opened on first use.
class SpriteSets {
 public:
  // `assetsRoot` is the asset folder; the sets live in its "sprites" folder.
  explicit SpriteSets(std::string assetsRoot);

  const std::string& Folder() const { return folder_; }
  // The set of that name; a missing folder gives an empty set whose lookups warn.
  SpriteSet& Set(std::string_view name);
  // A sprite of a set, or null after one warning that names the path.
  SpritePtr Get(std::string_view set, std::string_view name);
  // A sprite by "set/name".
  SpritePtr Find(std::string_view setAndName);

 private:
  std::string folder_;
  std::map<std::string, std::unique_ptr<SpriteSet>, std::less<>> sets_;
};

}  // namespace engine
