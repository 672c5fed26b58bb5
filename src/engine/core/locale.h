#pragma once

#include <string>

namespace engine {

// The device's language settings. Read from the environment (LC_ALL,
// LC_MESSAGES, LANG) or given as an identifier such as "zh-Hant-HK" or "en_US".
struct Locale {
  std::string systemLanguage;  // English name of the language: "English", "Chinese", ...
  std::string identifier;      // language identifier with region: "zh-HK", "en-US"
  std::string region;          // region code: "HK", "US", or empty

  static Locale FromEnvironment();
  static Locale FromIdentifier(const std::string& id);
};

}  // namespace engine
