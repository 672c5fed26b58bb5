#include "store/sandbox_purchase_dialog.h"

#include "characters/sprite_atlas_manager.h"
#include "core/game_services.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "widgets/button_sound.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

engine::SpritePtr CommonUI(const std::string& name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetCommonUI(name) : nullptr;
}

std::string Text(const std::string& key) {
  GameServices* game = GameServices::Current();
  if (!game || !game->Hooks().localization.GetStringByKey) return key;
  return game->Hooks().localization.GetStringByKey(key);
}

engine::Label* AddLabel(engine::Node* parent, const std::string& name, Vec2 at, Vec2 size, int fontSize,
                        bool bold) {
  auto* label = parent->Add<engine::Label>(name);
  label->SetLocalPosition(at);
  label->size = size;
  label->fontSize = fontSize;
  label->bold = bold;
  label->color = palette::kOutlineInk;
  label->alignment = engine::HorizontalAlign::Center;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  return label;
}

}  // namespace

SandboxPurchaseDialog::SandboxPurchaseDialog(const std::string& id, const std::string& productName,
                                             const std::string& price)
    : CanvasUI("SandboxPurchaseDialog"), productId(id) {
  sortOrder = kSortOrder;
  LockSceneControl = true;
  pivot = {0, 0};
  size = {1080, 1920};
  // A dim backdrop that takes every touch, so nothing under the dialog is hit.
  auto* backdrop = Add<engine::Image>("SandboxBackdrop");
  backdrop->pivot = {0, 0};
  backdrop->size = size;
  backdrop->color = Color{0.1f, 0.07f, 0.05f, 0.55f};
  auto* card = Add<engine::Image>("SandboxCard");
  card->size = {860, 900};
  card->SetLocalPosition({540, 980});
  card->sprite = CommonUI("sandbox_dialog");
  if (!card->sprite) card->color = palette::kCardCream;
  Title = AddLabel(card, "Title", {0, -372}, {620, 100}, 56, true);
  Title->text = Text("sandbox_store_title");
  ProductName = AddLabel(card, "ProductName", {0, -160}, {760, 150}, 60, true);
  ProductName->text = productName;
  Price = AddLabel(card, "Price", {0, -30}, {760, 90}, 52, false);
  Price->text = price;
  Notice = AddLabel(card, "Notice", {0, 90}, {740, 140}, 36, false);
  Notice->text = Text("sandbox_store_notice");
  ConfirmButton = card->Add<engine::Button>("ConfirmButton");
  ConfirmButton->size = {340, 140};
  ConfirmButton->SetLocalPosition({190, 320});
  ConfirmButton->sprite = CommonUI("sandbox_confirm");
  if (!ConfirmButton->sprite) ConfirmButton->color = palette::kConfirmGreen;
  ConfirmButton->Add<ButtonSound>(AudioId::positive_click_weak);
  AddLabel(ConfirmButton, "ConfirmText", {0, 0}, {300, 120}, 48, true)->text = Text("sandbox_store_confirm");
  ConfirmButton->onClick.Connect([this] { Answer(true); });
  CancelButton = card->Add<engine::Button>("CancelButton");
  CancelButton->size = {340, 140};
  CancelButton->SetLocalPosition({-190, 320});
  CancelButton->sprite = CommonUI("sandbox_cancel");
  if (!CancelButton->sprite) CancelButton->color = Color::Hex(0xe59a8c);
  CancelButton->Add<ButtonSound>(AudioId::positive_click_weak);
  AddLabel(CancelButton, "CancelText", {0, 0}, {300, 120}, 48, true)->text = Text("sandbox_store_cancel");
  CancelButton->onClick.Connect([this] { Answer(false); });
}

void SandboxPurchaseDialog::Answer(bool confirmed) {
  if (answered_) return;
  answered_ = true;
  SetActive(false);
  Destroy();
  // Last: the listener may open the next dialog or close the store.
  if (onAnswer) onAnswer(confirmed);
}

}  // namespace tumo
