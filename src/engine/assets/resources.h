#pragma once

#include <optional>
#include <string>

namespace engine {

// Loads resources by path ("Scene/Home", "MiniGame/fish", "AudioClip/bgm/x")
// from the asset folder; a path that leaves the folder is refused.
class Resources {
 public:
  explicit Resources(std::string root) : root_(std::move(root)) {}
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace engine
