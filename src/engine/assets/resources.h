#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Loads resources by path from the asset folder:
//   "Scene/<name>"               scenes/<name>.json
//   "MiniGame/<id>"              minigames/<id>.json
//   "AudioClip/<folder>/<name>"  audio/<folder>/<name> with .ogg, .wav or .mp3
//   anything else                that file, relative to the folder.
// Absolute paths, "..", and anything that ends up outside the folder (through
// a link, say) are refused. A missing, unreadable, malformed or refused path
// logs one warning that names it, the first time it is asked for, and yields
// nothing; the caller goes on.
class Resources {
 public:
  explicit Resources(std::string root);
  const std::string& Root() const { return root_; }

  // The full path of the file behind a resource path, or nothing.
  std::optional<std::string> Resolve(std::string_view path);
  // Whether the resource exists; says nothing about a missing one (callers
  // that try several names), but still warns about a refused one.
  bool Exists(std::string_view path);
  std::optional<std::string> LoadText(std::string_view path);
  std::optional<nlohmann::json> LoadJson(std::string_view path);

 private:
  enum class Lookup { Found, Missing, Refused };
  Lookup Find(std::string_view path, std::string& file, std::string& why);
  void WarnOnce(std::string_view path, const std::string& text);

  std::string root_;
  std::string canonicalRoot_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
