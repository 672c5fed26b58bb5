/*
 * Lists the products on sale in a scrolled panel, using rows borrowed from the object pool. OnOpen
 * fills the list and then listens for product changes, each of which rebuilds the whole list
 * through initShop; OnClose stops listening and gives the rows back. _insts keeps the order and
 * _instDict finds a row by id; both point to the same rows, so they are filled and cleared
 * together. ScrollToProduct looks rows up there and so needs a filled list.
 */
#include "store/shop_ui.h"

#include <algorithm>

#include "core/game_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "store/iap_manager.h"
#include "store/shop_item_ui.h"
#include "widgets/object_pool.h"

namespace tumo {

namespace {

using engine::Color;

constexpr TextStyle kTitleText{.fontSize = 64, .color = Color::Hex(0xfff8ee)};

}  // namespace

ShopUI::ShopUI() : StatusPopupUI("ShopMenu") {
  pivot = {0, 0};
  size = {1080, 1920};
  engine::Image* backdrop = kit_.Image(this, "ShopBackdrop", {{0, 0}, size, kTopLeft});
  backdrop->color = Color{0.16f, 0.1f, 0.07f, 0.45f};
  engine::Image* panel = kit_.Image(this, "ShopPanel", {{540, 980}, {1000, 1640}});
  kit_.Paint(panel, "store_panel", Color::Hex(0xf7e3c6));
  Title = kit_.Label(panel, "Title", {{0, -674}, {700, 120}}, kTitleText, "store_title");
  CloseButton = kit_.Button<engine::Button>(panel, "ShopCloseButton", {{420, -730}, {130, 130}}, "Close",
                                            AudioId::negative_click, [this] { Close(); });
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
  // The rows now belong to the pool or are being destroyed, so no pointer to them may stay here.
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
    // A product that is not one-time stays listed after it is bought.
    if (data.OneTimeOnly && manager->IsProductPurchased(data.ProductId)) continue;
    const bool large = data.productType == ProductSize::Large;
    auto* row = pool->GetInstanceAs<ShopItemUI>(
        large ? ObjectType::LargeSalesItemUI : ObjectType::NormalSalesItemUI, Content);
    if (!row) continue;
    // Two normal rows and then a large one: the normals sit at x 0 and 900 - 440 = 460, y 0; the
    // large one starts a line at y 540 + 20 = 560, and the content ends 890 high. A large row that
    // comes first adds no gap, as inLine is still 0.
    if (large || inLine == 2) {
      if (inLine > 0) y += lineHeight + kGap;
      inLine = 0;
      lineHeight = 0;
    }
    const float x = inLine == 0 ? 0 : kListWidth - row->size.x;
    row->SetLocalPosition({x, y});
    lineHeight = std::max(lineHeight, row->size.y);
    // A large row counts as a full line, so whatever follows it starts a new one.
    inLine = large ? 2 : inLine + 1;
    row->Setup(data, *extra);
    _insts.push_back(row);
    _instDict[data.ProductId] = row;
  }
  Content->size = {kListWidth, y + lineHeight};
  // Relisting keeps the player's place: the same position is set again on the resized content.
  Scroll->SetScrollPosition(Scroll->ScrollPosition());
}

void ShopUI::ScrollToProduct(const std::string& productId) {
  // The rows are placed as they are listed, so their places hold already.
  const auto found = _instDict.find(productId);
  // The row gets a margin of 10 above it: one at y 560 scrolls to 550.
  Scroll->SetScrollPosition(found == _instDict.end() ? 0 : found->second->LocalPosition().y - 10);
}

std::vector<std::string> ShopUI::Listed() const {
  std::vector<std::string> ids;
  for (const ShopItemUI* row : _insts) ids.push_back(row->IAPData.ProductId);
  return ids;
}

void ShopUI::OnOpen() {
  kit_.Texts().Write();
  initShop();
  Scroll->SetScrollPosition(0);
  listening_ = GameSystem::OnIAPDataChanged.Connect([this] { initShop(); });
}

void ShopUI::OnClose() {
  // The connected call holds this panel, so it must end here, or a change would fill a closed
  // panel with rows again.
  GameSystem::OnIAPDataChanged.Disconnect(listening_);
  listening_ = 0;
  ReturnRows();
}

void ShopUI::Close() {
  // A parent does the closing itself; the panel goes to the pool on its own only when it has none.
  if (uiParent) {
    uiParent->ClosePopUp();
    return;
  }
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(this);
}

}  // namespace tumo
