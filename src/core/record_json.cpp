/*
 * Reads single JSON values and builds the text of the first fault. The readers check type and,
 * where needed, range before they write to out; on failure Fail hands false straight back, and the
 * enclosing readers add names and indexes to the path on the way up.
 */
#include "core/record_json.h"

namespace tumo {

std::string JsonFault::Text() const {
  if (!Any()) return {};
  return path_.empty() ? what_ : path_ + ": " + what_;
}

bool JsonFault::Fail(std::string what) {
  // An empty text is replaced because Any() tells a fault by what_ not being empty; it would
  // otherwise go unnoticed.
  if (!Any()) what_ = what.empty() ? "unreadable" : std::move(what);
  return false;
}

void JsonFault::PrefixField(std::string_view name) {
  // The path grows from the inside out: "Age", then "[0].Age", then "Characters[0].Age". A part
  // that starts with a bracket gets no dot before it.
  if (path_.empty()) path_ = std::string(name);
  else if (path_.front() == '[') path_ = std::string(name) + path_;
  else path_ = std::string(name) + "." + path_;
}

void JsonFault::PrefixIndex(std::size_t index) {
  const std::string part = "[" + std::to_string(index) + "]";
  if (path_.empty() || path_.front() == '[') path_ = part + path_;
  else path_ = part + "." + path_;
}

bool ReadJson(const nlohmann::json& j, std::int32_t& out, JsonFault& fault) {
  if (!j.is_number_integer()) return fault.Fail("expected a 32-bit integer");
  // Unsigned values are compared as unsigned: read as a signed 64-bit number, 18446744073709551615
  // would become -1 and pass the range check below.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return fault.Fail("out of the 32-bit range: " + j.dump());
    out = static_cast<std::int32_t>(v);
    return true;
  }
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return fault.Fail("out of the 32-bit range: " + j.dump());
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ReadJson(const nlohmann::json& j, std::int64_t& out, JsonFault& fault) {
  if (!j.is_number_integer()) return fault.Fail("expected a 64-bit integer");
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return fault.Fail("out of the 64-bit range: " + j.dump());
  out = j.get<std::int64_t>();
  return true;
}

bool ReadJson(const nlohmann::json& j, bool& out, JsonFault& fault) {
  if (!j.is_boolean()) return fault.Fail("expected true or false");
  out = j.get<bool>();
  return true;
}

bool ReadJson(const nlohmann::json& j, float& out, JsonFault& fault) {
  if (!j.is_number()) return fault.Fail("expected a number");
  out = j.get<float>();
  return true;
}

bool ReadJson(const nlohmann::json& j, double& out, JsonFault& fault) {
  if (!j.is_number()) return fault.Fail("expected a number");
  out = j.get<double>();
  return true;
}

bool ReadJson(const nlohmann::json& j, std::string& out, JsonFault& fault) {
  if (!j.is_string()) return fault.Fail("expected a text");
  out = j.get<std::string>();
  return true;
}

bool ReadJson(const nlohmann::json& j, GameTime& out, JsonFault& fault) {
  if (!j.is_number_integer()) return fault.Fail("expected a GameTime number");
  const auto v = j.get<std::int64_t>();
  // An unsigned number is tested by its own value, so 255 passes and 256 fails, and one too large
  // for v can't slip through wrapped.
  if (j.is_number_unsigned() ? j.get<std::uint64_t>() > 255 : !IsGameTimeSet(v))
    return fault.Fail("unknown GameTime value " + j.dump());
  out = static_cast<GameTime>(v);
  return true;
}

}  // namespace tumo
