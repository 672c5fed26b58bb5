#pragma once

#include <functional>
#include <string>

#include "widgets/canvas_ui.h"
#include "widgets/widget_kit.h"

namespace tumo {

// The sandbox store's own confirmation, above everything on the screen: the
// product's name, its price text and the two answers ConfirmButton and
// CancelButton. Nothing is charged; it stands where a real store's payment
// sheet would.
class SandboxPurchaseDialog : public CanvasUI {
 public:
  // Over the purchase overlay, the HUD and the store panel.
  static constexpr int kSortOrder = 70;
  SandboxPurchaseDialog(const std::string& productId, const std::string& productName, const std::string& price);

  std::string productId;
  engine::Label* Title = nullptr;
  engine::Label* ProductName = nullptr;
  engine::Label* Price = nullptr;
  engine::Label* Notice = nullptr;
  engine::Button* ConfirmButton = nullptr;
  engine::Button* CancelButton = nullptr;

  // Heard once, with true for Confirm; the dialog then goes.
  std::function<void(bool confirmed)> onAnswer;

 private:
  // ConfirmButton or CancelButton at x on the card: its picture "sandbox_" +
  // word, its text the key "sandbox_store_" + word, its tap the answer.
  engine::Button* AnswerButton(engine::Node* card, const std::string& name, const std::string& word, float x,
                               engine::Color bare, bool confirmed);
  void Answer(bool confirmed);
  bool answered_ = false;
  // Builds the card and keeps the keys of its texts.
  WidgetKit kit_;
};

}  // namespace tumo
