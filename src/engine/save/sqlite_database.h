#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/save/sqlite_statement.h"

struct sqlite3;

namespace engine {

// One connection to a SQLite file. The game opens its save file through
// exactly one of these, and every part that keeps a table there (the save
// store, the purchase receipts, the analytics log) borrows it, so their
// writes never wait on each other and a transaction of one is never split
// by a lock another connection of the same process holds.
class SqliteDatabase {
 public:
  enum class Access { ReadWrite, ReadOnly };

  // How long a statement waits for a lock another process holds (another
  // copy of the game, or an export reading the file) before it gives up.
  // Long enough to ride out that process's commit or checkpoint, short
  // enough that a copy stuck on the file costs the game a second, not a
  // frozen screen. Nothing of this process waits on it.
  static constexpr int BusyTimeoutMs = 1000;

  // Opens the file at `path` (a URI such as "file:save.db?mode=ro" too, or
  // ":memory:"), made with its folder when missing and the access allows;
  // null with the reason in `error` when it cannot be opened (each caller
  // logs it in its own words).
  static std::unique_ptr<SqliteDatabase> Open(const std::string& path, Access access, std::string& error);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  const std::string& Path() const { return path_; }
  // Runs SQL that yields no rows; false on failure.
  bool Exec(const std::string& sql) const;
  // Writes through the WAL journal with NORMAL sync: every commit stays
  // whole across a crash of the game; only a power cut may lose the very
  // last one. False when the pragmas fail.
  bool UseWriteAheadLog() const;
  // Whether the file has the table; nothing when the file cannot be read.
  std::optional<bool> HasTable(const std::string& name) const;
  // `keep`: the statement lives as long as the connection (prepared once).
  SqliteStatement Prepare(const char* sql, bool keep = false) const;
  std::int64_t LastInsertRowId() const;
  // The connection's last error, for a log line.
  std::string ErrorMessage() const;

 private:
  SqliteDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

  sqlite3* db_;
  std::string path_;
};

}  // namespace engine
