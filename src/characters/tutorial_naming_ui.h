#pragma once

#include <string>

#include "widgets/status_popup_ui.h"

namespace engine {
class Button;
class InputField;
class Label;
}  // namespace engine

namespace tumo {

// The naming pop-up that asks the player's or the child's name (the
// tutorial opens it through the HUD). Its submit button stays disabled while
// the field is empty; submitting stores the name, saves the player and closes.
class TutorialNamingUI : public StatusPopupUI {
 public:
  enum class WhosName { PlayerName = 0, TumoName = 1 };

  TutorialNamingUI();

  engine::Label* AskNameTitle = nullptr;
  engine::InputField* field = nullptr;
  // A plain button: the tutorial opens this pop-up and waits for it, so its
  // tap lock, held for another button, must not keep the name from being given.
  engine::Button* SubmitButton = nullptr;
  WhosName whosName = WhosName::PlayerName;

  // Prepares the pop-up for whose name it asks (called by the HUD's PopNamingUI).
  virtual void init(WhosName whos);
  void Submit();
  void OnValueChange(const std::string& v);

  void OnOpen() override;
};

}  // namespace tumo
