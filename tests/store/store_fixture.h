#pragma once

#include <string>

#include "core/game_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/trigger_effect.h"
#include "store/sandbox_purchase_dialog.h"
#include "store/sandbox_purchase_service.h"
#include "store/iap_manager.h"
#include "store/shop_item_ui.h"
#include "store/shop_ui.h"

// A fresh game with its store: the sandbox purchase service initialised,
// its purchases booked in a private in-memory database.
class StoreFixture : public GameFixture {
 protected:
  tumo::IAPManager& Manager() { return *tumo::IAPManager::ins(); }
  tumo::SandboxPurchaseService& Sandbox() {
    return *dynamic_cast<tumo::SandboxPurchaseService*>(Manager().Service());
  }

  tumo::ShopUI* OpenStore(const std::string& productId = "") {
    Manager().OpenShop(productId);
    return Manager().OpenShopUI();
  }

  // Starts an effect text, as an event would, and lets it run.
  void Effect(const std::string& text) {
    tumo::SetupLineEffect(text, "");
    Frames(2);
  }

  // Buys through the store and answers the sandbox's confirmation.
  void Buy(const std::string& productId, bool confirm = true) {
    Manager().BuyProduct(productId);
    tumo::SandboxPurchaseDialog* dialog = Sandbox().Dialog();
    ASSERT_NE(dialog, nullptr) << productId;
    (confirm ? dialog->ConfirmButton : dialog->CancelButton)->onClick.Raise();
    Frames(1);
  }

  int Gold() { return system->GetResource("gold"); }
};
