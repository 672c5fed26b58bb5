#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Numbers from outside the program (tables, records, scripts) turned into
// 32-bit integers. A floating-point value beyond the integer range has no
// integer to become, and casting it anyway gives whatever the processor
// makes of it (often the most negative integer), so every such conversion
// goes through these.

// Whether v rounds to an integer inside the 32-bit range (never for NaN).
inline bool FitsInt32(double v) {
  const double r = std::nearbyint(v);
  return r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
         r <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

// The nearest 32-bit integer to v, halves to even; values beyond the range
// are held at its ends and NaN counts as 0.
inline std::int32_t RoundToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (FitsInt32(v)) return static_cast<std::int32_t>(std::nearbyint(v));
  return v < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

// v without its fraction, held at the ends of the 32-bit range as RoundToInt32 is.
inline std::int32_t TruncateToInt32(double v) { return RoundToInt32(std::trunc(v)); }

}  // namespace engine
