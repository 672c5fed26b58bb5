// The running game opens its save file exactly once: the save records, the
// purchase receipts and the analytics log keep their tables in it over one
// SQLite connection, so none of them ever waits on a lock another part of the
// same game holds. Counted from the process's open descriptors, so a part
// that opened a connection of its own shows up however it was opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "persistence/save_snapshot.h"
#include "services/analytics_local_service.h"
#include "store/iap_manager.h"
#include "store/sandbox_purchase_dialog.h"
#include "store/sandbox_purchase_service.h"
#include "../engine/scratch_folder.h"

using namespace tumo;

namespace {

namespace fs = std::filesystem;

// How many descriptors of this process are open on the file.
int OpenDescriptors(const fs::path& file) {
  const fs::path wanted = fs::weakly_canonical(file);
  int count = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code unreadable;
    const fs::path target = fs::read_symlink(entry.path(), unreadable);
    if (!unreadable && target == wanted) ++count;
  }
  return count;
}

// A moment of the running game, and what brings it about.
struct Moment {
  const char* name;
  std::function<void(Game&)> reach;
};

void Buy(Game&) {
  IAPManager* store = IAPManager::ins();
  ASSERT_NE(store, nullptr);
  store->BuyProduct("kq_money_500");
  auto* sandbox = dynamic_cast<SandboxPurchaseService*>(store->Service());
  ASSERT_NE(sandbox, nullptr);
  ASSERT_NE(sandbox->Dialog(), nullptr);
  sandbox->Dialog()->ConfirmButton->onClick.Raise();
}

}  // namespace

TEST(SaveFileConnection, TheRunningGameHoldsTheSaveFileOpenOnce) {
  ScratchFolder folder;
  const std::string path = folder / "save.db";
  engine::EngineOptions options = Game::TestOptions();
  options.savePath = path;
  engine::Log::SetEcho(false);
  {
    Game game(options);
    const std::vector<Moment> moments = {
        {"made", [](Game&) {}},
        {"started",
         [](Game& g) {
           g.Start();
           for (int i = 0; i < 120; ++i) g.Engine().Step(1.f / 60);
         }},
        {"reported", [](Game& g) { g.Hooks().analytics.LogChooseDialogue("D_1", 1, 1); }},
        {"saved", [](Game&) { GameSystem::ins()->ForceNextGameTime(); }},
        {"bought", Buy},
    };
    for (const Moment& moment : moments) {
      moment.reach(game);
      EXPECT_EQ(OpenDescriptors(path), 1) << moment.name;
      // Every connection in WAL mode keeps the journal open too.
      EXPECT_EQ(OpenDescriptors(path + "-wal"), 1) << moment.name;
      EXPECT_LE(OpenDescriptors(path + "-shm"), 1) << moment.name;
    }
  }
  engine::Log::SetEcho(true);
  EXPECT_EQ(OpenDescriptors(path), 0);
  // The three tables are the one file's, each written through that connection.
  std::string error;
  const std::optional<SaveSnapshot> snapshot = SaveSnapshot::Read(path, error);
  ASSERT_TRUE(snapshot) << error;
  EXPECT_TRUE(snapshot->records.count("PlayerData"));
  ASSERT_EQ(snapshot->purchases.size(), 1u);
  EXPECT_EQ(snapshot->purchases[0].productId, "kq_money_500");
  const auto reports = LocalAnalyticsService::ReadRows(path, error);
  ASSERT_TRUE(reports) << error;
  EXPECT_FALSE(reports->empty());
}
