/*
 * Registers the Driver's "store" command, which answers with a JSON snapshot of the store. The
 * handler looks up the manager, services and panel anew at each call and keeps nothing between
 * calls, so it can be registered before a store runs.
 */
#include "store/store_commands.h"

#include "engine/app/driver.h"
#include "core/game_services.h"
#include "store/sandbox_purchase_service.h"
#include "store/iap_manager.h"
#include "store/loading_purchase_screen.h"
#include "store/shop_ui.h"

namespace tumo {

namespace {

using engine::DriverReply;
using nlohmann::json;

// The store panel shown now, whoever opened it: the store itself, or the HUD as its pop-up.
ShopUI* ShownShop(const IAPManager& manager, GameHooks& hooks) {
  if (ShopUI* shop = manager.OpenShopUI()) return shop;
  // The cast gives null for no pop-up and for a pop-up of another kind, so both count as a closed
  // store.
  return dynamic_cast<ShopUI*>(Ask(hooks.hud.PopupNode, nullptr));
}

json Purchases(const SandboxPurchaseService& sandbox) {
  // Starting from an explicit array makes an empty book answer [] and not null.
  json rows = json::array();
  for (const PurchaseReceipts::Row& row : sandbox.Receipts().All())
    rows.push_back({{"transaction", row.transactionId},
                    {"product", row.productId},
                    {"state", row.state == PurchaseReceipts::State::Complete ? "complete" : "pending"}});
  return rows;
}

}  // namespace

void RegisterStoreCommands(engine::Driver& driver) {
  driver.AddCommand("store", [](const json&) {
    IAPManager* manager = IAPManager::ins();
    GameServices* game = GameServices::Current();
    if (!manager || !game) return DriverReply::Fail("no store is running");
    ShopUI* shop = ShownShop(*manager, game->Hooks());
    const LoadingPurchaseScreen* overlay = manager->LoadingPurchaseScreenLayer();
    json records = json::object();
    for (const auto& [id, extra] : manager->iapExtraDatas.datas)
      records[id] = {{"Enabled", extra.Enabled}, {"Purchased", extra.Purchased}};
    // With any other purchase service this is null, and the reply then has a null dialog and an
    // empty purchase list.
    const auto* sandbox = dynamic_cast<const SandboxPurchaseService*>(manager->Service());
    const std::string dialog = sandbox ? sandbox->PendingDialogProduct() : "";
    // For the overlay, null means not shown, while 0 means shown but still fully transparent.
    return DriverReply::Ok({
        {"open", shop != nullptr},
        {"listed", shop ? json(shop->Listed()) : json::array()},
        {"overlay", overlay && overlay->Shown() ? json(overlay->opacity) : json(nullptr)},
        {"records", records},
        {"dialog", dialog.empty() ? json(nullptr) : json(dialog)},
        {"initialized", manager->IsInitialized()},
        {"purchases", sandbox ? Purchases(*sandbox) : json::array()},
    });
  });
}

}  // namespace tumo
