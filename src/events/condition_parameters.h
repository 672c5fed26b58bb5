#pragma once

#include <optional>
#include <string_view>

#include "content/csv_reader.h"
#include "core/enum_names.h"
#include "core/game_types.h"

namespace tumo {

// An enum parameter: a value name (case-sensitive), or an integer (read as
// every number of the content is) taken as the value with that number.
template <NamedEnum T>
std::optional<T> ParseEnumParameter(std::string_view text) {
  if (auto named = TryParseEnum<T>(text)) return named;
  if (auto number = CSVReader::TryParseInt(text)) return static_cast<T>(*number);
  return std::nullopt;
}

}  // namespace tumo
