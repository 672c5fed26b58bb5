#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "widgets/status_popup_ui.h"
#include "widgets/widget_kit.h"

namespace engine {
class ScrollView;
class UiNode;
}  // namespace engine

namespace tumo {

class ShopItemUI;

// The store panel of the HUD (pool type ShopMenu): the products the player
// can buy now, one row each in table order, in a scrolled list. While open it
// lists them again whenever a product is enabled, disabled or bought.
class ShopUI : public StatusPopupUI {
 public:
  static constexpr float kListWidth = 900;
  static constexpr float kGap = 20;

  ShopUI();

  engine::ScrollView* Scroll = nullptr;
  // The scrolled list container: rows are placed in it, top down.
  engine::UiNode* Content = nullptr;
  engine::Label* Title = nullptr;
  engine::Button* CloseButton = nullptr;
  std::vector<ShopItemUI*> _insts;
  std::map<std::string, ShopItemUI*> _instDict;

  // Gives every row back to the pool and lists the products again.
  void initShop();
  // Scrolls the list to the row of productId; "" or an unlisted id leaves it at the top.
  virtual void ScrollToProduct(const std::string& productId);

  // The product ids listed, in order.
  std::vector<std::string> Listed() const;

  void OnOpen() override;
  void OnClose() override;
  void Close() override;

 private:
  void ReturnRows();
  engine::SignalConnection listening_ = 0;
  // Builds the panel and keeps the title's key.
  WidgetKit kit_;
};

}  // namespace tumo
