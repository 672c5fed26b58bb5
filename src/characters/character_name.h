#pragma once

#include <string>
#include <string_view>

namespace tumo {

// Most characters (code points) a player's or a child's name holds.
inline constexpr int kNameLimit = 12;

// A name as it may be stored and shown: control characters and broken UTF-8
// bytes dropped, cut to kNameLimit code points. Markup is kept as typed; the
// labels that show a name draw it literally, so "<b>" or "[" stays visible.
std::string CleanName(std::string_view name);

}  // namespace tumo
