#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/enum_names.h"
#include "core/game_types.h"

namespace tumo {

// A decimal integer with an optional sign, the whole text; nothing otherwise
// (also when it does not fit 32 bits).
inline std::optional<std::int32_t> ParseIntegerParameter(std::string_view text) {
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An enum parameter: a value name (case-sensitive), or a decimal number taken
// as the value with that number.
template <NamedEnum T>
std::optional<T> ParseEnumParameter(std::string_view text) {
  if (auto named = TryParseEnum<T>(text)) return named;
  if (auto number = ParseIntegerParameter(text)) return static_cast<T>(*number);
  return std::nullopt;
}

}  // namespace tumo
