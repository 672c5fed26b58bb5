#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/iap_data.h"
#include "core/hook_registration.h"
#include "engine/scene/node.h"
#include "services/purchase_service.h"
#include "store/iap_extra_datas.h"
#include "widgets/status_popup_ui.h"

namespace engine {
class Engine;
}

namespace tumo {

class GameServices;
class LoadingPurchaseScreen;
class ShopUI;

// The store: joins the product table to the purchase service, keeps the
// per-product records, starts purchases and grants the completed ones. A
// completed purchase is granted, counted and stored in one save before the
// service hears that it is complete, and a purchase the service delivers
// again is recognised by its transaction id and not granted twice.
class IAPManager : public PurchaseListener, public PopUpHost {
 public:
  IAPManager(GameServices& game, IAPData table, std::unique_ptr<PurchaseService> service);
  ~IAPManager() override;
  IAPManager(const IAPManager&) = delete;
  IAPManager& operator=(const IAPManager&) = delete;

  static IAPManager* ins();
  // The product table of the running assets (tables/products.tbl).
  static IAPData LoadTable(engine::Engine& engine);

  IAPData iapData;
  IAPExtraDatas iapExtraDatas;
  std::map<std::string, SingleIAPData> dataDict;

  void Load();
  void Save();
  void InitIAPManager();

  const std::vector<SingleIAPData>& GetAllData() const { return iapData.datas; }
  const SingleIAPData* FindIAPData(const std::string& ProductId) const;
  IAPExtraData* GetExtraData(const std::string& Id);
  bool GetDefaultAvaliable(const std::string& ProductId) const;
  void EnableProduct(const std::string& ProductId);
  void DisableProduct(const std::string& ProductId);
  ProductType IsConsumable(const std::string& Id) const;
  bool GetProductPurchased(const std::string& Id) const;
  bool IsProductPurchased(const std::string& productId) const;
  bool IsInitialized() const;
  void BuyProduct(const std::string& productId);
  void BuyProductIfID(const std::string& productId);
  void RestorePurchases();
  std::string LocalizedPrice(const std::string& iapid) const;
  // Without network there is no price to show, whatever the product.
  static std::string GetIAPRealPriceWhenNoInternet(const std::string& /*iapid*/) { return "-"; }

  void OnInitialized() override;
  void OnInitializeFailed(const std::string& reason) override;
  PurchaseProcessingResult ProcessPurchase(const PurchasedProduct& purchase) override;
  void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;

  void OpenLoadingPurchaseScreen();
  void CloseLoadingPurchaseScreen();
  LoadingPurchaseScreen* LoadingPurchaseScreenLayer() const;

  // Opens the store panel at a product ("" for its top): the effects' way in
  // when no HUD fills its store button.
  void OpenShop(const std::string& productId);
  // The open store panel, or null.
  ShopUI* OpenShopUI() const;
  void ClosePopUp() override;

  PurchaseService* Service() const { return service_.get(); }

 private:
  // Tells the player on screen that the restore is done, or could not be made.
  void ShowRestoreAnswer(bool restored);

  GameServices& game_;
  std::unique_ptr<PurchaseService> service_;
  bool initialized_ = false;
  engine::NodeRef<LoadingPurchaseScreen> overlay_;
  engine::NodeRef<ShopUI> shop_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
