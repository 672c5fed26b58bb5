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
#include "engine/save/key_value_store.h"
#include "engine/save/sqlite_store.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "services/sandbox_purchase_dialog.h"
#include "services/sandbox_purchase_service.h"
#include "store/iap_manager.h"
#include "../engine/scratch_folder.h"

using namespace tumo;

namespace {

engine::EngineOptions SavedAt(const std::string& path) {
  engine::EngineOptions options = Game::TestOptions();
  options.savePath = path;
  return options;
}

// Where the buying process stops.
enum class Stop { Never, Booked, InTheGrantsSave, Answered };

// Buys kq_money_500 in a process of its own that dies at `stop`.
void BuyInChild(const std::string& path, Stop stop) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    engine::Log::SetEcho(false);
    {
      Game game(SavedAt(path));
      IAPManager* manager = IAPManager::ins();
      manager->BuyProduct("kq_money_500");
      auto* sandbox = dynamic_cast<SandboxPurchaseService*>(manager->Service());
      SandboxPurchaseDialog* dialog = sandbox ? sandbox->Dialog() : nullptr;
      if (!dialog) _exit(3);
      SandboxPurchaseService::SetStepHook([stop](std::string_view step) {
        if ((stop == Stop::Booked && step == "booked") || (stop == Stop::Answered && step == "answered")) _exit(0);
      });
      if (stop == Stop::InTheGrantsSave)
        engine::SetSqliteBatchStepHook([](std::size_t written) {
          if (written == 1) _exit(0);
        });
      dialog->ConfirmButton->onClick.Raise();
      if (stop != Stop::Never) _exit(4);  // the stop was never reached
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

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
      for (const std::string& key : game.Engine().Store().Keys()) EXPECT_EQ(key.find(".corrupt"), std::string::npos);
    }
    engine::Log::SetEcho(true);
  }
}
