#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "services/purchase_receipts.h"
#include "services/purchase_service.h"

namespace engine {
class Engine;
class SqliteDatabase;
}

namespace tumo {

class SandboxPurchaseDialog;

// The local purchase service a player can use without any shop account: it
// sells the game's products for nothing after its own confirmation dialog,
// and books every confirmed purchase in the save database. A purchase stays
// pending until the game answers Complete (it has stored the grant); pending
// ones are delivered again at the next start, so a crash in between loses
// nothing. Offline (--store offline) it never initialises.
class SandboxPurchaseService : public PurchaseService {
 public:
  // database: the save's connection, which keeps the book of purchases (null: none, and it never initialises).
  SandboxPurchaseService(engine::Engine& engine, engine::SqliteDatabase* database, bool offline);
  ~SandboxPurchaseService() override;

  // Settings: the price text shown for each product, and the one for any other.
  std::map<std::string, std::string> PriceTexts{
      {"kq_friend_boy", "US$ 4.99"},   {"kq_friend_girl", "US$ 4.99"},  {"kq_money_100", "US$ 0.99"},
      {"kq_money_500", "US$ 3.99"},    {"kq_money_1000", "US$ 6.99"},   {"kq_money_2000", "US$ 11.99"},
  };
  std::string DefaultPriceText = "US$ 0.99";

  void Initialize(const std::vector<ProductDefinition>& products, PurchaseListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsAvailableToPurchase(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  bool HasReceipt(const std::string& productId) const override;
  std::string LocalizedPrice(const std::string& productId) const override;
  void RestoreTransactions(const std::function<void(bool)>& answered) override;
  std::string PlatformName() const override { return "LinuxSandbox"; }

  // The product whose confirmation is open, or "".
  std::string PendingDialogProduct() const;
  SandboxPurchaseDialog* Dialog() const;
  const PurchaseReceipts& Receipts() const { return receipts_; }

  // Called at each step of a confirmed purchase ("booked": written as
  // pending; "answered": the game answered, before it is marked complete).
  // Crash tests stop the process there; empty by default.
  static void SetStepHook(std::function<void(std::string_view step)> hook);

 private:
  void Answer(const std::string& productId, bool confirmed);
  void Deliver(const PurchasedProduct& purchase);
  void DeliverPending();
  const ProductDefinition* Find(const std::string& productId) const;

  engine::Engine& engine_;
  PurchaseReceipts receipts_;
  bool offline_ = false;
  bool initialized_ = false;
  PurchaseListener* listener_ = nullptr;
  std::vector<ProductDefinition> products_;
  engine::NodeRef<SandboxPurchaseDialog> dialog_;
};

}  // namespace tumo
