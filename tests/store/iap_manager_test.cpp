/*
 * Follows in-app products from the shop's list through purchase and grant to the saved data, with
 * the sandbox service in place of a platform store. Tests buy through the fixture's helper or hand
 * a purchase straight to ProcessPurchase, then compare the listed rows, the manager's records, the
 * player's resources and the save. One fixture rebuilds the game with the store offline, to see
 * failures logged and the overlay still closing. Runs of 40 frames give the overlay time to finish
 * fading before its state or the scene lock is checked.
 */
#include <algorithm>

#include "persistence/save_game_manager.h"
#include "store/loading_purchase_screen.h"
#include "store/store_fixture.h"

using namespace tumo;
using engine::LogLevel;

namespace {

bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

using StoreList = StoreFixture;

TEST_F(StoreList, ABoughtOneTimeProductLeavesTheListAndIsRefusedWhileAConsumableStays) {
  struct Case {
    const char* product;
    bool oneTime;
  };
  for (const Case c : {Case{"kq_friend_boy", true}, Case{"kq_money_100", false}}) {
    SCOPED_TRACE(c.product);
    ShopUI* shop = OpenStore();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Has(shop->Listed(), c.product));
    Buy(c.product);
    EXPECT_EQ(Manager().iapExtraDatas.datas.at(c.product).Purchased, 1);
    EXPECT_EQ(Has(shop->Listed(), c.product), !c.oneTime);
    // Gives the overlay time to go, so that one left from the first purchase is not taken for one
    // opened by the second.
    Frames(40);
    logs.Clear();
    Manager().BuyProduct(c.product);
    // The log was cleared after the first purchase, so only the second attempt counts: refused for
    // kq_friend_boy, accepted for kq_money_100.
    const bool refused = logs.Count(LogLevel::Warning, "has already been purchased") == 1;
    EXPECT_EQ(refused, c.oneTime);
    // A refusal opens neither the overlay nor the sandbox's confirmation.
    EXPECT_EQ(Sandbox().Dialog() != nullptr, !c.oneTime);
    EXPECT_EQ(Manager().LoadingPurchaseScreenLayer()->Shown(), !c.oneTime);
    // Only the accepted consumable has a dialog open here; cancelling it ends that purchase before
    // the pass is over.
    if (SandboxPurchaseDialog* dialog = Sandbox().Dialog()) dialog->CancelButton->onClick.Raise();
    Frames(40);
  }
}

TEST_F(StoreList, AFriendFillsEnergyAndRaisesItsMaximumByTheBaseOnce) {
  // Read before buying, because the purchase changes it. With a base of 100 both values end at
  // 200, and a second grant would raise the maximum to 300.
  const int base = system->GetMaxResource("energy");
  Buy("kq_friend_boy");
  EXPECT_EQ(system->GetMaxResource("energy"), 2 * base);
  EXPECT_EQ(system->GetResource("energy"), 2 * base);
  // Asked again (the store's receipt and its own count), still once.
  EXPECT_TRUE(Manager().IsProductPurchased("kq_friend_boy"));
  EXPECT_EQ(system->GetMaxResource("energy"), 2 * base);
}

TEST_F(StoreList, DisablingAProductThroughTheEffectHidesItFromTheOpenStoreAtOnce) {
  ShopUI* shop = OpenStore();
  ASSERT_TRUE(Has(shop->Listed(), "kq_money_500"));
  Effect("DisableProduct[kq_money_500]");
  EXPECT_FALSE(Has(shop->Listed(), "kq_money_500"));
  // Read from the save and not from the manager, which shows that the effect also stored its
  // change.
  EXPECT_FALSE(Saves().LoadIAPExtraDatas<IAPExtraDatas>().datas.at("kq_money_500").Enabled);
  Effect("EnableProduct[kq_money_500]");
  EXPECT_TRUE(Has(shop->Listed(), "kq_money_500"));
}

TEST_F(StoreList, AProductRowAddedAfterASaveIsListedWithItsDefault) {
  // Saved before the rows are added, so the save has no record of them and Load must fall back on
  // AvailableByDefault.
  Saves().SaveIAPExtraDatas(Manager().iapExtraDatas);
  for (const auto& [id, available] : {std::pair{"kq_later_on", true}, std::pair{"kq_later_off", false}}) {
    SingleIAPData row;
    row.ProductId = id;
    row.AvailableByDefault = available;
    // The row goes into both the list and the lookup by id, so the manager finds it whichever of
    // the two it reads.
    Manager().iapData.datas.push_back(row);
    Manager().dataDict[id] = row;
  }
  Manager().Load();
  ShopUI* shop = OpenStore();
  EXPECT_TRUE(Has(shop->Listed(), "kq_later_on"));
  EXPECT_FALSE(Has(shop->Listed(), "kq_later_off"));
  // The unlisted product still gets a record; at() would throw if Load had made none.
  EXPECT_FALSE(Manager().iapExtraDatas.datas.at("kq_later_off").Enabled);
}

TEST_F(StoreList, OpeningAtAProductThatIsNotListedLeavesTheListAtItsTop) {
  // Makes the third case below an id that the table knows but the list does not show.
  Manager().DisableProduct("kq_money_100");
  for (const char* product : {"", "kq_no_such_product", "kq_money_100"}) {
    SCOPED_TRACE(product);
    // Scrolls down first, since a list already at its top would pass without being reset. The same
    // ShopUI is checked after the second opening, so the test relies on it being kept.
    ShopUI* shop = OpenStore("kq_money_2000");
    ASSERT_GT(shop->Scroll->ScrollPosition(), 0);
    OpenStore(product);
    EXPECT_EQ(shop->Scroll->ScrollPosition(), 0);
  }
  // A listed row lower down is brought up to 10 pixels below the top, as far as the list goes.
  ShopUI* shop = OpenStore("kq_money_500");
  const float rowTop = shop->_instDict.at("kq_money_500")->LocalPosition().y;
  EXPECT_GT(rowTop, 0);
  // For example, a row at 300 gives 290, but only 250 if the list can scroll no further than that.
  EXPECT_EQ(shop->Scroll->ScrollPosition(), std::min(rowTop - 10, shop->Scroll->MaxScroll()));
}

TEST_F(StoreList, OpeningTheOverlayTwiceShowsItOnce) {
  LoadingPurchaseScreen& overlay = *Manager().LoadingPurchaseScreenLayer();
  const int before = GameSystem::LockSceneControl;
  Manager().OpenLoadingPurchaseScreen();
  Manager().OpenLoadingPurchaseScreen();
  // Two calls take a single lock, held while the overlay fades in and given back once it is fully
  // shown.
  EXPECT_EQ(GameSystem::LockSceneControl, before + 1);
  Frames(40);
  EXPECT_FLOAT_EQ(overlay.opacity, LoadingPurchaseScreen::kShownOpacity);
  EXPECT_EQ(GameSystem::LockSceneControl, before);
  // Already fully shown, so no fade starts and no lock is taken.
  Manager().OpenLoadingPurchaseScreen();
  EXPECT_EQ(GameSystem::LockSceneControl, before);
  Manager().CloseLoadingPurchaseScreen();
  Manager().CloseLoadingPurchaseScreen();
  EXPECT_EQ(GameSystem::LockSceneControl, before + 1);
  Frames(40);
  EXPECT_FALSE(overlay.Shown());
  EXPECT_EQ(GameSystem::LockSceneControl, before);
}

TEST_F(StoreList, AnEffectNamingAProductTheTableLacksGivesTheWarning) {
  for (const char* word : {"EnableProduct", "DisableProduct"}) {
    logs.Clear();
    Effect(std::string(word) + "[kq_no_such_product]");
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Product with Id(kq_no_such_product) is not found."), 1) << word;
    // Looked up with contains, because operator[] would itself add the missing record.
    EXPECT_FALSE(Manager().iapExtraDatas.datas.contains("kq_no_such_product"));
  }
}

TEST_F(StoreList, APurchaseOfAnIdWithoutARecordWarnsAndIsStillGranted) {
  // Only the record is erased, and the grant does not depend on it: the 500 gold is still added
  // after the warning.
  Manager().iapExtraDatas.datas.erase("kq_money_500");
  logs.Clear();
  EXPECT_EQ(Manager().ProcessPurchase({"outside-1", "kq_money_500"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(logs.Count(LogLevel::Warning, "Product with Id [kq_money_500] does not existed."), 1);
  EXPECT_EQ(Gold(), 500);
  // The gold must be in the save by the time Complete is returned, because a completed purchase is
  // not delivered again.
  EXPECT_EQ(Saves().LoadPlayerData().Resources.at("gold"), 500);
}

TEST_F(StoreList, APurchaseDeliveredAgainIsGrantedOnce) {
  // The repeat is also answered with Complete, which lets the service stop delivering it, but the
  // gold stays at 1000.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Manager().ProcessPurchase({"sandbox-7", "kq_money_1000"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(Manager().iapExtraDatas.datas.at("kq_money_1000").Purchased, 1);
  // A new transaction id makes this a new purchase of the same product, so repeats are told apart
  // by transaction and not by product.
  EXPECT_EQ(Manager().ProcessPurchase({"sandbox-8", "kq_money_1000"}), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Gold(), 2000);
}

TEST_F(StoreList, CancelChangesNothingAndLogsTheFailure) {
  OpenStore();
  // Copied after the store has opened, so that only changes made by the cancelled purchase can
  // show up, in any field of the player data.
  const PlayerPresistentData before = system->playerData;
  Buy("kq_money_500", false);
  EXPECT_EQ(system->playerData, before);
  EXPECT_EQ(Manager().iapExtraDatas.datas.at("kq_money_500").Purchased, 0);
  EXPECT_TRUE(Sandbox().Receipts().All().empty());
  EXPECT_TRUE(logs.Contains("OnPurchaseFailed: FAIL. Product: 'kq_money_500', PurchaseFailureReason: UserCancelled"));
}

class OfflineStore : public GameFixture {
 protected:
  OfflineStore() {
    // The base fixture has already made a game. Assigning alone would build the new one while the
    // old still lived, as make_unique runs first.
    game.reset();
    game = std::make_unique<Game>(Game::TestOptions(), ServiceOptions{.storeOffline = true});
    // The earlier pointer belonged to the game just destroyed.
    system = GameSystem::ins();
    // The failed initialisation is logged while the game is being built, so these lines are kept
    // for StartLogged to search.
    startLines = logs.Take();
  }
};

TEST_F(OfflineStore, BuyingAndRestoringLogTheFailureAndTheOverlayStillOpensAndCloses) {
  EXPECT_TRUE(StartLogged("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  IAPManager& manager = *IAPManager::ins();
  EXPECT_FALSE(manager.IsInitialized());
  const int before = GameSystem::LockSceneControl;
  manager.BuyProduct("kq_money_500");
  EXPECT_TRUE(logs.Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_TRUE(manager.LoadingPurchaseScreenLayer()->Shown());
  Frames(40);
  EXPECT_FALSE(manager.LoadingPurchaseScreenLayer()->Shown());
  EXPECT_EQ(GameSystem::LockSceneControl, before);
  Hooks().store.RestorePurchases();
  EXPECT_TRUE(logs.Contains("RestorePurchases FAIL. Not initialized."));
  EXPECT_EQ(system->GetResource("gold"), 0);
}

TEST_F(StoreList, TheGoldPurchaseIsReportedAfterTheGoldWasAdded) {
  const int before = system->GetResource("gold");
  std::vector<int> goldWhenReported;
  auto report = Hooks().analytics.LogPurchaseIAP;
  ASSERT_TRUE(report) << "the analytics manager reports purchases";
  // Wraps the installed hook and still calls it, so normal reporting goes on while the gold at
  // that moment is noted. The captured references are valid only within this test.
  Hooks().analytics.LogPurchaseIAP = [&, report](const std::string& id, std::int64_t count, int day) {
    goldWhenReported.push_back(system->GetResource("gold"));
    report(id, count, day);
  };
  Buy("kq_money_500");
  ASSERT_EQ(goldWhenReported.size(), 1u);
  EXPECT_GT(goldWhenReported[0], before);
  // Equal to the final amount, so all of the gold was there when the report was made, not just a
  // part.
  EXPECT_EQ(goldWhenReported[0], system->GetResource("gold"));
}
