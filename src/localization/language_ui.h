#pragma once

#include <vector>

#include "widgets/canvas_ui.h"

namespace engine {
class Label;
}

namespace tumo {

class LanguageButton;

// The language list, opened from the settings: one row per language the
// package offers, each named in the current language. The rows are made on
// the first frame and kept when the screen is closed and opened again.
class LanguageUI : public CanvasUI {
 public:
  LanguageUI();

  // Where the rows are placed.
  engine::UiNode* Content = nullptr;
  std::vector<LanguageButton*> uiInsts;

  // Reads every row's label again.
  void Refresh();
  // Hides the screen (its close button).
  void Close();

 protected:
  void Start() override;

 private:
  engine::Label* title_ = nullptr;
};

}  // namespace tumo
