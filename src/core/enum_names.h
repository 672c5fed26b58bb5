#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tumo {

// The value table of one of the game's enumerations: each value with the name
// it carries in saves, content and resource names. Specialised next to each enum
// with `static constexpr std::array<std::pair<T, std::string_view>, N> kValues`.
template <class T>
struct EnumTraits;

template <class T>
concept NamedEnum = requires { EnumTraits<T>::kValues; };

// The value name of v ("Home" for SceneId::Home); empty when v has no name
// (an undefined number, or a combination of GameTime bits).
template <NamedEnum T>
constexpr std::string_view EnumName(T v) {
  for (const auto& [value, name] : EnumTraits<T>::kValues)
    if (value == v) return name;
  return {};
}

// The value whose name is exactly the text (case-sensitive), or nothing.
template <NamedEnum T>
constexpr std::optional<T> TryParseEnum(std::string_view text) {
  for (const auto& [value, name] : EnumTraits<T>::kValues)
    if (name == text) return value;
  return std::nullopt;
}

// The enum value with that number, or nothing when the number names no value
// (saves and content store enums as their numbers).
template <NamedEnum T>
constexpr std::optional<T> EnumFromValue(std::int64_t number) {
  for (const auto& [value, name] : EnumTraits<T>::kValues)
    if (static_cast<std::int64_t>(value) == number) return value;
  return std::nullopt;
}

template <NamedEnum T>
constexpr std::int32_t EnumValue(T v) {
  return static_cast<std::int32_t>(v);
}

// The value name as a std::string, for building keys and log lines.
template <NamedEnum T>
std::string EnumNameString(T v) {
  return std::string(EnumName(v));
}

}  // namespace tumo
