#pragma once

#include <string>

#include "ui/status_popup_ui.h"

namespace tumo {

// The store panel of the HUD: the listed products in rows.
class ShopUI : public StatusPopupUI {
 public:
  ShopUI() : StatusPopupUI("ShopUI") {}

  // Scrolls the list to the row of productId; "" or an unlisted id leaves it at the top.
  virtual void ScrollToProduct(const std::string& productId) { (void)productId; }
};

}  // namespace tumo
