#pragma once

#include "core/game_types.h"
#include "widgets/canvas_ui.h"

namespace engine {
class Image;
class Label;
}

namespace tumo {

class LanguageUI;
class ConditionButton;

// One row of the language list: the language's name in the current
// language, ticked and bold for the language in use; tapping it switches to
// that language.
class LanguageButton : public CanvasUI {
 public:
  static constexpr engine::Vec2 RowSize{860, 150};

  LanguageButton();

  LanguageUI* uiParent = nullptr;
  Language languageType = Language::English;
  engine::Label* LanguageName = nullptr;
  // The tick that marks the language in use.
  engine::Image* CurrentMark = nullptr;
  ConditionButton* button = nullptr;

  // Shows the text of "language_" + the language's value name.
  void UpdateDescription();
  // Switches to the row's language and refreshes every row.
  void Submit();
};

}  // namespace tumo
