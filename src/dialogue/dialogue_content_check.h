#pragma once

#include "content/table_builder.h"

namespace tumo {

// A check of the dialogue table's answer cells (Choice1 to Choice4) for the
// content tool: every line must be a word that answers are built from
// ("text", "icon", "iconpercent") with its number of parameters; any other
// word would silently show nothing on the button. Their parameters are
// judged as every command word's are (a resource id, an integer amount).
CellCheck DialogueChoiceCheck();

}  // namespace tumo
