#include "minigames/general_number.h"

#include <charconv>
#include <cmath>

namespace tumo {

std::string GeneralNumber(float value) {
  value += 0.f;  // no "-0"
  // The largest float has 39 digits; with its sign it fits.
  char text[64];
  const bool whole = std::isfinite(value) && value == std::trunc(value);
  const auto result = std::to_chars(text, text + sizeof text, value,
                                    whole ? std::chars_format::fixed : std::chars_format::general);
  return std::string(text, result.ptr);
}

}  // namespace tumo
