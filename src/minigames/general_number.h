#pragma once

#include <string>

namespace tumo {

// A float in general number format, as the mini-games show and log their
// numbers: the fewest digits that read back as the same float, 10 as "10",
// 12.5 as "12.5", and a whole number with all its digits, never in exponent
// form (1000000 as "1000000").
std::string GeneralNumber(float value);

}  // namespace tumo
