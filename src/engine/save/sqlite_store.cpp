/*
 * Keeps text records in a SQLite table through one connection and a set of statements compiled
 * once and reused. Opening makes the folder, opens the file, creates the table and only then
 * compiles the statements, which name that table. A single write commits on its own, while a batch
 * runs between BEGIN and COMMIT and is rolled back on failure. Writes tell the change hook before
 * touching records and again once committed. Both hooks are process-wide, shared by the stores,
 * and failures are logged rather than thrown.
 */
#include "engine/save/sqlite_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/save/key_value_store.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a hook can be set before a store exists.
std::function<void(std::size_t)>& BatchStepHook() {
  static std::function<void(std::size_t)> hook;
  return hook;
}

using ChangeHookFn = std::function<void(bool, const std::vector<StoreChange>&)>;
ChangeHookFn& ChangeHook() {
  static ChangeHookFn hook;
  return hook;
}

// Tells the change hook, when there is one, about a write.
void Report(bool committed, const std::vector<StoreChange>& changes) {
  if (!ChangeHook()) return;
  const auto hook = ChangeHook();  // a copy: the hook may replace itself
  hook(committed, changes);
}

// One prepared statement, kept for the life of the connection.
class Statement {
 public:
  Statement() = default;
  // A copy would finalize the same statement twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // Finalizing null does nothing, so a statement that was never prepared can be destroyed too.
  ~Statement() { sqlite3_finalize(stmt_); }

  bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }
  // Indexes count from 1, matching ?1 and ?2 in the SQL. The caller's text must stay alive and
  // unchanged until Reset, because SQLite keeps only a pointer to it.
  void Bind(int index, const std::string& text) const {
    // The text outlives the step: no copy needed.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  int Step() const { return sqlite3_step(stmt_); }
  // SQLite refuses new bindings on a statement that has been stepped and not reset, and an
  // unfinished SELECT would keep its read lock. Clearing the bindings also drops the pointers to
  // the caller's text.
  void Reset() const {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, whatever path it leaves by.
struct ResetOnExit {
  const Statement& statement;
  ~ResetOnExit() { statement.Reset(); }
};

// The save store in one SQLite file: one table of text records under text
// keys, written through the WAL journal so a crash leaves the last commit.
class SqliteStore : public KeyValueStore {
 public:
  // The store owns the connection from here on, so it is closed even when Prepare fails
  // afterwards.
  SqliteStore(sqlite3* db, std::string path) : connection_{db}, db_(db), path_(std::move(path)) {}
  // Stops at the first statement that does not compile; the later ones stay null. The records
  // table must already exist.
  bool Prepare() {
    return upsert_.Prepare(db_, "INSERT INTO records(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
           select_.Prepare(db_, "SELECT value FROM records WHERE key = ?1") &&
           remove_.Prepare(db_, "DELETE FROM records WHERE key = ?1") &&
           clear_.Prepare(db_, "DELETE FROM records") &&
           keys_.Prepare(db_, "SELECT key FROM records ORDER BY key") &&
           begin_.Prepare(db_, "BEGIN IMMEDIATE") && commit_.Prepare(db_, "COMMIT") &&
           rollback_.Prepare(db_, "ROLLBACK");
  }

  void Save(const std::string& key, const std::string& value) override {
    std::vector<StoreChange> changes;
    // Keys and values are copied for the hook only when one is set, so ordinary saves skip that
    // cost.
    if (ChangeHook()) changes.push_back({StoreChange::Kind::Put, key, value});
    Report(false, changes);
    // Outside a batch the upsert is its own transaction, so a finished step means the record is
    // committed and can be reported so.
    if (!Write(key, value)) Fail("could not save the record [" + key + "]");
    else Report(true, changes);
  }

  // A missing key and a failed read both give nullopt; only the failure is logged.
  std::optional<std::string> Load(const std::string& key) const override {
    ResetOnExit reset{select_};
    select_.Bind(1, key);
    const int rc = select_.Step();
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 0));
      // Asked for after sqlite3_column_text, so the size is that of the UTF-8 text just fetched.
      // The string is copied out before the reset invalidates the pointer.
      const int size = sqlite3_column_bytes(select_.get(), 0);
      return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    if (rc != SQLITE_DONE) Fail("could not load the record [" + key + "]");
    return std::nullopt;
  }

  void Remove(const std::string& key) override {
    ResetOnExit reset{remove_};
    remove_.Bind(1, key);
    std::vector<StoreChange> changes;
    if (ChangeHook()) changes.push_back({StoreChange::Kind::Remove, key, {}});
    Report(false, changes);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it is reported as committed
    // like a real removal.
    if (remove_.Step() != SQLITE_DONE) Fail("could not remove the record [" + key + "]");
    else Report(true, changes);
  }

  void Clear() override {
    ResetOnExit reset{clear_};
    std::vector<StoreChange> changes;
    if (ChangeHook()) changes.push_back({StoreChange::Kind::Clear, {}, {}});
    Report(false, changes);
    if (clear_.Step() != SQLITE_DONE) Fail("could not clear the records");
    else Report(true, changes);
  }

  std::vector<std::string> Keys() const override {
    ResetOnExit reset{keys_};
    std::vector<std::string> keys;
    int rc;
    // The loop ends on the first result that is not a row; the check below tells a finished list
    // from an error, after which the keys read so far are still returned.
    while ((rc = keys_.Step()) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_.get(), 0));
      keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(keys_.get(), 0)));
    }
    if (rc != SQLITE_DONE) Fail("could not list the keys");
    return keys;
  }

  void SaveBatch(const std::vector<std::pair<std::string, std::string>>& records) override {
    // BEGIN IMMEDIATE takes the write lock up front, so another writer is met here, before the
    // hook hears of the batch or a record is written.
    if (!Run(begin_)) {
      Fail("could not begin a batch of " + std::to_string(records.size()) + " records");
      return;
    }
    std::vector<StoreChange> changes;
    if (ChangeHook())
      for (const auto& [key, value] : records) changes.push_back({StoreChange::Kind::Put, key, value});
    Report(false, changes);
    std::size_t written = 0;
    // Written in order, so a repeated key ends with its last value. For three records the step
    // hook sees 1, 2, 3, each time with the transaction still open.
    for (const auto& [key, value] : records) {
      if (!Write(key, value)) {
        // Logged before the rollback, whose own result would replace SQLite's error message.
        Fail("could not save the record [" + key + "] of a batch; the batch is rolled back");
        Run(rollback_);
        return;
      }
      ++written;
      if (BatchStepHook()) {
        const auto hook = BatchStepHook();  // a copy: the hook may replace itself
        hook(written);
      }
    }
    if (!Run(commit_)) {
      Fail("could not commit a batch of " + std::to_string(records.size()) + " records; it is rolled back");
      // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
      Run(rollback_);
      return;
    }
    Report(true, changes);
  }

 private:
  bool Write(const std::string& key, const std::string& value) {
    ResetOnExit reset{upsert_};
    upsert_.Bind(1, key);
    upsert_.Bind(2, value);
    return upsert_.Step() == SQLITE_DONE;
  }

  // For statements without parameters or result rows: BEGIN, COMMIT and ROLLBACK.
  static bool Run(const Statement& statement) {
    ResetOnExit reset{statement};
    return statement.Step() == SQLITE_DONE;
  }

  // Reads the connection's latest error, so call it before running another statement.
  void Fail(const std::string& what) const {
    Log::Error("Save store " + path_ + ": " + what + ": " + sqlite3_errmsg(db_));
  }

  // Declared before the statements, so it closes after they are finalized.
  struct Connection {
    sqlite3* db;
    // sqlite3_close refuses with SQLITE_BUSY while statements remain unfinalized, which would
    // leave the connection open.
    ~Connection() { sqlite3_close(db); }
  } connection_;
  sqlite3* db_;
  std::string path_;
  Statement upsert_, select_, remove_, clear_, keys_, begin_, commit_, rollback_;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

void SetSqliteBatchStepHook(std::function<void(std::size_t)> hook) { BatchStepHook() = std::move(hook); }

void SetSqliteChangeHook(std::function<void(bool, const std::vector<StoreChange>&)> hook) {
  ChangeHook() = std::move(hook);
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  // The error code is not checked here: if the folder is missing, opening the file fails and is
  // logged below.
  if (!parent.empty()) fs::create_directories(parent, ec);

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it must be closed; without one,
  // the text comes from the result code. The message is read before the close frees it.
  auto fail = [&](const std::string& what) -> std::unique_ptr<KeyValueStore> {
    Log::Error("Save store " + path + ": " + what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail("could not open the file");
  sqlite3_busy_timeout(db, 250);  // another copy of the game may hold the file briefly
  // WAL with NORMAL sync keeps every commit whole across a crash of the game;
  // only a power cut may lose the very last commit.
  if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") ||
      !Exec(db, "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
    return fail("could not open the save table");
  // From here the store owns db, so the fail helper must not be used: it would close the
  // connection a second time.
  auto store = std::make_unique<SqliteStore>(db, path);
  if (!store->Prepare()) {
    Log::Error("Save store " + path + ": could not prepare its statements: " + sqlite3_errmsg(db));
    return nullptr;  // the store closes the connection
  }
  return store;
}

// An empty variable counts as unset. With HOME=/home/u, no XDG_DATA_HOME and the folder "game",
// the result is /home/u/.local/share/game/save.db.
std::string DefaultSavePath(const std::string& gameFolder) {
  namespace fs = std::filesystem;
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) base = xdg;
  else if (home && *home) base = fs::path(home) / ".local" / "share";
  else {
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set: the save goes into the working folder");
    return "save.db";
  }
  const fs::path folder = base / gameFolder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The path is returned all the same; OpenSqliteStore tries to make the folder again and reports
  // if the file cannot be opened.
  if (ec) Log::Warning("Could not create the save folder " + folder.string() + ": " + ec.message());
  return (folder / "save.db").string();
}

}  // namespace engine
