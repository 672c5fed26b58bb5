// A confirmed purchase survives the game dying at each step between the
// confirmation and the service's "complete": a child process buys and stops
// dead at the step, and the next start finds the gold there exactly once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/save/record_table.h"
#include "engine/save/sqlite_record_table.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "store/sandbox_purchase_dialog.h"
#include "store/sandbox_purchase_service.h"
#include "store/iap_manager.h"
#include "../engine/scratch_folder.h"
#include "purchase_child.h"

using namespace tumo;

TEST(PurchaseCrash, TheNextStartHoldsTheGoldExactlyOnceWhereverTheGameDied) {
  for (const Stop stop : {Stop::Never, Stop::Booked, Stop::InTheGrantsSave, Stop::Answered}) {
    SCOPED_TRACE(static_cast<int>(stop));
    ScratchFolder folder;
    const std::string path = folder / "save.db";
    BuyInChild(path, stop);
    engine::Log::SetEcho(false);
    for (int start = 0; start < 2; ++start) {
      engine::LogCapture logs;
      Game game(SavedAt(path));
      IAPManager* manager = IAPManager::ins();
      EXPECT_EQ(GameSystem::ins()->GetResource("gold"), 500) << "start " << start;
      EXPECT_EQ(manager->iapExtraDatas.datas.at("kq_money_500").Purchased, 1);
      const auto& sandbox = dynamic_cast<const SandboxPurchaseService&>(*manager->Service());
      ASSERT_EQ(sandbox.Receipts().All().size(), 1u);
      EXPECT_EQ(sandbox.Receipts().All()[0].state, PurchaseReceipts::State::Complete);
      EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
      for (const std::string& key : game.Engine().Records().Keys()) EXPECT_EQ(key.find(".corrupt"), std::string::npos);
    }
    engine::Log::SetEcho(true);
  }
}
