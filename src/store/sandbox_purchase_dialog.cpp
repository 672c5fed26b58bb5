/*
 * Lays out a confirmation card on a full-screen backdrop and turns a tap on either button into one
 * call of onAnswer. The constructor builds everything through the widget kit; both buttons come
 * from AnswerButton and end in Answer, differing only in name, picture, text key, place and the
 * value they report. The owner sets onAnswer after construction, and a dialog answered without one
 * simply goes.
 */
#include "store/sandbox_purchase_dialog.h"

#include "characters/sprite_atlas_manager.h"
#include "core/game_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "widgets/button_sound.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kAnswerSize{340, 140};
constexpr TextStyle kTitleText{.fontSize = 56, .color = palette::kOutlineInk};
constexpr TextStyle kNameText{.fontSize = 60, .color = palette::kOutlineInk};
constexpr TextStyle kPriceText{.fontSize = 52, .color = palette::kOutlineInk, .bold = false};
constexpr TextStyle kNoticeText{.fontSize = 36, .color = palette::kOutlineInk, .bold = false};
constexpr TextStyle kAnswerText{.fontSize = 48, .color = palette::kOutlineInk};

}  // namespace

SandboxPurchaseDialog::SandboxPurchaseDialog(const std::string& id, const std::string& productName,
                                             const std::string& price)
    : CanvasUI("SandboxPurchaseDialog"), productId(id) {
  sortOrder = kSortOrder;
  LockSceneControl = true;
  pivot = {0, 0};
  size = {1080, 1920};
  // A dim backdrop that takes every touch, so nothing under the dialog is hit.
  engine::Image* backdrop = kit_.Image(this, "SandboxBackdrop", {{0, 0}, size, kTopLeft});
  backdrop->color = Color{0.1f, 0.07f, 0.05f, 0.55f};
  engine::Image* card = kit_.Image(this, "SandboxCard", {{540, 980}, {860, 900}});
  kit_.Paint(card, "sandbox_dialog", palette::kCardCream);
  Title = kit_.Label(card, "Title", {{0, -372}, {620, 100}}, kTitleText, "sandbox_store_title");
  ProductName = kit_.Label(card, "ProductName", {{0, -160}, {760, 150}}, kNameText);
  ProductName->text = productName;
  Price = kit_.Label(card, "Price", {{0, -30}, {760, 90}}, kPriceText);
  Price->text = price;
  Notice = kit_.Label(card, "Notice", {{0, 90}, {740, 140}}, kNoticeText, "sandbox_store_notice");
  // Places on the card are measured from its middle. The buttons are 340 wide, so at 190 and -190
  // their inner edges lie at 20 and -20, which leaves a gap of 40.
  ConfirmButton = AnswerButton(card, "Confirm", "confirm", 190, palette::kConfirmGreen, true);
  CancelButton = AnswerButton(card, "Cancel", "cancel", -190, Color::Hex(0xe59a8c), false);
  // Fills the labels that were given a text key; the product's name and price have none and were
  // set directly above.
  kit_.Texts().Write();
}

engine::Button* SandboxPurchaseDialog::AnswerButton(engine::Node* card, const std::string& name,
                                                    const std::string& word, float x, engine::Color bare,
                                                    bool confirmed) {
  auto* button = kit_.Button<engine::Button>(card, name + "Button", {{x, 320}, kAnswerSize}, {},
                                             AudioId::positive_click_weak, [this, confirmed] { Answer(confirmed); });
  kit_.Paint(button, "sandbox_" + word, bare);
  kit_.Label(button, name + "Text", {{0, 0}, {300, 120}}, kAnswerText, "sandbox_store_" + word);
  return button;
}

void SandboxPurchaseDialog::Answer(bool confirmed) {
  // A second tap that still gets through, such as Cancel right after Confirm, stops here, so one
  // purchase gets one answer.
  if (answered_) return;
  answered_ = true;
  SetActive(false);
  // onAnswer is read after this call, so the dialog must stay alive until the method returns.
  Destroy();
  // Last: the listener may open the next dialog or close the store.
  if (onAnswer) onAnswer(confirmed);
}

}  // namespace tumo
