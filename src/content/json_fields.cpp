/*
 * Reads typed fields out of one JSON object and turns each mismatch into a fault in the caller's
 * list instead of stopping. The typed getters fetch through Find, which also records the name as
 * asked for, and report a wrong type through WrongType and Fault. Finish compares the object with
 * the recorded names, so it has to come after the last getter.
 */
#include "content/json_fields.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace tumo {

using nlohmann::json;

namespace {

// The value as the author wrote it, cut short: "\"wide\"", "7", "[1,2]".
std::string Shown(const json& value) {
  constexpr std::size_t kMost = 24;
  // The replace handler substitutes invalid UTF-8; the default handler would throw while a fault
  // is being reported.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMost) text = text.substr(0, kMost) + "...";
  return text;
}

}  // namespace

void LogFieldFaults(std::string_view file, const std::vector<FieldFault>& faults) {
  for (const FieldFault& fault : faults) engine::Log::Warning(std::string(file) + ": " + fault.message);
}

// The object and the fault list are held by reference, so both have to outlive this reader.
JsonFields::JsonFields(const json& object, std::string where, std::string id, std::vector<FieldFault>& faults,
                       std::string prefix)
    : object_(object), where_(std::move(where)), id_(std::move(id)), faults_(faults), prefix_(std::move(prefix)) {}

// With where as object "tv", prefix "LeftEye." and name "localPosition", the message starts:
// object "tv": field "LeftEye.localPosition".
void JsonFields::Fault(std::string_view name, std::string problem) {
  std::string field = name.empty() ? std::string() : prefix_ + std::string(name);
  std::string message = where_ + ": ";
  if (!field.empty()) message += "field \"" + field + "\" ";
  faults_.push_back({id_, std::move(field), message + problem});
}

const json* JsonFields::Find(std::string_view name) {
  // Recorded even when the field is absent or has the wrong type, so Finish does not report it
  // again as unknown.
  asked_.emplace(name);
  if (!object_.is_object()) return nullptr;
  const auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFields::WrongType(std::string_view name, std::string_view expected, const json& value) {
  Fault(name, "should be " + std::string(expected) + ", not " + Shown(value) + "; the default is used");
}

std::optional<std::string> JsonFields::String(std::string_view name) {
  const json* value = Find(name);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  WrongType(name, "a text", *value);
  return std::nullopt;
}

std::optional<float> JsonFields::FloatOf(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Written as a negated comparison so that NaN fails too. 1e39 is above the float maximum of
  // about 3.4e38 and is refused here, because casting it would be undefined.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(number);
}

std::optional<float> JsonFields::Number(std::string_view name) {
  const json* value = Find(name);
  if (!value) return std::nullopt;
  if (const std::optional<float> number = FloatOf(*value)) return number;
  WrongType(name, "a number", *value);
  return std::nullopt;
}

std::optional<std::int32_t> JsonFields::Integer(std::string_view name) {
  const json* value = Find(name);
  if (!value) return std::nullopt;
  // 2.0 is held as a floating-point number and is refused; 3000000000 is an integer but exceeds
  // 2147483647, so it ends in the same fault.
  if (value->is_number_integer()) {
    const auto n = value->get<std::int64_t>();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) return static_cast<std::int32_t>(n);
  }
  WrongType(name, "a whole number", *value);
  return std::nullopt;
}

std::optional<bool> JsonFields::Boolean(std::string_view name) {
  const json* value = Find(name);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  WrongType(name, "true or false", *value);
  return std::nullopt;
}

const json* JsonFields::List(std::string_view name) {
  const json* value = Find(name);
  if (!value || value->is_array()) return value;
  WrongType(name, "a list", *value);
  return nullptr;
}

const json* JsonFields::Object(std::string_view name) {
  const json* value = Find(name);
  if (!value || value->is_object()) return value;
  WrongType(name, "an object", *value);
  return nullptr;
}

void JsonFields::NotRead(std::string_view name, std::string_view why) {
  if (Find(name)) Fault(name, "is not read: " + std::string(why));
}

void JsonFields::Finish() {
  if (!object_.is_object()) return;
  for (const auto& [name, value] : object_.items()) {
    if (!asked_.contains(name)) Fault(name, "is unknown and not read");
  }
}

}  // namespace tumo
