/*
 * Acts as a store on the device: it keeps the product list, asks the player through a dialog and
 * books a confirmed purchase as pending before handing it to the listener. The booking is marked
 * complete only when the listener answers Complete; otherwise it is delivered again by the next
 * successful Initialize or by a restore. An optional step hook hears the points between booking
 * and completion.
 */
#include "store/sandbox_purchase_service.h"

#include "core/game_constant.h"
#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/core/device_clock.h"
#include "engine/core/log.h"
#include "store/sandbox_purchase_dialog.h"

namespace tumo {

namespace {

// One hook for the whole program, made on first use, so it stays set from one service to the next.
std::function<void(std::string_view)>& StepHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

void Step(std::string_view step) {
  if (StepHook()) {
    const auto hook = StepHook();  // a copy: the hook may replace itself
    hook(step);
  }
}

// Falls back to the product id when there is no game, no localization hook or no text, so the
// dialog has a name to show.
std::string ProductName(const std::string& productId) {
  const std::string key = std::string(GameConstant::IAPName) + productId;
  GameServices* game = GameServices::Current();
  if (!game || !game->Hooks().localization.GetStringByKey) return productId;
  const std::string text = game->Hooks().localization.GetStringByKey(key);
  return text.empty() ? productId : text;
}

}  // namespace

void SandboxPurchaseService::SetStepHook(std::function<void(std::string_view)> hook) { StepHook() = std::move(hook); }

SandboxPurchaseService::SandboxPurchaseService(engine::Engine& engine, engine::SqliteDatabase* database, bool offline)
    : engine_(engine), receipts_(database), offline_(offline) {}

SandboxPurchaseService::~SandboxPurchaseService() {
  // The dialog belongs to the screen and can outlive the service, while its callback holds this;
  // clearing it keeps a late tap from reaching a destroyed service.
  if (SandboxPurchaseDialog* dialog = dialog_.Get()) dialog->onAnswer = nullptr;
}

void SandboxPurchaseService::Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) {
  listener_ = listener;
  products_ = products;
  if (!listener_) return;
  if (offline_) {
    listener_->OnInitializeFailed("PurchasingUnavailable");
    return;
  }
  if (!receipts_.Ready()) {
    listener_->OnInitializeFailed("PurchasingUnavailable");
    return;
  }
  // Set before the listener is told, so it can already ask for prices or purchases from inside
  // OnInitialized. Pending purchases follow last, once it knows the store is up.
  initialized_ = true;
  listener_->OnInitialized();
  DeliverPending();
}

// The pointer leads into products_, so it holds only until Initialize replaces the list.
const ProductDefinition* SandboxPurchaseService::Find(const std::string& productId) const {
  for (const ProductDefinition& product : products_)
    if (product.id == productId) return &product;
  return nullptr;
}

bool SandboxPurchaseService::IsAvailableToPurchase(const std::string& productId) const {
  return initialized_ && Find(productId) != nullptr;
}

void SandboxPurchaseService::InitiatePurchase(const std::string& productId) {
  if (!listener_) return;
  if (!IsAvailableToPurchase(productId)) {
    listener_->OnPurchaseFailed(productId, "ProductUnavailable");
    return;
  }
  // One question at a time: a second purchase is refused while a dialog is open.
  if (dialog_.Get()) {
    listener_->OnPurchaseFailed(productId, "ExistingPurchasePending");
    return;
  }
  auto* dialog = engine_.Screen().Add<SandboxPurchaseDialog>(productId, ProductName(productId),
                                                             LocalizedPrice(productId));
  // The id is captured by value, because the caller's string may be gone when the player answers.
  dialog->onAnswer = [this, productId](bool confirmed) { Answer(productId, confirmed); };
  dialog_ = engine::NodeRef<SandboxPurchaseDialog>(dialog);
}

void SandboxPurchaseService::Answer(const std::string& productId, bool confirmed) {
  // Released first, so the listener can start another purchase from inside its callback.
  dialog_ = {};
  if (!listener_) return;
  if (!confirmed) {
    listener_->OnPurchaseFailed(productId, "UserCancelled");
    return;
  }
  const ProductDefinition* product = Find(productId);
  const bool oneTime = product && product->type == ProductType::NonConsumable;
  const std::string transactionId = receipts_.AddPending(productId, oneTime, engine_.Clock().UnixSeconds());
  // An empty id means nothing was booked, so nothing may be delivered either.
  if (transactionId.empty()) {
    listener_->OnPurchaseFailed(productId, "Unknown");
    return;
  }
  // The purchase is now in the receipts, so one cut off after this point is delivered again under
  // the same transaction id.
  Step("booked");
  Deliver({transactionId, productId});
}

void SandboxPurchaseService::Deliver(const PurchasedProduct& purchase) {
  const PurchaseProcessingResult result = listener_->ProcessPurchase(purchase);
  Step("answered");
  // If the run stops just before this, the listener sees the purchase twice and has to know it by
  // its transaction id.
  if (result == PurchaseProcessingResult::Complete) receipts_.MarkComplete(purchase.transactionId);
}

void SandboxPurchaseService::DeliverPending() {
  for (const PurchasedProduct& purchase : receipts_.Pending()) {
    engine::Log::Info("Sandbox store: delivering the pending purchase " + purchase.transactionId + " of [" +
                      purchase.productId + "] again");
    Deliver(purchase);
  }
}

bool SandboxPurchaseService::HasReceipt(const std::string& productId) const {
  return initialized_ && receipts_.HasReceipt(productId);
}

std::string SandboxPurchaseService::LocalizedPrice(const std::string& productId) const {
  if (!Find(productId)) return "";
  const auto found = PriceTexts.find(productId);
  // A known product without a text of its own shows the default; an unknown one got an empty
  // string above.
  return found == PriceTexts.end() ? DefaultPriceText : found->second;
}

void SandboxPurchaseService::RestoreTransactions(const std::function<void(bool)>& answered) {
  const bool ok = initialized_;
  if (ok) DeliverPending();
  // Called after the deliveries. True says that the restore could run, not that it found anything.
  if (answered) answered(ok);
}

std::string SandboxPurchaseService::PendingDialogProduct() const {
  const SandboxPurchaseDialog* dialog = dialog_.Get();
  return dialog ? dialog->productId : "";
}

SandboxPurchaseDialog* SandboxPurchaseService::Dialog() const { return dialog_.Get(); }

}  // namespace tumo
