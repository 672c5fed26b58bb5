
/*
 * Runs the sandbox purchase service against a save database in a scratch folder and checks what it
 * delivers, refuses and records. The fixture tests start a service with a recording listener,
 * initiate purchases and answer the confirmation dialog by raising one of its buttons. The
 * listener's answer then decides whether a purchase stays pending. Starting another service on the
 * same database plays the part of a restart. The last test leaves the service out and feeds SQL
 * fragments as ids straight to the receipts table.
 */
#include "core/game_fixture.h"
#include "engine/save/sqlite_database.h"
#include "engine/ui/button.h"
#include "services/purchase_receipts.h"
#include "store/sandbox_purchase_dialog.h"
#include "store/sandbox_purchase_service.h"
#include "../engine/scratch_folder.h"

using namespace tumo;

namespace {

// Hears the service and answers each delivered purchase with `answer`.
struct Listener : PurchaseListener {
  // Read at each delivery, so a test can change it halfway and turn a purchase that stayed pending
  // into a completed one.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  std::vector<PurchasedProduct> delivered;
  std::vector<std::string> failures;
  bool initialized = false;
  void OnInitialized() override { initialized = true; }
  // The prefix keeps start failures apart from purchase failures, which go into the same list as
  // productId:reason.
  void OnInitializeFailed(const std::string& reason) override { failures.push_back("init:" + reason); }
  PurchaseProcessingResult ProcessPurchase(const PurchasedProduct& purchase) override {
    delivered.push_back(purchase);
    return answer;
  }
  void OnPurchaseFailed(const std::string& productId, const std::string& reason) override {
    failures.push_back(productId + ":" + reason);
  }
};

const std::vector<ProductDefinition> kProducts{{"gold", ProductType::Consumable},
                                               {"friend", ProductType::NonConsumable}};

}  // namespace

class SandboxStore : public GameFixture {
 protected:
  // A service on the test's file, initialised with the listener.
  std::unique_ptr<SandboxPurchaseService> Start(Listener& listener, bool offline = false) {
    // The database stays owned by the fixture, so several services in one test can work on the
    // same file one after another.
    auto service = std::make_unique<SandboxPurchaseService>(game->Engine(), database.get(), offline);
    service->Initialize(kProducts, &listener);
    return service;
  }
  // A missing dialog ends only this helper, because a fatal assertion returns from the function it
  // stands in; the calling test carries on.
  void Answer(SandboxPurchaseService& service, bool confirm) {
    SandboxPurchaseDialog* dialog = service.Dialog();
    ASSERT_NE(dialog, nullptr);
    (confirm ? dialog->ConfirmButton : dialog->CancelButton)->onClick.Raise();
  }

  // The order of these members matters: each initialiser uses the ones before it, and destruction
  // in reverse closes the database before the folder object goes.
  ScratchFolder folder;
  std::string path = folder / "save.db";
  std::string openError;
  std::unique_ptr<engine::SqliteDatabase> database =
      engine::SqliteDatabase::Open(path, engine::SqliteDatabase::Access::ReadWrite, openError);
};

TEST_F(SandboxStore, APurchaseLeftPendingIsDeliveredAgainAtTheNextStartUntilItIsComplete) {
  Listener first;
  first.answer = PurchaseProcessingResult::Pending;
  auto service = Start(first);
  service->InitiatePurchase("gold");
  EXPECT_EQ(service->PendingDialogProduct(), "gold");
  Answer(*service, true);
  ASSERT_EQ(first.delivered.size(), 1u);
  // Comparing this id at the second start tells a repeated delivery from a new purchase of the
  // same product.
  const std::string transaction = first.delivered[0].transactionId;
  EXPECT_EQ(service->Receipts().Pending().size(), 1u);
  // The old service goes first, so the next one has to find the pending purchase in the database.
  service.reset();

  Listener second;
  service = Start(second);
  ASSERT_EQ(second.delivered.size(), 1u);
  EXPECT_EQ(second.delivered[0].transactionId, transaction);
  EXPECT_EQ(second.delivered[0].productId, "gold");
  EXPECT_TRUE(service->Receipts().Pending().empty());
  service.reset();

  Listener third;
  service = Start(third);
  EXPECT_TRUE(third.delivered.empty());
}

TEST_F(SandboxStore, RestoreDeliversWhatIsStillPending) {
  Listener listener;
  listener.answer = PurchaseProcessingResult::Pending;
  auto service = Start(listener);
  service->InitiatePurchase("friend");
  Answer(*service, true);
  std::vector<bool> answers;
  service->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
  ASSERT_EQ(listener.delivered.size(), 2u);
  EXPECT_EQ(listener.delivered[1].transactionId, listener.delivered[0].transactionId);
  listener.answer = PurchaseProcessingResult::Complete;
  // With the answer now Complete, the first of these restores makes the third delivery and settles
  // the purchase. The second finds nothing left and still reports true, which gives three
  // deliveries and three true answers.
  service->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
  service->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(listener.delivered.size(), 3u);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  Listener offline;
  auto off = Start(offline, true);
  off->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers.back(), false);
}

TEST_F(SandboxStore, CancelOfflineAndUnknownProductsFailWithAReason) {
  Listener listener;
  auto service = Start(listener);
  service->InitiatePurchase("gold");
  service->InitiatePurchase("friend");  // one confirmation at a time
  Answer(*service, false);
  service->InitiatePurchase("no_such_product");
  // friend comes first because it is refused while gold's dialog is still open; gold fails only
  // once that dialog is cancelled.
  EXPECT_EQ(listener.failures,
            (std::vector<std::string>{"friend:ExistingPurchasePending", "gold:UserCancelled",
                                      "no_such_product:ProductUnavailable"}));
  EXPECT_TRUE(listener.delivered.empty());
  EXPECT_TRUE(service->Receipts().All().empty());
  Listener offline;
  auto off = Start(offline, true);
  // No frame has run since Start, so the failure must reach the listener during Initialize itself.
  EXPECT_FALSE(off->IsInitialized());
  EXPECT_EQ(offline.failures, std::vector<std::string>{"init:PurchasingUnavailable"});
}

TEST_F(SandboxStore, OnlyOneTimeProductsLeaveAReceipt) {
  Listener listener;
  auto service = Start(listener);
  for (const char* product : {"gold", "friend"}) {
    service->InitiatePurchase(product);
    Answer(*service, true);
  }
  EXPECT_FALSE(service->HasReceipt("gold"));
  EXPECT_TRUE(service->HasReceipt("friend"));
  EXPECT_EQ(service->LocalizedPrice("friend"), service->DefaultPriceText);
  EXPECT_EQ(service->LocalizedPrice("no_such_product"), "");
}

TEST(PurchaseReceiptsSql, TextReachesTheTableOnlyAsABoundValue) {
  ScratchFolder folder;
  const std::string path = folder / "save.db";
  const std::string hostile = "x'); DROP TABLE sandbox_purchases; --\"";
  {
    PurchaseReceipts receipts(path);
    ASSERT_TRUE(receipts.Ready());
    const std::string id = receipts.AddPending(hostile, true, 42);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(receipts.HasReceipt(hostile));
    // Pasted between quotes in a query, this text would match every row; as a bound value it is
    // just an id nobody bought.
    EXPECT_FALSE(receipts.HasReceipt("x' OR '1'='1"));
    // Pasted in without quotes, OR 1=1 would complete every row. The row that is still pending
    // shows that the text matched nothing.
    receipts.MarkComplete("sandbox-1 OR 1=1");
    EXPECT_EQ(receipts.Pending().size(), 1u);
  }
  // The first object is gone by now, so the row comes back from the file, with its id unchanged
  // character for character.
  PurchaseReceipts reopened(path);
  const std::vector<PurchaseReceipts::Row> rows = reopened.All();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].productId, hostile);
  EXPECT_EQ(rows[0].confirmedAt, 42);
}
