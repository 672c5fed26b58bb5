#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Engine;

// A one-line box the player types into. A tap focuses it and opens the
// platform's text input (its input method gives Chinese); typed text is
// appended, Backspace removes one character, Enter submits and lets go.
// What was typed is always shown literally, never read as markup. A tap
// elsewhere lets go too. At most one field has the focus.
class InputField : public UiNode {
 public:
  explicit InputField(std::string name = "InputField");
  ~InputField() override;

  // Most characters (code points) the text may hold; 0: no limit.
  int characterLimit = 0;
  // Room between the box's edges and its text.
  float padding = 20;
  bool drawBackground = true;  // the node's colour fills the box
  Color caretColor = Color::Black();

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onSubmit;

  const std::string& Text() const { return text_; }
  // Sets the text (cut to the limit); raises onValueChanged when it changed.
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);

  Label& TextLabel() { return *textLabel_; }
  Label& Placeholder() { return *placeholder_; }

  bool Focused() const;
  void Focus();
  void Unfocus();
  static InputField* FocusedField();

  // What the engine forwards to the focused field; callable directly too.
  void InsertText(std::string_view utf8);
  void Backspace();
  void Submit();

  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { Focus(); }
  void Update() override;
  void Draw(RenderContext& context) override;

 protected:
  void OnDisable() override { Unfocus(); }

 private:
  // Places the labels inside the padding and keeps the end of a long text in view.
  void Arrange();
  void KeepEndInView();
  void Store(std::string value, bool notify);

  std::string text_;
  Label* textLabel_ = nullptr;
  Label* placeholder_ = nullptr;
  Engine* engine_ = nullptr;  // the engine whose input reaches us while focused
  SignalConnection textConnection_ = 0;
  SignalConnection keyConnection_ = 0;
  double focusTime_ = 0;
};

}  // namespace engine
