/*
 * Opens one SQLite connection, hands out statements over it and closes it. Open is the way in: it
 * picks the flags, makes the folder for a writable file, and wraps the raw handle in an object
 * that owns it from then on. The other methods pass that handle on to SQLite.
 */
#include "engine/save/sqlite_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>


namespace engine {

namespace {

// The folder of a plain file path; nothing for memory and URIs.
std::filesystem::path FolderOf(const std::string& path) {
  if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return {};
  return std::filesystem::path(path).parent_path();
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, Access access, std::string& error) {
  int flags = SQLITE_OPEN_URI;
  if (access == Access::ReadOnly) {
    flags |= SQLITE_OPEN_READONLY;
  } else {
    flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::error_code ec;
    // An error here is not reported: ec keeps create_directories from throwing, and a folder that
    // is still missing makes the open below fail with its own message.
    if (const std::filesystem::path folder = FolderOf(path); !folder.empty()) std::filesystem::create_directories(folder, ec);
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when the open fails, so the message is copied from it
    // before it is closed.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, path));
}

// The statements of the connection's users may still be finalized after it:
// the connection then closes with the last of them.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

bool SqliteDatabase::Exec(const std::string& sql) const {
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::UseWriteAheadLog() const {
  return Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL");
}

std::optional<bool> SqliteDatabase::HasTable(const std::string& name) const {
  SqliteStatement find = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  find.Bind(1, name);
  if (find.Next()) return true;
  // No row can also mean that the lookup failed, so false is returned only after a clean end.
  if (find.Failed() || !find.Ready()) return std::nullopt;
  return false;
}

SqliteStatement SqliteDatabase::Prepare(const char* sql, bool keep) const { return SqliteStatement(db_, sql, keep); }

std::int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

std::string SqliteDatabase::ErrorMessage() const { return sqlite3_errmsg(db_); }

}  // namespace engine
