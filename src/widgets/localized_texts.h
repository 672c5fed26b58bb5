#pragma once

#include <map>
#include <string>

namespace engine {
class Label;
}

namespace tumo {

// The road from a localization key to the text a screen shows, and labels
// that show the texts of keys, written again as soon as the language changes:
// a screen keeps one, adds its labels and refreshes it every frame. The texts
// come from the running game's localization through its hooks.
class LocalizedTexts {
 public:
  // The display text of a key in the current language; "" when the key is
  // missing or no game with a localization runs.
  static std::string Text(const std::string& key);
  // The name of the language shown now; "" when no game with a localization runs.
  static std::string ShownLanguage();

  void Add(engine::Label* label, std::string key) { keys_[label] = std::move(key); }
  // Writes every label's text when the language changed since the last write.
  void Refresh();
  // Writes every label's text now.
  void Write();
  const std::map<engine::Label*, std::string>& Keys() const { return keys_; }

 private:
  std::map<engine::Label*, std::string> keys_;
  std::string shownLanguage_;
};

}  // namespace tumo
