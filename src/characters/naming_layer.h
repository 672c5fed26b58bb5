#pragma once

#include <string>

#include "engine/core/math.h"
#include "widgets/canvas_ui.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace tumo {

class CharacterStatusUI;
class ConditionButton;

// The name field of both naming screens, placed by its top left corner in `box`.
engine::InputField* MakeNameField(engine::Node* box, engine::Rect r);

// The name box of the character status screen: a text field (at most
// kNameLimit characters, shown as typed) and a submit button that stays
// disabled while the field is empty, beside a cancel button that keeps the
// name. Showing it empties the field and gives it the keyboard.
class NamingLayer : public CanvasUI {
 public:
  explicit NamingLayer(engine::Vec2 panelSize);

  CharacterStatusUI* uiParent = nullptr;
  engine::InputField* field = nullptr;
  ConditionButton* SubmitButton = nullptr;
  ConditionButton* CancelButton = nullptr;

  // Gives the typed name to the status screen.
  void Submit();
  void OnValueChange(const std::string& v);
  // Closes the box and keeps the name as it was.
  void Cancel();

  void OnOpen() override;

 private:
  engine::Label* title_ = nullptr;
  engine::Label* cancelText_ = nullptr;
};

}  // namespace tumo
