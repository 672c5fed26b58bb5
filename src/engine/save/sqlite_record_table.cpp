/*
 * Stores text records in an SQLite table and tells optional hooks about the writes. Both
 * OpenSqliteRecordTable forms lead to StoreOver, which sets up the journal and the table before
 * the object prepares the statements that its methods then reuse. A write reports its changes to
 * the change hook, runs, and reports them again only if it succeeded. Failures of a running table
 * are logged with the connection's error text and not returned to the caller. The hooks are shared
 * by all tables of the process.
 */
#include "engine/save/sqlite_record_table.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/save/record_table.h"
#include "engine/save/sqlite_database.h"

namespace engine {

namespace {

// A function static is made on first use, so a hook can be set at any point of the program's
// start. An empty function means no hook.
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

// The save records in one SQLite file: one table of text records under text
// keys, written through the WAL journal so a crash leaves the last commit.
// It borrows the connection of the save file, or owns one of its own.
class SqliteRecordTable : public RecordTable {
 public:
  // With a borrowed connection own is null; otherwise db refers to the object own holds, which
  // stays at its address when the pointer moves.
  SqliteRecordTable(SqliteDatabase& db, std::unique_ptr<SqliteDatabase> own) : own_(std::move(own)), db_(db) {}
  // Must return true before any other method is used. The records table has to exist by now,
  // because SQLite looks up table names while preparing a statement.
  bool Prepare() {
    // A second save under the same key updates its row: saving "a" as "1" and then as "2" leaves
    // one row holding "2".
    upsert_ = db_.Prepare("INSERT INTO records(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value", true);
    select_ = db_.Prepare("SELECT value FROM records WHERE key = ?1", true);
    remove_ = db_.Prepare("DELETE FROM records WHERE key = ?1", true);
    clear_ = db_.Prepare("DELETE FROM records", true);
    keys_ = db_.Prepare("SELECT key FROM records ORDER BY key", true);
    // IMMEDIATE takes the write lock at the start, so a lock held by another process makes the
    // batch fail here, before any record is written.
    begin_ = db_.Prepare("BEGIN IMMEDIATE", true);
    commit_ = db_.Prepare("COMMIT", true);
    rollback_ = db_.Prepare("ROLLBACK", true);
    for (const SqliteStatement* statement : {&upsert_, &select_, &remove_, &clear_, &keys_, &begin_, &commit_, &rollback_})
      if (!statement->Ready()) return false;
    return true;
  }

  void Save(const std::string& key, const std::string& value) override {
    std::vector<StoreChange> changes;
    // The key and value are copied only when a hook is set, so a save without one makes no copies.
    if (ChangeHook()) changes.push_back({StoreChange::Kind::Put, key, value});
    Report(false, changes);
    if (!Write(key, value)) Fail("could not save the record [" + key + "]");
    else Report(true, changes);
  }

  std::optional<std::string> Load(const std::string& key) const override {
    // The text is copied into the result before the scope resets the statement. Without the reset,
    // the select would stay on its row, holding its read open and refusing the next Bind.
    SqliteStatement::Scope scope{select_};
    select_.Bind(1, key);
    if (select_.Next()) return select_.Text(0);
    if (select_.Failed()) Fail("could not load the record [" + key + "]");
    return std::nullopt;
  }

  void Remove(const std::string& key) override {
    SqliteStatement::Scope scope{remove_};
    remove_.Bind(1, key);
    std::vector<StoreChange> changes;
    if (ChangeHook()) changes.push_back({StoreChange::Kind::Remove, key, {}});
    Report(false, changes);
    // Deleting a key that is not there also finishes without an error, so it is reported as
    // committed.
    if (!remove_.Run()) Fail("could not remove the record [" + key + "]");
    else Report(true, changes);
  }

  void Clear() override {
    std::vector<StoreChange> changes;
    if (ChangeHook()) changes.push_back({StoreChange::Kind::Clear, {}, {}});
    Report(false, changes);
    if (!clear_.Run()) Fail("could not clear the records");
    else Report(true, changes);
  }

  std::vector<std::string> Keys() const override {
    SqliteStatement::Scope scope{keys_};
    std::vector<std::string> keys;
    while (keys_.Next()) keys.push_back(keys_.Text(0));
    if (keys_.Failed()) Fail("could not list the keys");
    return keys;
  }

  // Writes the records in order inside one transaction, so with duplicate keys the last value
  // stays: ("a", "1"), ("a", "2") leaves "2", though the step hook counts two writes. An empty
  // batch commits an empty transaction and reports an empty list. When the batch fails after the
  // first report, the second one does not come.
  void SaveBatch(const std::vector<std::pair<std::string, std::string>>& records) override {
    if (!begin_.Run()) {
      Fail("could not begin a batch of " + std::to_string(records.size()) + " records");
      return;
    }
    std::vector<StoreChange> changes;
    if (ChangeHook())
      for (const auto& [key, value] : records) changes.push_back({StoreChange::Kind::Put, key, value});
    Report(false, changes);
    std::size_t written = 0;
    for (const auto& [key, value] : records) {
      if (!Write(key, value)) {
        // Logged before the rollback, because the rollback is a call on the same connection and
        // would replace the error text.
        Fail("could not save the record [" + key + "] of a batch; the batch is rolled back");
        rollback_.Run();
        return;
      }
      ++written;
      if (BatchStepHook()) {
        const auto hook = BatchStepHook();  // a copy: the hook may replace itself
        hook(written);
      }
    }
    if (!commit_.Run()) {
      Fail("could not commit a batch of " + std::to_string(records.size()) + " records; it is rolled back");
      // A COMMIT that fails on a lock leaves the transaction open, and the next BEGIN would then
      // fail, so it is ended here.
      rollback_.Run();
      return;
    }
    Report(true, changes);
  }

 private:
  bool Write(const std::string& key, const std::string& value) {
    upsert_.Bind(1, key);
    upsert_.Bind(2, value);
    return upsert_.Run();
  }

  void Fail(const std::string& what) const {
    Log::Error("Save records " + db_.Path() + ": " + what + ": " + db_.ErrorMessage());
  }

  // Declared before the statements, so it closes after they are finalized.
  std::unique_ptr<SqliteDatabase> own_;
  SqliteDatabase& db_;
  // Mutable because Load and Keys are const, yet they bind, step and reset their statements.
  mutable SqliteStatement upsert_, select_, remove_, clear_, keys_, begin_, commit_, rollback_;
};

// The store over the connection, its table made when missing; null with an
// error logged when the table cannot be made.
std::unique_ptr<RecordTable> StoreOver(SqliteDatabase& db, std::unique_ptr<SqliteDatabase> own) {
  // The order matters: the journal mode cannot be switched to WAL inside a transaction, and the
  // statements prepared below need the table.
  if (!db.UseWriteAheadLog() ||
      !db.Exec("CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) {
    Log::Error("Save records " + db.Path() + ": could not open the save table: " + db.ErrorMessage());
    return nullptr;
  }
  auto store = std::make_unique<SqliteRecordTable>(db, std::move(own));
  if (!store->Prepare()) {
    Log::Error("Save records " + db.Path() + ": could not prepare its statements: " + db.ErrorMessage());
    return nullptr;
  }
  return store;
}

}  // namespace

void SetSqliteBatchStepHook(std::function<void(std::size_t)> hook) { BatchStepHook() = std::move(hook); }

void SetSqliteChangeHook(std::function<void(bool, const std::vector<StoreChange>&)> hook) {
  ChangeHook() = std::move(hook);
}

std::unique_ptr<RecordTable> OpenSqliteRecordTable(SqliteDatabase& db) { return StoreOver(db, nullptr); }

std::unique_ptr<RecordTable> OpenSqliteRecordTable(const std::string& path) {
  std::string error;
  std::unique_ptr<SqliteDatabase> own = SqliteDatabase::Open(path, SqliteDatabase::Access::ReadWrite, error);
  if (!own) {
    Log::Error("Save records " + path + ": could not open the file: " + error);
    return nullptr;
  }
  // Taken before own is moved away, since own is null afterwards while the connection itself stays
  // where it is.
  SqliteDatabase& db = *own;
  return StoreOver(db, std::move(own));
}

// With HOME as /home/u, no XDG_DATA_HOME and the folder "demo", the result is
// /home/u/.local/share/demo/save.db. With neither variable usable it is plain "save.db", without
// the game folder.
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
  // Only a warning: the path is returned all the same, and opening it for writing tries to make
  // the folder again.
  if (ec) Log::Warning("Could not create the save folder " + folder.string() + ": " + ec.message());
  return (folder / "save.db").string();
}

}  // namespace engine
