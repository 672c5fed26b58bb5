/*
 * Finds a picture's size from the first bytes of its file, picking the reader by the path's
 * ending. ReadStart fetches the bytes, SvgSize searches the root tag as text with Attribute and
 * Length, and PngSize checks fixed byte positions. Whatever cannot be understood becomes an empty
 * result, so a caller gets either two positive sides or nothing.
 */
#include "engine/assets/picture_size.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

// Enough for any root element's attributes; the size never comes after it.
constexpr std::size_t kHeaderBytes = 16 * 1024;

// A shorter file gives just the bytes it has, and one that cannot be opened gives an empty string,
// which both parsers turn down.
std::string ReadStart(const std::string& path, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string data(bytes, '\0');
  in.read(data.data(), static_cast<std::streamsize>(bytes));
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

// The value of an attribute of the tag (quoted with ' or "), or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  // Later matches are tried too: in stroke-width="2" width="40" the first hit follows a hyphen and
  // is passed over.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: preceded by a space, followed by '='.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const std::size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// A length in pixels at 96 dots per inch; nothing for percentages and junk.
std::optional<float> Length(std::string_view text) {
  // strtof needs a terminated string, which a view into the tag is not.
  const std::string value(text);
  char* end = nullptr;
  const float number = std::strtof(value.c_str(), &end);
  if (end == value.c_str()) return std::nullopt;
  std::string_view unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
  float scale = 1;
  if (unit.empty() || unit == "px") scale = 1;
  else if (unit == "pt") scale = 96.f / 72;
  else if (unit == "pc") scale = 96.f / 6;
  else if (unit == "in") scale = 96;
  else if (unit == "cm") scale = 96 / 2.54f;
  else if (unit == "mm") scale = 96 / 25.4f;
  else return std::nullopt;
  // 72pt gives 72 * 96 / 72 = 96; 50% stops at an unknown unit above and gives nothing.
  return number * scale;
}

std::optional<Vec2> SvgSize(const std::string& data) {
  const std::size_t open = data.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = data.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view tag = std::string_view(data).substr(open, close - open);
  std::optional<float> width, height;
  if (auto w = Attribute(tag, "width")) width = Length(*w);
  if (auto h = Attribute(tag, "height")) height = Length(*h);
  // The viewBox fills in only the side that is missing or unusable: width="40" with
  // viewBox="0,0,24,24.5" gives 40 x 25.
  if (!width || !height) {
    if (auto box = Attribute(tag, "viewBox")) {
      float v[4] = {};
      std::string values(*box);
      for (char& c : values)
        if (c == ',') c = ' ';
      const char* p = values.c_str();
      int read = 0;
      for (; read < 4; ++read) {
        char* end = nullptr;
        v[read] = std::strtof(p, &end);
        if (end == p) break;
        p = end;
      }
      if (read == 4) {
        if (!width) width = v[2];
        if (!height) height = v[3];
      }
    }
  }
  // Written as !(x > 0) so that NaN is turned down as well.
  if (!width || !height || !(*width > 0) || !(*height > 0)) return std::nullopt;
  return Vec2{std::ceil(*width), std::ceil(*height)};
}

std::optional<Vec2> PngSize(const std::string& data) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (data.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(data[i]) != kSignature[i]) return std::nullopt;
  if (data.compare(12, 4, "IHDR") != 0) return std::nullopt;
  // PNG numbers are stored high byte first: 00 00 02 80 becomes 640.
  auto big = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return v;
  };
  const std::uint32_t w = big(16), h = big(20);
  // Up to 2^24 a float holds each whole number exactly, so the conversion below loses nothing.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// Only text is lowered, so suffix must be given in lower case.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

}  // namespace

std::optional<Vec2> ReadPictureSize(const std::string& path) {
  if (EndsWithNoCase(path, ".svg")) return SvgSize(ReadStart(path, kHeaderBytes));
  // The signature, the chunk's length and name, and the two sides take 8 + 4 + 4 + 8 = 24 bytes.
  if (EndsWithNoCase(path, ".png")) return PngSize(ReadStart(path, 24));
  return std::nullopt;
}

}  // namespace engine
