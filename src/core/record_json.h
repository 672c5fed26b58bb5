#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/enum_names.h"
#include "core/game_types.h"

// Reading stored records back from JSON without trusting them. A save may be
// old, hand-edited or cut short: missing fields keep the record's defaults,
// unknown fields are ignored, and the first field of a wrong type (or an enum
// number that names no value) is noted as a fault with its path, so the owner
// can put the record aside and start from its default instead.
//
// A record type T joins in with two free functions in its own namespace:
//   nlohmann::json ToJson(const T&);
//   bool ReadJson(const nlohmann::json&, T&, JsonFault&);
// and ReadJson for the containers and scalars below does the rest.

namespace tumo {

// The first fault met while reading a record: where ("Characters[0].Age") and what.
class JsonFault {
 public:
  bool Any() const { return !what_.empty(); }
  const std::string& Path() const { return path_; }
  const std::string& What() const { return what_; }
  // "Characters[0].Age: expected a 32-bit integer", or "" when there is no fault.
  std::string Text() const;

  // Notes a fault; only the first one counts. Always returns false.
  bool Fail(std::string what);
  // Puts an enclosing field name or index in front of the path of the fault.
  void PrefixField(std::string_view name);
  void PrefixIndex(std::size_t index);

 private:
  std::string path_;
  std::string what_;
};

bool ReadJson(const nlohmann::json& j, std::int32_t& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, std::int64_t& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, bool& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, float& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, double& out, JsonFault& fault);
bool ReadJson(const nlohmann::json& j, std::string& out, JsonFault& fault);
// A GameTime may hold a set of phases: any number made of the eight bits.
bool ReadJson(const nlohmann::json& j, GameTime& out, JsonFault& fault);

// Any other named enum: its number, which must name a value.
template <NamedEnum T>
  requires(!std::is_same_v<T, GameTime>)
bool ReadJson(const nlohmann::json& j, T& out, JsonFault& fault) {
  if (!j.is_number_integer()) return fault.Fail(std::string("expected a ") + std::string(EnumTraits<T>::kName) + " number");
  const auto value = EnumFromValue<T>(j.get<std::int64_t>());
  if (!value) return fault.Fail(std::string("unknown ") + std::string(EnumTraits<T>::kName) + " value " + j.dump());
  out = *value;
  return true;
}

template <class T>
bool ReadJson(const nlohmann::json& j, std::vector<T>& out, JsonFault& fault);
template <class T>
bool ReadJson(const nlohmann::json& j, std::deque<T>& out, JsonFault& fault);
// std::map or std::unordered_map by text keys: a JSON object.
template <class M>
concept TextKeyedMap = std::same_as<typename M::key_type, std::string> && requires { typename M::mapped_type; };
template <TextKeyedMap M>
bool ReadJson(const nlohmann::json& j, M& out, JsonFault& fault);

namespace detail {
template <class Seq>
bool ReadSequence(const nlohmann::json& j, Seq& out, JsonFault& fault) {
  if (!j.is_array()) return fault.Fail("expected a list");
  Seq result;
  std::size_t index = 0;
  for (const auto& item : j) {
    typename Seq::value_type value{};
    if (!ReadJson(item, value, fault)) {
      fault.PrefixIndex(index);
      return false;
    }
    result.push_back(std::move(value));
    ++index;
  }
  out = std::move(result);
  return true;
}
}  // namespace detail

template <class T>
bool ReadJson(const nlohmann::json& j, std::vector<T>& out, JsonFault& fault) {
  return detail::ReadSequence(j, out, fault);
}

template <class T>
bool ReadJson(const nlohmann::json& j, std::deque<T>& out, JsonFault& fault) {
  return detail::ReadSequence(j, out, fault);
}

template <TextKeyedMap M>
bool ReadJson(const nlohmann::json& j, M& out, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected an object");
  M result;
  for (auto it = j.begin(); it != j.end(); ++it) {
    typename M::mapped_type value{};
    if (!ReadJson(it.value(), value, fault)) {
      fault.PrefixField(it.key());
      return false;
    }
    result.emplace(it.key(), std::move(value));
  }
  out = std::move(result);
  return true;
}

// Reads the named field of a record object into out; a missing field leaves
// out as it is (the record's default).
template <class T>
bool ReadField(const nlohmann::json& object, std::string_view name, T& out, JsonFault& fault) {
  const auto it = object.find(name);
  if (it == object.end()) return true;
  if (!ReadJson(*it, out, fault)) {
    fault.PrefixField(name);
    return false;
  }
  return true;
}

// Writes scalars, enums (as their numbers), lists and maps.
inline nlohmann::json ToJson(std::int32_t v) { return v; }
inline nlohmann::json ToJson(std::int64_t v) { return v; }
inline nlohmann::json ToJson(bool v) { return v; }
inline nlohmann::json ToJson(float v) { return v; }
inline nlohmann::json ToJson(double v) { return v; }
inline nlohmann::json ToJson(const std::string& v) { return v; }
template <NamedEnum T>
nlohmann::json ToJson(T v) {
  return static_cast<std::int32_t>(v);
}
template <class T>
nlohmann::json ToJson(const std::vector<T>& list);
template <class T>
nlohmann::json ToJson(const std::deque<T>& list);
template <TextKeyedMap M>
nlohmann::json ToJson(const M& map);

template <class T>
nlohmann::json ToJson(const std::vector<T>& list) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& item : list) j.push_back(ToJson(item));
  return j;
}
template <class T>
nlohmann::json ToJson(const std::deque<T>& list) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& item : list) j.push_back(ToJson(item));
  return j;
}
template <TextKeyedMap M>
nlohmann::json ToJson(const M& map) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : map) j[key] = ToJson(value);
  return j;
}

}  // namespace tumo
