#pragma once

// Buys a product in a process of its own that dies at a chosen step between
// the confirmation and the sandbox service's "complete", as a game killed
// mid-purchase does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/save/sqlite_record_table.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "store/sandbox_purchase_dialog.h"
#include "store/sandbox_purchase_service.h"
#include "store/iap_manager.h"

namespace tumo {

inline engine::EngineOptions SavedAt(const std::string& path) {
  engine::EngineOptions options = Game::TestOptions();
  options.savePath = path;
  return options;
}

// Where the buying process stops.
enum class Stop { Never, Booked, InTheGrantsSave, Answered };

// Buys `product` in a process of its own that dies at `stop`.
inline void BuyInChild(const std::string& path, Stop stop, const std::string& product = "kq_money_500") {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    engine::Log::SetEcho(false);
    {
      Game game(SavedAt(path));
      IAPManager* manager = IAPManager::ins();
      manager->BuyProduct(product);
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

}  // namespace tumo
