/*
 * Gives a test its own SQLite connection to the save, held from construction to destruction. Check
 * Open() first, then use Row and Write, which each prepare, run and finalize one statement.
 */
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

// Reads and writes rows of the save file directly, the way any SQLite tool would.
class SaveFile {
 public:
  explicit SaveFile(const std::string& path) { open_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK; }
  ~SaveFile() { sqlite3_close(db_); }
  // A copy would close the same connection twice.
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  bool Open() const { return open_; }

  std::optional<std::string> Row(const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> value;
    // A failed prepare, such as for a missing table, gives the same empty result as an absent key.
    if (sqlite3_prepare_v2(db_, "SELECT value FROM records WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK)
      return value;
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // Copied before the finalize, which invalidates SQLite's text pointer.
      value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return value;
  }

  bool Write(const std::string& key, const std::string& value) {
    sqlite3_stmt* stmt = nullptr;
    // Replaces the row when its key conflicts with a unique one.
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO records(key, value) VALUES(?1, ?2)", -1, &stmt, nullptr) !=
        SQLITE_OK)
      return false;
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return done;
  }

 private:
  sqlite3* db_ = nullptr;
  bool open_ = false;
};
