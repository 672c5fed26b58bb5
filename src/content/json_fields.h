#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tumo {

// One fault of a JSON content file (a scene layout, the body table). The
// message names the object and the field but not the file: the game logs it
// after the file's resource name, the checker lists it under the file's path.
// id and field say where it stands, for the checker to find its line: the id
// of the object that holds the field (empty at the file's root) and the
// field's path ("LeftEye.localPosition"), empty for a fault of a whole object.
struct FieldFault {
  std::string id;
  std::string field;
  std::string message;

  bool operator==(const FieldFault&) const = default;
};

// Logs each fault as a warning: file, ": ", the message.
void LogFieldFaults(std::string_view file, const std::vector<FieldFault>& faults);

// Reads the fields of one object of a JSON content file, each by its name and
// the type it must have. A field of another type is a fault and reads as
// absent, so the caller's default stays; Finish adds a fault for every field
// of the object that nobody asked for.
class JsonFields {
 public:
  // where opens each message ("object \"tv\""); id is the object's id for
  // FieldFault; prefix goes before every field name ("LeftEye.").
  JsonFields(const nlohmann::json& object, std::string where, std::string id, std::vector<FieldFault>& faults,
             std::string prefix = "");

  std::optional<std::string> String(std::string_view name);
  std::optional<float> Number(std::string_view name);
  std::optional<std::int32_t> Integer(std::string_view name);
  std::optional<bool> Boolean(std::string_view name);
  // The list or the object under the name; null when absent or of another type.
  const nlohmann::json* List(std::string_view name);
  const nlohmann::json* Object(std::string_view name);
  // A list of exactly N numbers; out keeps its values when the field is absent or faulty.
  template <std::size_t N>
  void Numbers(std::string_view name, std::array<float, N>& out);

  // A field that this object does not read although others do: when present,
  // a fault that says why ("a StaticSceneObject shows its phase pictures").
  void NotRead(std::string_view name, std::string_view why);
  // Every field not asked for is an unknown field.
  void Finish();

  // Adds a fault of this object about a field, or of the whole object when name is empty.
  void Fault(std::string_view name, std::string problem);

 private:
  // The field when present (it still has to be checked for its type).
  const nlohmann::json* Find(std::string_view name);
  // A number that fits a float; nothing for anything else.
  static std::optional<float> FloatOf(const nlohmann::json& value);
  void WrongType(std::string_view name, std::string_view expected, const nlohmann::json& value);

  const nlohmann::json& object_;
  std::string where_;
  std::string id_;
  std::vector<FieldFault>& faults_;
  std::string prefix_;
  std::set<std::string, std::less<>> asked_;
};

template <std::size_t N>
void JsonFields::Numbers(std::string_view name, std::array<float, N>& out) {
  const nlohmann::json* value = Find(name);
  if (!value) return;
  std::array<float, N> read{};
  bool ok = value->is_array() && value->size() == N;
  for (std::size_t i = 0; ok && i < N; ++i) {
    const std::optional<float> number = FloatOf((*value)[i]);
    ok = number.has_value();
    read[i] = number.value_or(0);
  }
  if (!ok) {
    WrongType(name, "a list of " + std::to_string(N) + " numbers", *value);
    return;
  }
  out = read;
}

}  // namespace tumo
