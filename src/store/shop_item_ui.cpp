/*
 * Builds one product row of the store and fills it on demand. The constructor lays out the parts
 * for the chosen size with no product in them, Setup puts a product in, and a tap runs Buy, which
 * hands the product id of the latest Setup to the IAPManager. Since the layout never depends on
 * the product, a row taken from the pool needs a new Setup and nothing else.
 */
#include "store/shop_item_ui.h"

#include "characters/sprite_atlas_manager.h"
#include "core/game_constant.h"
#include "engine/ui/image.h"
#include "store/iap_manager.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kBuySize{260, 86};
constexpr TextStyle kLargeName{.fontSize = 46, .color = palette::kOutlineInk, .alignment = engine::HorizontalAlign::Left};
constexpr TextStyle kLargeDescription{
    .fontSize = 32, .color = palette::kOutlineInk, .bold = false, .alignment = engine::HorizontalAlign::Left};
constexpr TextStyle kNormalName{.fontSize = 36, .color = palette::kOutlineInk};
constexpr TextStyle kNormalDescription{.fontSize = 32, .color = palette::kOutlineInk, .bold = false};
constexpr TextStyle kBuyText{.fontSize = 40, .color = palette::kOutlineInk};

}  // namespace

// Every part is placed by its top left corner in the row.
ShopItemUI::ShopItemUI(ProductSize rowSize)
    : CanvasUI(rowSize == ProductSize::Large ? "LargeSalesItemUI" : "NormalSalesItemUI"), rowSize_(rowSize) {
  pivot = {0, 0};
  const bool large = rowSize == ProductSize::Large;
  size = large ? LargeSize : NormalSize;
  Background = kit_.Image(this, "RowBackground", {{0, 0}, size, kTopLeft});
  kit_.Paint(Background, large ? "store_row_large" : "store_row_normal", palette::kCardCream);
  // Only the buy button should react: a tap on the bare row passes through the background.
  Background->raycastTarget = false;
  if (large) {
    Logo = kit_.Icon(this, "Logo", {{30, 35}, {260, 260}, kTopLeft}, {});
    Name = kit_.Label(this, "Name", {{310, 30}, {560, 80}, kTopLeft}, kLargeName);
    Description = kit_.Label(this, "Description", {{310, 110}, {560, 110}, kTopLeft}, kLargeDescription);
  } else {
    Logo = kit_.Icon(this, "Logo", {{100, 30}, {240, 240}, kTopLeft}, {});
    Name = kit_.Label(this, "Name", {{16, 280}, {408, 70}, kTopLeft}, kNormalName);
    Description = kit_.Label(this, "Description", {{20, 350}, {400, 70}, kTopLeft}, kNormalDescription);
  }
  // The normal row centres the button (90 + 260 + 90 = 440); the large one ends it at 610 + 260 =
  // 870, level with the right edge of its texts. The action reads IAPData when tapped, so it
  // follows a later Setup.
  BuyButton = kit_.Button(this, "BuyButton", {large ? Vec2{610, 225} : Vec2{90, 430}, kBuySize, kTopLeft}, {},
                          AudioId::positive_click_strong, [this] { Buy(); });
  kit_.Paint(BuyButton, "store_buy", palette::kConfirmGreen);
  kit_.Label(BuyButton, "BuyText", {{0, 0}, kBuySize, kTopLeft}, kBuyText, "store_buy");
}

void ShopItemUI::Setup(const SingleIAPData& data, const IAPExtraData& extra) {
  IAPData = data;
  ExtraData = extra;
  // The buy button carries the product id, so a tap by name reaches the row.
  BuyButton->SetName(data.ProductId);
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) Logo->sprite = atlas->GetIAPItem(data.ProductId);
  Name->text = LocalizedTexts::Text(std::string(GameConstant::IAPName) + data.ProductId);
  Description->text = LocalizedTexts::Text(std::string(GameConstant::IAPDesc) + data.ProductId);
  // The kit holds the button's word by key; writing it here refreshes it along with the name and
  // description.
  kit_.Texts().Write();
}

void ShopItemUI::Buy() {
  if (IAPManager* manager = IAPManager::ins()) manager->BuyProduct(IAPData.ProductId);
}

}  // namespace tumo
