/*
 * Checks one RecordTable contract on the SQLite file store and the memory one, then what only the
 * file store has: reopening, paths that cannot be opened, the default path, and batches that are
 * saved whole or not at all. The batch tests use SetSqliteBatchStepHook to run code in the middle
 * of a SaveBatch, where they kill a child process or try a second write. Each test has its own
 * ScratchFolder, so no records carry over between them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/save/record_table.h"
#include "engine/save/sqlite_record_table.h"
#include "scratch_folder.h"

using namespace engine;

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// The same contract holds for the file store and the memory record table.
class StoreContract : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    store = GetParam() ? OpenSqliteRecordTable(folder / "save.db") : MakeMemoryRecordTable();
    ASSERT_NE(store, nullptr);
  }
  // Declared before the store so that it is destroyed after it: the database is closed while its
  // folder object still exists.
  ScratchFolder folder;
  std::unique_ptr<RecordTable> store;
};

TEST_P(StoreContract, RoundTripsAndReplacesWholeRecords) {
  const std::string big(5000, 'x');
  const std::string unicode = "{\"Name\":\"\xe5\xb0\x8f\xe7\x8c\xaa Tumo\",\"Empty\":\"\"}";
  store->Save("PlayerData", "{\"money\":1}");
  store->Save("PlayerData", "{\"money\":2}");
  store->Save("Big", big);
  store->Save("Unicode", unicode);
  store->Save("Blank", "");
  store->Save("with\0nul", std::string("a\0b", 3));
  EXPECT_EQ(store->Load("PlayerData", "none"), "{\"money\":2}");
  EXPECT_EQ(store->Load("Big", ""), big);
  EXPECT_EQ(store->Load("Unicode", ""), unicode);
  EXPECT_EQ(store->Load("Blank"), std::optional<std::string>(""));  // empty is not missing
  EXPECT_EQ(store->Load("with\0nul", ""), std::string("a\0b", 3));
}

TEST_P(StoreContract, MissingKeysGiveTheDefaultAndKeysAreCaseSensitive) {
  store->Save("Home.SceneData", "h");
  // With one argument Load answers a missing key with nullopt; with two it gives back the second,
  // as on the next line.
  EXPECT_EQ(store->Load("home.scenedata"), std::nullopt);
  EXPECT_EQ(store->Load("Park.SceneData", "default"), "default");
  EXPECT_FALSE(store->Has("Park.SceneData"));
  EXPECT_TRUE(store->Has("Home.SceneData"));
}

TEST_P(StoreContract, KeysRemoveAndClear) {
  // Saved out of order on purpose, since Keys must return them sorted.
  store->SaveBatch({{"b", "2"}, {"a", "1"}, {"c", "3"}});
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
  store->Remove("b");
  store->Remove("never-written");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
  store->Clear();
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_EQ(store->Load("a", "gone"), "gone");
  store->Save("a", "again");
  EXPECT_EQ(store->Load("a", ""), "again");
}

// The parameter picks the store in SetUp: true opens the SQLite file, false makes the memory
// table. The lambda turns it into a readable test name.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteRecordTable, ReopeningKeepsEveryRecord) {
  ScratchFolder folder;
  const std::string path = folder / "nested/deeper/save.db";  // folders are made
  {
    // The inner scope closes this store before the path is opened again, so what is read below has
    // to come from the file.
    auto store = OpenSqliteRecordTable(path);
    ASSERT_NE(store, nullptr);
    store->SaveBatch({{"PlayerData", "p"}, {"AdsPlayed", "true"}});
    store->Save("TutorialPivot", "{}");
    store->Remove("AdsPlayed");
  }
  auto store = OpenSqliteRecordTable(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"PlayerData", "TutorialPivot"}));
  EXPECT_EQ(store->Load("PlayerData", ""), "p");
}

TEST(SqliteRecordTable, AFileThatCannotBeOpenedIsAnErrorNamingThePath) {
  ScratchFolder folder;
  // Two ways to fail: a file whose bytes are not a SQLite database, and a directory where a file
  // is needed.
  const std::string notADatabase = folder.Write("garbage.db", std::string(4096, '\x7f'));
  std::filesystem::create_directories(folder / "a-folder.db");
  for (const std::string& path : {notADatabase, folder / "a-folder.db"}) {
    LogCapture log;
    EXPECT_EQ(OpenSqliteRecordTable(path), nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Error, path), 1) << path;
  }
}

TEST(SqliteRecordTable, DefaultSavePathFollowsXdgThenHomeIntoTheGamesFolder) {
  ScratchFolder folder;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. The old pointers are
  // only tested for null afterwards, to tell an unset variable from an empty one.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
  setenv("HOME", (folder / "home").c_str(), 1);
  EXPECT_EQ(DefaultSavePath("a-game"), folder / "xdg/a-game/save.db");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg/a-game"));

  // An empty or relative XDG_DATA_HOME does not count, so the path falls back to .local/share
  // under HOME.
  for (const char* ignored : {"", "relative/dir"}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(DefaultSavePath("a-game"), folder / "home/.local/share/a-game/save.db") << ignored;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "home/.local/share/a-game"));

  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

// Twelve records with the same keys in every generation, so a later batch replaces an earlier one.
// Each value is the generation's name and 2048 copies of the record's letter, 'a' for Record0 up
// to 'l' for Record11, so a mixed or misplaced value shows.
Records Snapshot(const std::string& generation) {
  Records records;
  for (int i = 0; i < 12; ++i)
    records.emplace_back("Record" + std::to_string(i), generation + std::string(2048, static_cast<char>('a' + i)));
  return records;
}

// Runs `work` in a child process and returns how the child ended.
int InChild(const std::function<void()>& work) {
  const pid_t pid = fork();
  if (pid == 0) {
    work();
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // This is the raw wait status, to be read with WIFSIGNALED, WTERMSIG and WEXITSTATUS.
  return status;
}

// A process killed in the middle of a batch leaves the previous batch whole:
// every record of the old generation, none of the new one, no matter where
// in the transaction the kill lands.
TEST(SqliteRecordTable, ABatchCutByAKilledProcessLeavesThePreviousSnapshotWhole) {
  // The new batch has 13 records, so even a kill after the twelfth comes before the batch is
  // complete.
  for (std::size_t killAfter : {1u, 6u, 12u}) {
    ScratchFolder folder;
    const std::string path = folder / "save.db";
    {
      // Closed before the fork: a SQLite connection must not be carried into a child process, so
      // the child opens its own.
      auto store = OpenSqliteRecordTable(path);
      ASSERT_NE(store, nullptr);
      store->SaveBatch(Snapshot("old"));
    }
    const int status = InChild([&] {
      Log::SetEcho(false);
      auto store = OpenSqliteRecordTable(path);
      // Exit codes 3 and 4 tell the failures apart in the message below: the store did not open,
      // or the batch ended without the kill.
      if (!store) _exit(3);
      // Set in the child's own memory, so the parent's batches below run without it.
      SetSqliteBatchStepHook([&](std::size_t written) {
        if (written == killAfter) raise(SIGKILL);
      });
      Records next = Snapshot("new");
      // A key the old generation lacks: if any of the new batch's extra record survived, the
      // parent would count 13 keys instead of 12.
      next.emplace_back("OnlyInNew", "x");
      store->SaveBatch(next);
      _exit(4);  // not reached: the hook kills the process first
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = OpenSqliteRecordTable(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Keys().size(), 12u) << "killed after " << killAfter;
    for (const auto& [key, value] : Snapshot("old")) EXPECT_EQ(store->Load(key, "missing"), value) << key;
    // The store is usable afterwards: the next batch commits.
    store->SaveBatch(Snapshot("later"));
    EXPECT_EQ(store->Load("Record11", ""), Snapshot("later")[11].second);
  }
}

TEST(SqliteRecordTable, AFailedBatchRollsBackWithAnError) {
  ScratchFolder folder;
  const std::string path = folder / "save.db";
  auto store = OpenSqliteRecordTable(path);
  ASSERT_NE(store, nullptr);
  store->SaveBatch({{"a", "1"}});
  // Another connection holds the write lock, so the batch cannot begin.
  auto other = OpenSqliteRecordTable(path);
  ASSERT_NE(other, nullptr);
  bool tried = false;
  // The hook runs inside the other connection's batch, while that one holds the write lock. The
  // flag is set before the nested SaveBatch, so a further call of the hook returns at once instead
  // of starting another.
  SetSqliteBatchStepHook([&](std::size_t) {
    if (tried) return;
    tried = true;
    LogCapture log;
    store->SaveBatch({{"a", "2"}, {"b", "2"}});  // busy: refused while `other` writes
    EXPECT_EQ(log.Count(LogLevel::Error, path), 1);
  });
  other->SaveBatch({{"c", "3"}});
  // The hook refers to this test's locals, so it must be removed before they go out of scope.
  SetSqliteBatchStepHook({});
  EXPECT_TRUE(tried);
  // The refused batch changed nothing: "a" keeps its old value and "b" was never added, while the
  // other connection's "c" was committed and can be read from here.
  EXPECT_EQ(store->Load("a", ""), "1");
  EXPECT_EQ(store->Load("b", "none"), "none");
  EXPECT_EQ(store->Load("c", ""), "3");
}

}  // namespace
