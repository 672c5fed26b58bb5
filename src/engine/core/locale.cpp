/*
 * Turns a locale name from the browser, the environment or a caller into an English language name,
 * a dash-separated identifier and a region. FromEnvironment only picks the source; FromIdentifier
 * does the parsing for all of them. A language missing from the table gives "Unknown", while the
 * identifier and region are still filled in.
 */
#include "engine/core/locale.h"

#include <cctype>
#include <cstdlib>
#include <map>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
const std::map<std::string, std::string>& LanguageNames() {
  static const std::map<std::string, std::string> names = {
      {"en", "English"}, {"zh", "Chinese"}, {"yue", "Chinese"}, {"ja", "Japanese"}, {"ko", "Korean"},
      {"fr", "French"},  {"de", "German"},  {"es", "Spanish"},  {"it", "Italian"},  {"pt", "Portuguese"},
      {"ru", "Russian"}, {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"ms", "Malay"},
      {"nl", "Dutch"},   {"ar", "Arabic"},  {"tr", "Turkish"},  {"pl", "Polish"},   {"sv", "Swedish"}};
  return names;
}
}  // namespace

Locale Locale::FromIdentifier(const std::string& raw) {
  // "zh_HK.UTF-8" -> language "zh", script none, region "HK"; "zh-Hant-TW" keeps its script.
  std::string id = raw.substr(0, raw.find_first_of(".@"));
  for (char& c : id)
    if (c == '_') c = '-';
  Locale locale;
  // Tested after the suffix is cut, so "C.UTF-8" arrives here as "C" and also becomes "en-US".
  if (id.empty() || id == "C" || id == "POSIX") id = "en-US";
  std::string language = id.substr(0, id.find('-'));
  std::string region;
  std::size_t pos = id.find('-');
  while (pos != std::string::npos) {
    std::size_t next = id.find('-', pos + 1);
    std::string part = id.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
    // Two characters, or three that begin with a digit, count as a region: "zh-Hant-TW" passes
    // over "Hant" and takes "TW", and "es-419" takes "419". If several parts qualify, the last one
    // stays.
    if (part.size() == 2 || (part.size() == 3 && std::isdigit(static_cast<unsigned char>(part[0])))) region = part;
    pos = next;
  }
  auto it = LanguageNames().find(language);
  locale.systemLanguage = it != LanguageNames().end() ? it->second : "Unknown";
  locale.identifier = id;
  locale.region = region;
  return locale;
}

Locale Locale::FromEnvironment() {
#ifdef __EMSCRIPTEN__
  // A browser tells the device's language itself ("zh-TW", "en-GB").
  char language[64] = {0};
  EM_ASM({ stringToUTF8(navigator.language || "", $0, $1); }, language, static_cast<int>(sizeof language));
  if (*language) return FromIdentifier(language);
#endif
  // An empty variable counts as unset, and the first filled one decides even if its language is
  // unknown.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return FromIdentifier(value);
  }
  return FromIdentifier("en-US");
}

}  // namespace engine
