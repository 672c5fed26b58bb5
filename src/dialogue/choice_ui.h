#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/enum_names.h"
#include "engine/scene/node.h"

namespace tumo {

// Records which answer button of a chat pop-up was pressed. The choice is
// reset whenever the object is enabled or disabled.
class ChoiceUI : public engine::Node {
 public:
  enum class Choice : std::int32_t { None = 0, C1 = 1, C2 = 2, C3 = 3, C4 = 4 };

  ChoiceUI() : Node("ChoiceUI") {}

  Choice MyChoice() const { return choice; }
  void SetMyChoice(Choice c) { choice = c; }
  // Bound to the four buttons with "C1" to "C4".
  void Choose(const std::string& c);

  Choice choice = Choice::None;

 protected:
  void OnEnable() override { choice = Choice::None; }
  void OnDisable() override { choice = Choice::None; }
};

template <>
struct EnumTraits<ChoiceUI::Choice> {
  static constexpr std::string_view kName = "ChoiceUI.Choice";
  static constexpr std::array<std::pair<ChoiceUI::Choice, std::string_view>, 5> kValues{{
      {ChoiceUI::Choice::None, "None"},
      {ChoiceUI::Choice::C1, "C1"},
      {ChoiceUI::Choice::C2, "C2"},
      {ChoiceUI::Choice::C3, "C3"},
      {ChoiceUI::Choice::C4, "C4"},
  }};
};

}  // namespace tumo
