#pragma once

#include <map>
#include <string>

#include "core/game_types.h"

namespace engine {
class Label;
}

namespace tumo {

// Labels that show the texts of localization keys, written again as soon as
// the language changes: a screen keeps one, adds its labels and refreshes it
// every frame.
class LocalizedTexts {
 public:
  void Add(engine::Label* label, std::string key) { keys_[label] = std::move(key); }
  // Writes every label's text when the language changed since the last write.
  void Refresh();
  // Writes every label's text now.
  void Write();
  const std::map<engine::Label*, std::string>& Keys() const { return keys_; }

 private:
  std::map<engine::Label*, std::string> keys_;
  Language shownLanguage_ = Language::None;
};

}  // namespace tumo
