#include "store/shop_ui.h"

#include <algorithm>

#include "characters/sprite_atlas_manager.h"
#include "core/game_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "localization/localization_manager.h"
#include "store/iap_manager.h"
#include "store/shop_item_ui.h"
#include "widgets/button_sound.h"
#include "widgets/object_pool.h"

namespace tumo {

namespace {

using engine::Color;

engine::SpritePtr CommonUI(const std::string& name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetCommonUI(name) : nullptr;
}

}  // namespace

ShopUI::ShopUI() : StatusPopupUI("ShopMenu") {
  pivot = {0, 0};
  size = {1080, 1920};
  auto* backdrop = Add<engine::Image>("ShopBackdrop");
  backdrop->pivot = {0, 0};
  backdrop->size = size;
  backdrop->color = Color{0.16f, 0.1f, 0.07f, 0.45f};
  auto* panel = Add<engine::Image>("ShopPanel");
  panel->size = {1000, 1640};
  panel->SetLocalPosition({540, 980});
  panel->sprite = CommonUI("store_panel");
  if (!panel->sprite) panel->color = Color::Hex(0xf7e3c6);
  Title = panel->Add<engine::Label>("Title");
  Title->size = {700, 120};
  Title->SetLocalPosition({0, -674});
  Title->fontSize = 64;
  Title->bold = true;
  Title->color = Color::Hex(0xfff8ee);
  Title->alignment = engine::HorizontalAlign::Center;
  Title->verticalAlignment = engine::VerticalAlign::Middle;
  Title->raycastTarget = false;
  CloseButton = panel->Add<engine::Button>("ShopCloseButton");
  CloseButton->size = {130, 130};
  CloseButton->SetLocalPosition({420, -730});
  CloseButton->sprite = CommonUI("Close");
  CloseButton->Add<ButtonSound>(AudioId::negative_click);
  CloseButton->onClick.Connect([this] { Close(); });
  Scroll = panel->Add<engine::ScrollView>("ShopScroll");
  Scroll->size = {kListWidth, 1300};
  Scroll->SetLocalPosition({0, 110});
  Scroll->color = Color{1, 1, 1, 0};
  Content = Scroll->Content();
  Content->size = {kListWidth, 0};
}

void ShopUI::ReturnRows() {
  ObjectPool* pool = ObjectPool::ins();
  for (ShopItemUI* row : _insts) {
    if (pool) pool->SaveInPool(row);
    else row->Destroy();
  }
  _insts.clear();
  _instDict.clear();
}

void ShopUI::initShop() {
  ReturnRows();
  IAPManager* manager = IAPManager::ins();
  ObjectPool* pool = ObjectPool::ins();
  if (!manager || !pool) return;
  // Large rows take a line of their own; normal ones go two to a line.
  float y = 0;
  float lineHeight = 0;
  int inLine = 0;
  for (const SingleIAPData& data : manager->GetAllData()) {
    const IAPExtraData* extra = manager->GetExtraData(data.ProductId);
    if (!extra || !extra->Enabled) continue;
    if (data.OneTimeOnly && manager->IsProductPurchased(data.ProductId)) continue;
    const bool large = data.productType == ProductSize::Large;
    auto* row = pool->GetInstanceAs<ShopItemUI>(
        large ? ObjectType::LargeSalesItemUI : ObjectType::NormalSalesItemUI, Content);
    if (!row) continue;
    if (large || inLine == 2) {
      if (inLine > 0) y += lineHeight + kGap;
      inLine = 0;
      lineHeight = 0;
    }
    const float x = inLine == 0 ? 0 : kListWidth - row->size.x;
    row->SetLocalPosition({x, y});
    lineHeight = std::max(lineHeight, row->size.y);
    inLine = large ? 2 : inLine + 1;
    row->Setup(data, *extra);
    _insts.push_back(row);
    _instDict[data.ProductId] = row;
  }
  Content->size = {kListWidth, y + lineHeight};
  Scroll->SetScrollPosition(Scroll->ScrollPosition());
}

void ShopUI::ScrollToProduct(const std::string& productId) {
  // The rows are placed as they are listed, so their places hold already.
  const auto found = _instDict.find(productId);
  Scroll->SetScrollPosition(found == _instDict.end() ? 0 : found->second->LocalPosition().y - 10);
}

std::vector<std::string> ShopUI::Listed() const {
  std::vector<std::string> ids;
  for (const ShopItemUI* row : _insts) ids.push_back(row->IAPData.ProductId);
  return ids;
}

void ShopUI::OnOpen() {
  if (LocalizationManager* manager = LocalizationManager::Instance()) Title->text = manager->GetStringByKey("store_title");
  initShop();
  Scroll->SetScrollPosition(0);
  listening_ = GameSystem::OnIAPDataChanged.Connect([this] { initShop(); });
}

void ShopUI::OnClose() {
  GameSystem::OnIAPDataChanged.Disconnect(listening_);
  listening_ = 0;
  ReturnRows();
}

void ShopUI::Close() {
  if (uiParent) {
    uiParent->ClosePopUp();
    return;
  }
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(this);
}

}  // namespace tumo
