#pragma once

#include <string_view>

namespace tumo {

// Whether a condition word reads the character it is asked about (the
// "Character…" words and "characterAtSceneSlot"): without a character such a
// line is false.
bool ReadsCharacter(std::string_view conditionWord);

}  // namespace tumo
