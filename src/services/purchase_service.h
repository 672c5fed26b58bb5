#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tumo {

// How the purchase service treats a product: bought again and again, or once for good.
enum class ProductType { Consumable, NonConsumable };

// A product as the game registers it with the purchase service.
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

// One paid purchase as the service hands it over: the service's own
// transaction id (unique for ever, so a purchase delivered twice is known
// again) and the product bought.
struct PurchasedProduct {
  std::string transactionId;
  std::string productId;
};

// What the game answers for a delivered purchase: Complete once the grant is
// stored, Pending to have it delivered again later.
enum class PurchaseProcessingResult { Complete, Pending };

// What the purchase service tells the game.
class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  // A paid purchase: at once after a confirmation, or again at the next start
  // when the game never answered Complete for it.
  virtual PurchaseProcessingResult ProcessPurchase(const PurchasedProduct& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
};

// The outside purchase service: initialises with the game's products, runs a
// purchase of one of them (its own confirmation included) and keeps the
// receipts of what the player owns.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  // Starts the initialisation; the listener hears the result and later every purchase.
  virtual void Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) = 0;
  virtual bool IsInitialized() const = 0;
  // The service knows the product and sells it now.
  virtual bool IsAvailableToPurchase(const std::string& productId) const = 0;
  // Shows the service's confirmation; the listener hears how it ends.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // A one-time product the player owns on this device.
  virtual bool HasReceipt(const std::string& productId) const = 0;
  // The price text of the product, "" when unknown.
  virtual std::string LocalizedPrice(const std::string& productId) const = 0;
  // Delivers again what the player paid for and the game has not taken; the
  // callback hears whether the request went through.
  virtual void RestoreTransactions(const std::function<void(bool)>& answered) = 0;
  // The name of the platform the service runs on, for the log.
  virtual std::string PlatformName() const = 0;
};

}  // namespace tumo
