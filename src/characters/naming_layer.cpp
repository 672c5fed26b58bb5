#include "characters/naming_layer.h"

#include "characters/character_name.h"
#include "characters/character_status_ui.h"
#include "characters/status_widgets.h"
#include "engine/ui/input_field.h"
#include "localization/localization_manager.h"

namespace tumo {

using namespace status_widgets;

engine::InputField* MakeNameField(engine::Node* box, engine::Rect r) {
  auto* input = Place<engine::InputField>(box, r, "NameField");
  input->characterLimit = kNameLimit;
  input->color = engine::Color::Hex(0xfffaf0);
  input->caretColor = kInk;
  input->TextLabel().fontSize = 56;
  input->TextLabel().color = kInk;
  input->Placeholder().fontSize = 48;
  return input;
}

NamingLayer::NamingLayer(engine::Vec2 panelSize) : CanvasUI("NamingLayer") {
  size = panelSize;
  // Covers the status page, so only the box answers.
  auto* shade = Place<engine::Image>(this, {0, 0, panelSize.x, panelSize.y}, "Shade");
  shade->color = engine::Color::Hex(0x2a2238, 0.5f);
  auto* box = Place<engine::Image>(this, {40, 420, panelSize.x - 80, 560}, "NamingBox");
  box->sprite = CommonUI("naming_panel");
  if (!box->sprite) box->color = engine::Color::Hex(0xfff1e4);
  title_ = Text(box, "Title", {40, 40, box->size.x - 80, 110}, 52, engine::HorizontalAlign::Center);
  title_->bold = true;
  field = MakeNameField(box, {80, 190, box->size.x - 160, 130});
  field->onValueChanged.Connect([this](const std::string& v) { OnValueChange(v); });
  field->onSubmit.Connect([this](const std::string&) {
    if (SubmitButton->interactable) Submit();
  });
  SubmitButton = IconButton(box, "SubmitButton", {(box->size.x - 220) / 2, 370, 220, 140}, "naming_submit",
                            AudioId::positive_click_strong);
  SubmitButton->onClick.Connect([this] { Submit(); });
}

void NamingLayer::OnOpen() {
  title_->text = LocalizationManager::KeyText("tumo_ask_name_title");
  field->Placeholder().text = LocalizationManager::KeyText("character_name_placeholder");
  field->SetTextWithoutNotify("");
  SubmitButton->interactable = false;
  field->Focus();
}

void NamingLayer::OnValueChange(const std::string& v) { SubmitButton->interactable = !v.empty(); }

void NamingLayer::Submit() {
  if (uiParent) uiParent->ApplyName(field->Text());
}

}  // namespace tumo
