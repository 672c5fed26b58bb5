#include "store/shop_item_ui.h"

#include "characters/sprite_atlas_manager.h"
#include "core/game_constant.h"
#include "engine/ui/label.h"
#include "localization/localization_manager.h"
#include "store/iap_manager.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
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
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetStringByKey(key) : key;
}

// A child whose top left corner sits at `at` of the parent's rectangle.
template <class T>
T* Place(engine::UiNode* parent, const std::string& name, Vec2 at, Vec2 size) {
  auto* node = parent->Add<T>(name);
  node->pivot = {0, 0};
  node->SetLocalPosition(at - parent->pivot * parent->size);
  node->size = size;
  return node;
}

engine::Label* AddLabel(engine::UiNode* parent, const std::string& name, Vec2 at, Vec2 size, int fontSize, bool bold,
                        engine::HorizontalAlign align) {
  auto* label = Place<engine::Label>(parent, name, at, size);
  label->fontSize = fontSize;
  label->bold = bold;
  label->color = palette::kOutlineInk;
  label->alignment = align;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  label->raycastTarget = false;
  return label;
}

}  // namespace

ShopItemUI::ShopItemUI(ProductSize rowSize)
    : CanvasUI(rowSize == ProductSize::Large ? "LargeSalesItemUI" : "NormalSalesItemUI"), rowSize_(rowSize) {
  pivot = {0, 0};
  const bool large = rowSize == ProductSize::Large;
  size = large ? LargeSize : NormalSize;
  Background = Place<engine::Image>(this, "RowBackground", {0, 0}, size);
  Background->sprite = CommonUI(large ? "store_row_large" : "store_row_normal");
  if (!Background->sprite) Background->color = palette::kCardCream;
  Background->raycastTarget = false;
  const auto left = engine::HorizontalAlign::Left;
  const auto centre = engine::HorizontalAlign::Center;
  if (large) {
    Logo = Place<engine::Image>(this, "Logo", {30, 35}, {260, 260});
    Name = AddLabel(this, "Name", {310, 30}, {560, 80}, 46, true, left);
    Description = AddLabel(this, "Description", {310, 110}, {560, 110}, 32, false, left);
    BuyButton = Place<ConditionButton>(this, "BuyButton", {610, 225}, {260, 86});
  } else {
    Logo = Place<engine::Image>(this, "Logo", {100, 30}, {240, 240});
    Name = AddLabel(this, "Name", {16, 280}, {408, 70}, 36, true, centre);
    Description = AddLabel(this, "Description", {20, 350}, {400, 70}, 32, false, centre);
    BuyButton = Place<ConditionButton>(this, "BuyButton", {90, 430}, {260, 86});
  }
  Logo->preserveAspect = true;
  Logo->raycastTarget = false;
  BuyButton->sprite = CommonUI("store_buy");
  if (!BuyButton->sprite) BuyButton->color = palette::kConfirmGreen;
  BuyButton->Add<ButtonSound>(AudioId::positive_click_strong);
  AddLabel(BuyButton, "BuyText", {0, 0}, BuyButton->size, 40, true, centre);
  BuyButton->onClick.Connect([this] { Buy(); });
}

void ShopItemUI::Setup(const SingleIAPData& data, const IAPExtraData& extra) {
  IAPData = data;
  ExtraData = extra;
  // The buy button carries the product id, so a tap by name reaches the row.
  BuyButton->SetName(data.ProductId);
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) Logo->sprite = atlas->GetIAPItem(data.ProductId);
  Name->text = Text(std::string(GameConstant::IAPName) + data.ProductId);
  Description->text = Text(std::string(GameConstant::IAPDesc) + data.ProductId);
  if (auto* label = dynamic_cast<engine::Label*>(BuyButton->Find("BuyText"))) label->text = Text("store_buy");
}

void ShopItemUI::Buy() {
  if (IAPManager* manager = IAPManager::ins()) manager->BuyProduct(IAPData.ProductId);
}

}  // namespace tumo
