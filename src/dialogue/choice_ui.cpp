/*
 * Turns a button's text argument into the stored answer; text naming no Choice stores None and
 * logs a warning.
 */
#include "dialogue/choice_ui.h"

#include "engine/core/log.h"

namespace tumo {

void ChoiceUI::Choose(const std::string& c) {
  engine::Log::Info("Choose");
  const auto parsed = TryParseEnum<Choice>(c);
  choice = parsed.value_or(Choice::None);
  if (!parsed) engine::Log::Warning("Invalid Parse at Choice UI.");
}

}  // namespace tumo
