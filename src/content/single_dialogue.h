#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "content/command.h"
#include "core/enum_names.h"

namespace tumo {

// One row of the dialogue table: one variant of a dialogue group, its
// presentation, condition, effects and up to four answers. The sentences
// themselves are localization entries keyed by the id.
struct SingleDialogue {
  // How the dialogue is presented.
  enum class Type : std::int32_t {
    N = 0,  // a chat pop-up over the scene
    O = 1,  // a chat pop-up on the scene object that runs the event
    G = 2,  // a pop-up outside any scene
    M = 3,  // a message on the phone
    C = 4,  // a chat pop-up on the first character
  };

  std::string DialogueId;
  std::int32_t MustPickTriggerCount = 0;
  Type type = Type::N;
  MultipleCommand Condition;
  MultipleCommand PreEffect;
  MultipleCommand Effect;
  MultipleCommand Choice1;
  MultipleCommand Choice2;
  MultipleCommand Choice3;
  MultipleCommand Choice4;
  MultipleCommand EffectC1;
  MultipleCommand EffectC2;
  MultipleCommand EffectC3;
  MultipleCommand EffectC4;
  std::int32_t SourceLine = -1;  // line of the authored file the row came from

  // Answer i (1 to 4) and its effect; nullptr outside that range.
  const MultipleCommand* GetChoice(int i) const;
  const MultipleCommand* GetChoiceEffect(int i) const;

  bool operator==(const SingleDialogue&) const = default;
};

template <>
struct EnumTraits<SingleDialogue::Type> {
  static constexpr std::string_view kName = "SingleDialogue.Type";
  static constexpr std::array<std::pair<SingleDialogue::Type, std::string_view>, 5> kValues{{
      {SingleDialogue::Type::N, "N"},
      {SingleDialogue::Type::O, "O"},
      {SingleDialogue::Type::G, "G"},
      {SingleDialogue::Type::M, "M"},
      {SingleDialogue::Type::C, "C"},
  }};
};

}  // namespace tumo
