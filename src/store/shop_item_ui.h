#pragma once

#include <string>

#include "content/single_iap_data.h"
#include "store/iap_extra_datas.h"
#include "widgets/canvas_ui.h"
#include "widgets/widget_kit.h"

namespace tumo {

// One product row of the store, in either size (pool types NormalSalesItemUI
// and LargeSalesItemUI): the product's picture, title and description, and a
// buy button named after the product id.
class ShopItemUI : public CanvasUI {
 public:
  static constexpr engine::Vec2 NormalSize{440, 540};
  static constexpr engine::Vec2 LargeSize{900, 330};

  explicit ShopItemUI(ProductSize rowSize);

  engine::Image* Background = nullptr;
  engine::Image* Logo = nullptr;
  engine::Label* Name = nullptr;
  engine::Label* Description = nullptr;
  ConditionButton* BuyButton = nullptr;
  SingleIAPData IAPData;
  IAPExtraData ExtraData;

  void Setup(const SingleIAPData& data, const IAPExtraData& extra);
  void Buy();
  void UpdateInfo() {}

  ProductSize RowSize() const { return rowSize_; }

 private:
  ProductSize rowSize_;
  // Builds the row and keeps the buy button's word.
  WidgetKit kit_;
};

}  // namespace tumo
