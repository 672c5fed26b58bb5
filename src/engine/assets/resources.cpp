/*
 * Maps resource paths to files below one root folder and loads them as text or JSON. Find does the
 * mapping and the checks, Resolve and Exists differ in what they report, and LoadText and LoadJson
 * build on Resolve. Texts are kept by resource path after the first read, so a later change on
 * disk is not seen. warned_ both limits the warnings and lets LoadText skip a path that has failed
 * before.
 */
#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// True when `inner` is `outer` or lies under it (both canonical).
bool IsInside(const fs::path& inner, const fs::path& outer) {
  // Compared part by part, so /data/assets2 is not inside /data/assets although the text begins
  // the same.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Reads JSON without building anything, to hear nlohmann's own words for the
// first fault without an exception being thrown.
struct ParseErrorReader : nlohmann::json_sax<nlohmann::json> {
  std::string error = "not valid JSON";
  // Returning true tells the parser to go on; parse_error returns false to stop at the first
  // fault.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    error = ex.what();
    return false;
  }
};

}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {
  std::error_code ec;
  // Find compares this with fully resolved file paths, so links and relative parts must be gone
  // from it. weakly_canonical also takes a folder that does not exist yet.
  canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, ec), ec).string();
  if (ec) canonicalRoot_ = root_;
}

Resources::Lookup Resources::Find(std::string_view path, std::string& file, std::string& why) {
  const fs::path asked{std::string(path)};
  if (path.empty() || asked.is_absolute()) {
    why = "it is not a path inside the asset folder";
    return Lookup::Refused;
  }
  // Tested part by part: a name such as a..b is allowed.
  for (const auto& part : asked) {
    if (part == "..") {
      why = "it climbs out with \"..\"";
      return Lookup::Refused;
    }
  }

  std::vector<fs::path> candidates;
  const fs::path root{canonicalRoot_};
  // The numbers 6, 9 and 10 below are the lengths of the prefixes cut off.
  if (StartsWith(path, "Scene/")) {
    candidates.push_back(root / "scenes" / (std::string(path.substr(6)) + ".json"));
  } else if (StartsWith(path, "MiniGame/")) {
    candidates.push_back(root / "minigames" / (std::string(path.substr(9)) + ".json"));
  } else if (StartsWith(path, "AudioClip/")) {
    const std::string clip(path.substr(10));
    for (const char* extension : {".ogg", ".wav", ".mp3"}) candidates.push_back(root / "audio" / (clip + extension));
  } else {
    candidates.push_back(root / asked);
  }

  // The first candidate that exists decides, even when it is refused; a clip with .ogg and .wav
  // resolves to the .ogg.
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    // Links may point anywhere: judge where the file really is.
    const fs::path real = fs::canonical(candidate, ec);
    if (ec || !IsInside(real, root)) {
      why = "it leads outside the asset folder";
      return Lookup::Refused;
    }
    file = real.string();
    return Lookup::Found;
  }
  // Resolve puts this in its warning: of an audio clip's three names the first is given.
  file = candidates.front().string();
  return Lookup::Missing;
}

void Resources::WarnOnce(std::string_view path, const std::string& text) {
  // Keyed by path and not by text: a second, different problem with the same path stays silent.
  if (warned_.contains(path)) return;
  warned_.emplace(path);
  Log::Warning(text);
}

std::optional<std::string> Resources::Resolve(std::string_view path) {
  std::string file, why;
  switch (Find(path, file, why)) {
    case Lookup::Found: return file;
    case Lookup::Missing:
      WarnOnce(path, "Resources: [" + std::string(path) + "] does not exist (looked for " + file + ")");
      return std::nullopt;
    case Lookup::Refused:
      WarnOnce(path, "Resources: refused [" + std::string(path) + "]: " + why);
      return std::nullopt;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
  std::string file, why;
  const Lookup lookup = Find(path, file, why);
  if (lookup == Lookup::Refused) WarnOnce(path, "Resources: refused [" + std::string(path) + "]: " + why);
  return lookup == Lookup::Found;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  if (warned_.contains(path)) return std::nullopt;
  const auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::error_code ec;
  std::ifstream in(*file, std::ios::binary);
  // A directory can open as a stream on some systems, so it is tested for separately.
  if (fs::is_directory(*file, ec) || !in) {
    WarnOnce(path, "Resources: [" + std::string(path) + "] could not be read (" + *file + ")");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file is no failure: the insertion then marks only the output stream, and the text is
  // empty.
  if (in.bad()) {
    WarnOnce(path, "Resources: [" + std::string(path) + "] could not be read (" + *file + ")");
    return std::nullopt;
  }
  return texts_.emplace(std::string(path), text.str()).first->second;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  const auto text = LoadText(path);
  if (!text) return std::nullopt;
  // Parsed anew at each call, since only the text is kept; with exceptions off, a fault gives a
  // discarded value.
  auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    // Parse again only to learn what is wrong.
    ParseErrorReader reader;
    nlohmann::json::sax_parse(*text, &reader);
    WarnOnce(path, "Resources: " + *Resolve(path) + " is not valid JSON: " + reader.error);
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
