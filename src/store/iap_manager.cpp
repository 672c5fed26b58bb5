/*
 * Joins the product table, the saved per-product records and the purchase service into one store.
 * InitIAPManager hands the products to the service, which answers through the listener methods;
 * until it has reported success, purchases and restores are refused and prices are empty. A
 * purchase leaves through BuyProduct and comes back separately through ProcessPurchase or
 * OnPurchaseFailed, so nothing is granted on the way out. The store panel is borrowed from the
 * object pool by OpenShop and returned by ClosePopUp.
 */
#include "store/iap_manager.h"

#include <filesystem>

#include "core/game_services.h"
#include "core/game_system.h"
#include "dialogue/dialogue_system.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "localization/localization_manager.h"
#include "persistence/save_game_manager.h"
#include "store/loading_purchase_screen.h"
#include "store/shop_ui.h"
#include "widgets/object_pool.h"

namespace tumo {

using engine::Log;

namespace {

// What the player reads once a restore has answered.
constexpr std::string_view kRestoredKey = "dialogue_restore_done";
constexpr std::string_view kRestoreFailedKey = "dialogue_restore_failed";

}  // namespace

IAPManager::IAPManager(GameServices& game, IAPData table, std::unique_ptr<PurchaseService> service)
    : iapData(std::move(table)), game_(game), service_(std::move(service)) {
  // When two rows share a ProductId the first one wins; the later row stays in iapData but is not
  // found by id.
  for (const SingleIAPData& row : iapData.datas) dataDict.try_emplace(row.ProductId, row);
  overlay_ = game_.Engine().Screen().Add<LoadingPurchaseScreen>();
  wiring_ = game_.Connect(*this);
}

IAPManager::~IAPManager() {
  // The overlay hangs on the engine's screen, not on the manager, so it has to be removed here,
  // unless it is already gone.
  if (LoadingPurchaseScreen* overlay = overlay_.Get()) overlay->Destroy();
}

IAPManager* IAPManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetIAPManager() : nullptr;
}

IAPData IAPManager::LoadTable(engine::Engine& engine) {
  return IAPData::Load(std::filesystem::path(engine.Assets().Root()) / "tables" / "products.tbl");
}

void IAPManager::Load() {
  iapExtraDatas = game_.Saves().LoadIAPExtraDatas<IAPExtraDatas>();
  // Products that joined the table after the save was made get their record here, starting from
  // AvailableByDefault; existing records keep their state.
  for (const SingleIAPData& row : iapData.datas) iapExtraDatas.TryInitExtraData(row.ProductId, row.AvailableByDefault);
}

void IAPManager::Save() { game_.Saves().SaveIAPExtraDatas(iapExtraDatas); }

void IAPManager::InitIAPManager() {
  CloseLoadingPurchaseScreen();
  // A repeated call does nothing once the service runs, but after a failed start it tries again,
  // because initialized_ is still false.
  if (IsInitialized() || !service_) return;
  std::vector<ProductDefinition> products;
  for (const SingleIAPData& row : iapData.datas) products.push_back({row.ProductId, IsConsumable(row.ProductId)});
  service_->Initialize(products, this);
}

const SingleIAPData* IAPManager::FindIAPData(const std::string& ProductId) const {
  const auto found = dataDict.find(ProductId);
  if (found == dataDict.end()) {
    Log::Warning("Product with Id(" + ProductId + ") is not found.");
    return nullptr;
  }
  return &found->second;
}

// EnableProduct and DisableProduct change the record through this pointer and then call Save. An
// id missing from the table passes false as its default.
IAPExtraData* IAPManager::GetExtraData(const std::string& Id) {
  const SingleIAPData* row = FindIAPData(Id);
  return iapExtraDatas.GetDataById(Id, row && row->AvailableByDefault);
}

bool IAPManager::GetDefaultAvaliable(const std::string& ProductId) const {
  const SingleIAPData* row = FindIAPData(ProductId);
  return row && row->AvailableByDefault;
}

void IAPManager::EnableProduct(const std::string& ProductId) {
  IAPExtraData* extra = GetExtraData(ProductId);
  // Without a record nothing changes, so no event is raised and no save is written.
  if (!extra) return;
  extra->Enabled = true;
  GameSystem::OnIAPDataChanged.Raise();
  Save();
}

void IAPManager::DisableProduct(const std::string& ProductId) {
  IAPExtraData* extra = GetExtraData(ProductId);
  if (!extra) return;
  extra->Enabled = false;
  GameSystem::OnIAPDataChanged.Raise();
  Save();
}

// Answers with a type, not a yes or no. An id missing from the table counts as non-consumable,
// like a OneTimeOnly row, and the test for it comes first so that its row is not read.
ProductType IAPManager::IsConsumable(const std::string& Id) const {
  const auto found = dataDict.find(Id);
  return found == dataDict.end() || found->second.OneTimeOnly ? ProductType::NonConsumable : ProductType::Consumable;
}

bool IAPManager::GetProductPurchased(const std::string& Id) const {
  // A consumable does not count as purchased here however often it was bought, so its count does
  // not stand in the way of buying it again.
  if (IsConsumable(Id) == ProductType::Consumable) return false;
  return iapExtraDatas.IsPurchased(Id);
}

// The local record is asked first and needs no service. The receipt covers a product the service
// knows as bought while the record here does not, and it is asked only once the service runs.
bool IAPManager::IsProductPurchased(const std::string& productId) const {
  if (GetProductPurchased(productId)) return true;
  return IsInitialized() && service_->IsAvailableToPurchase(productId) && service_->HasReceipt(productId);
}

// Both sides must agree: OnInitialized was heard here, and the service itself still reports that
// it is ready.
bool IAPManager::IsInitialized() const { return initialized_ && service_ && service_->IsInitialized(); }

void IAPManager::BuyProduct(const std::string& productId) {
  if (IsProductPurchased(productId)) {
    Log::Warning("Product with ProductId [" + productId + "] has already been purchased");
    return;
  }
  OpenLoadingPurchaseScreen();
  BuyProductIfID(productId);
}

void IAPManager::BuyProductIfID(const std::string& productId) {
  if (IsInitialized()) {
    if (service_->IsAvailableToPurchase(productId)) {
      Log::Info("Purchasing product asychronously: '" + productId + "'");
      // This only starts the purchase; its outcome arrives through ProcessPurchase or
      // OnPurchaseFailed.
      service_->InitiatePurchase(productId);
    } else {
      Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
  } else {
    Log::Info("BuyProductID FAIL. Not initialized.");
  }
  // Reached on the refused branches too, so the overlay opened by BuyProduct does not stay up. It
  // covers the hand-over, not the time the player takes to confirm.
  CloseLoadingPurchaseScreen();
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    Log::Info("RestorePurchases FAIL. Not initialized.");
    ShowRestoreAnswer(false);
    return;
  }
  // The sandbox keeps its receipts on this device, so it can restore on every platform.
  Log::Info("RestorePurchases started ...");
  // The callback holds this, so the manager must still exist when it runs. The sandbox service
  // calls it before returning, after it has delivered its pending purchases.
  service_->RestoreTransactions([this](bool result) {
    Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
              ". If no further messages, no purchases available to restore.");
    ShowRestoreAnswer(result);
  });
}

void IAPManager::ShowRestoreAnswer(bool restored) {
  LocalizationManager* localization = LocalizationManager::Instance();
  DialogueSystem* dialogue = DialogueSystem::ins();
  if (!localization || !dialogue) return;
  dialogue->ScenePopup(localization->GetStringByKey(restored ? kRestoredKey : kRestoreFailedKey));
}

std::string IAPManager::LocalizedPrice(const std::string& iapid) const {
  return IsInitialized() ? service_->LocalizedPrice(iapid) : "";
}

void IAPManager::OnInitialized() {
  Log::Info("OnInitialized: PASS");
  // The sandbox service delivers pending purchases as soon as this returns, so Load must have run
  // by then: a later Load would replace the records ProcessPurchase has just changed.
  initialized_ = true;
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
  Log::Warning("OnInitializeFailed InitializationFailureReason:" + reason);
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const PurchasedProduct& purchase) {
  const std::string& id = purchase.productId;
  Log::Info("PurchaseIAPCompleted(purchasestring)" + id);
  GameSystem* system = GameSystem::ins();
  // With no game system there is nothing to grant to. Pending, returned before any record is
  // touched, leaves the purchase with the service for a later delivery.
  if (!system) return PurchaseProcessingResult::Pending;
  if (iapExtraDatas.IsGranted(purchase.transactionId)) {
    Log::Info("Purchase " + purchase.transactionId + " of [" + id + "] was granted before; it is not granted again");
    // A repeat still has to be answered with Complete, or the service would keep it pending and
    // deliver it again and again.
    return PurchaseProcessingResult::Complete;
  }
  iapExtraDatas.PurchasedCompleted(id);
  iapExtraDatas.grantedTransactions.push_back(purchase.transactionId);
  GameSystem::OnIAPDataChanged.Raise();
  system->OnPurchase(id);
  if (const auto& report = game_.Hooks().analytics.LogPurchaseIAP)
    report(id, system->GetTotalEventTriggerCount(), system->GetGameDay());
  // The grant, the count and the transaction id reach the save together,
  // before the service hears that the purchase is complete.
  {
    // The inner block ends the batch before the return. If the run stops between the two, the
    // service delivers the purchase again and IsGranted catches it, so it is neither lost nor
    // doubled.
    SaveGameManager::Batch batch(game_.Saves());
    system->SavePlayerData();
    Save();
  }
  return PurchaseProcessingResult::Complete;
}

// Also hears a cancelled purchase. There is nothing to undo, since records and goods change only
// in ProcessPurchase.
void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  Log::Info("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + reason);
}

void IAPManager::OpenLoadingPurchaseScreen() {
  if (LoadingPurchaseScreen* overlay = overlay_.Get()) overlay->Open();
}

void IAPManager::CloseLoadingPurchaseScreen() {
  if (LoadingPurchaseScreen* overlay = overlay_.Get()) overlay->Close();
}

LoadingPurchaseScreen* IAPManager::LoadingPurchaseScreenLayer() const { return overlay_.Get(); }

void IAPManager::OpenShop(const std::string& productId) {
  ShopUI* shop = OpenShopUI();
  if (!shop) {
    ObjectPool* pool = ObjectPool::ins();
    shop = pool ? pool->GetInstanceAs<ShopUI>(ObjectType::ShopMenu) : nullptr;
    if (!shop) {
      Log::Warning("The store panel could not be made");
      return;
    }
    // This link and shop_ belong together: ClosePopUp clears both before the panel goes back to
    // the pool.
    shop->uiParent = this;
    shop_ = shop;
  }
  shop->ScrollToProduct(productId);
}

// A panel that is still referenced but hidden counts as closed, so OpenShop then asks the pool for
// one.
ShopUI* IAPManager::OpenShopUI() const {
  ShopUI* shop = shop_.Get();
  return shop && shop->ActiveInHierarchy() ? shop : nullptr;
}

void IAPManager::ClosePopUp() {
  ShopUI* shop = shop_.Get();
  if (!shop) return;
  shop->uiParent = nullptr;
  shop_ = {};
  if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(shop);
}

}  // namespace tumo
