/*
 * Builds the name field and the box that asks for a character's name. Each edit passes through
 * OnValueChange, which switches the submit button. The button and the field's own submit both lead
 * to Submit, which hands the text to the parent's ApplyName; that call stores the name and closes
 * the box. uiParent must be set before the box is shown, because OnOpen reads the current name
 * through it.
 */
#include "characters/naming_layer.h"

#include "characters/character_name.h"
#include "characters/character_status_ui.h"
#include "characters/status_widgets.h"
#include "engine/ui/input_field.h"
#include "localization/localization_manager.h"
#include "widgets/palette.h"

namespace tumo {

using namespace status_widgets;

engine::InputField* MakeNameField(engine::Node* box, engine::Rect r) {
  auto* frame = Picture(box, "NameFieldFrame", r, "naming_field");
  frame->preserveAspect = false;
  auto* input = Place<engine::InputField>(box, r, "NameField");
  // The same limit that CleanName applies when the name is stored.
  input->characterLimit = kNameLimit;
  input->color = engine::Color::White();
  // The field paints its own background only when the frame has no sprite, so it stays visible
  // either way.
  input->drawBackground = !frame->sprite;
  input->caretColor = palette::kInk;
  input->TextLabel().fontSize = 56;
  input->TextLabel().color = palette::kInk;
  input->Placeholder().fontSize = 48;
  return input;
}

// The layer starts at the panel's corner, 50 across and 150 down the screen, so the shade is
// placed at -50, -150 to begin at the screen's own corner.
NamingLayer::NamingLayer(engine::Vec2 panelSize) : CanvasUI("NamingLayer") {
  size = panelSize;
  // Covers the whole screen around the panel it sits in, so only the box answers.
  auto* shade = Place<engine::Image>(this, {-CharacterStatusUI::PanelPosition.x, -CharacterStatusUI::PanelPosition.y, 1080, 1920},
                                     "Shade");
  shade->color = engine::Color::Hex(0x2a2238, 0.5f);
  auto* box = Place<engine::Image>(this, {40, 420, panelSize.x - 80, 600}, "NamingBox");
  box->sprite = CommonUI("naming_panel");
  if (!box->sprite) box->color = palette::kPanelCream;
  // The title sits in the box's header band.
  title_ = Text(box, "Title", {40, 8, box->size.x - 80, 108}, 50, engine::HorizontalAlign::Center);
  title_->bold = true;
  field = MakeNameField(box, {(box->size.x - 700) / 2, 180, 700, 130});
  field->onValueChanged.Connect([this](const std::string& v) { OnValueChange(v); });
  // Submitting from the field bypasses the button, so its state is checked here; otherwise an
  // empty name would go through.
  field->onSubmit.Connect([this](const std::string&) {
    if (SubmitButton->interactable) Submit();
  });
  // Cancel on the left, the submit tick on the right.
  CancelButton = IconButton(box, "CancelButton", {box->size.x / 2 - 300, 375, 260, 110}, "skin_cancel",
                            AudioId::negative_click);
  CancelButton->preserveAspect = false;
  CancelButton->onClick.Connect([this] { Cancel(); });
  cancelText_ = Text(CancelButton, "CancelText", {0, 0, 260, 110}, 46, engine::HorizontalAlign::Center);
  cancelText_->bold = true;
  SubmitButton = IconButton(box, "SubmitButton", {box->size.x / 2 + 60, 360, 220, 140}, "naming_submit",
                            AudioId::positive_click_strong);
  SubmitButton->onClick.Connect([this] { Submit(); });
}

void NamingLayer::OnOpen() {
  title_->text = LocalizationManager::KeyText("tumo_ask_name_title");
  cancelText_->text = LocalizationManager::KeyText("character_name_cancel");
  field->Placeholder().text = LocalizationManager::KeyText("character_name_placeholder");
  // No change event follows from this call, so OnValueChange does not run and the submit button
  // has to be disabled by hand.
  field->SetTextWithoutNotify("");
  SubmitButton->interactable = false;
  // A child without a name yet must be given one: no cancel then.
  CancelButton->SetActive(uiParent && uiParent->characterData && !uiParent->characterData->Name.empty());
  field->Focus();
}

void NamingLayer::OnValueChange(const std::string& v) { SubmitButton->interactable = !v.empty(); }

// Nothing was written while typing, so hiding the box is enough; the skin layer's Cancel, by
// contrast, goes through its parent.
void NamingLayer::Cancel() { SetActive(false); }

void NamingLayer::Submit() {
  if (uiParent) uiParent->ApplyName(field->Text());
}

}  // namespace tumo
