#pragma once

#include "events/command_vocabulary.h"

namespace tumo {

// The effect words that CommandToTriggerEffect runs (EffectWords()), for the
// content checker. A "wait" position is a cell of its own; the checker holds
// it to "s[Scene]:so[object]".
const CommandVocabulary& EffectVocabulary();

}  // namespace tumo
