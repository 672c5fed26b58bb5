#include "minigames/general_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tumo {

std::string GeneralNumber(float value) {
  value += 0.f;  // no "-0"
  // The largest float has 39 digits; with its sign it fits.
  char text[64];
  if (std::isfinite(value) && value == std::trunc(value)) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  // The shortest form that reads back as the same number.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace tumo
