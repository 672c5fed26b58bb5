#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"

namespace engine {

// One folder of sprites, assets/sprites/<set>/, each an .svg or .png file
// looked up by its stem. An optional sprites.json in the folder sets a
// sprite's pivot and pixels per unit:
//   { "tumo": {"pivot": [0.5, 0.0], "pixelsPerUnit": 100}, "coin": {"pixelsPerUnit": 64} }
// (pivot: fraction of the picture, (0,0) bottom left; both keys optional).
// A sprite is read once, on its first lookup, for its natural pixel size
// (which needs no renderer), then kept.
class SpriteSet {
 public:
  SpriteSet(std::string name, std::string folder);

  const std::string& Name() const { return name_; }
  const std::string& Folder() const { return folder_; }
  // The sprite of that name, or null after one warning that names the path
  // (a name with a folder in it, or a file linking out of the folder, is refused).
  SpritePtr Get(std::string_view name);
  // True when the folder has a picture of that name (no warning).
  bool Has(std::string_view name) const;
  // The names of the pictures in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  struct Settings {
    std::optional<Vec2> pivot;
    std::optional<float> pixelsPerUnit;
  };
  void ReadSettings();
  // The picture's file, or empty: missing, or refused (the reason in `refusal`)
  // when the name is not plain or the file links out of the folder.
  std::string FileFor(std::string_view name, std::string* refusal = nullptr) const;

  std::string name_;
  std::string folder_;
  std::map<std::string, Settings, std::less<>> settings_;
  std::map<std::string, SpritePtr, std::less<>> loaded_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace engine
