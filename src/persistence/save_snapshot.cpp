#include "persistence/save_snapshot.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/save/key_value_store.h"

namespace tumo {

namespace {

// A read-only connection, closed when the scope ends.
struct ReadConnection {
  sqlite3* db = nullptr;
  ~ReadConnection() { sqlite3_close(db); }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

bool ReadRecords(sqlite3* db, std::map<std::string, std::string>& records) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) records[ColumnText(stmt, 0)] = ColumnText(stmt, 1);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace

std::optional<SaveSnapshot> SaveSnapshot::Read(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "there is no save at " + path;
    return std::nullopt;
  }
  ReadConnection connection;
  if (sqlite3_open_v2(path.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "cannot open the save " + path + ": " + sqlite3_errmsg(connection.db);
    return std::nullopt;
  }
  sqlite3_busy_timeout(connection.db, 2000);
  SaveSnapshot snapshot;
  const bool read = sqlite3_exec(connection.db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    ReadRecords(connection.db, snapshot.records) &&
                    PurchaseReceipts::ReadRows(connection.db, snapshot.purchases);
  if (!read) {
    error = "cannot read the save " + path + ": " + sqlite3_errmsg(connection.db);
    return std::nullopt;
  }
  sqlite3_exec(connection.db, "COMMIT", nullptr, nullptr, nullptr);
  return snapshot;
}

bool SaveSnapshot::WriteNew(const std::string& path, std::string& error) const {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    error = path + " is in the way";
    return false;
  }
  // The owners of the two tables make them, so the new file is laid out as
  // the game itself would lay it out.
  std::unique_ptr<engine::KeyValueStore> store = engine::OpenSqliteStore(path);
  if (!store) {
    error = "cannot make " + path;
    return false;
  }
  store->SaveBatch({records.begin(), records.end()});
  PurchaseReceipts receipts(path);
  if (!receipts.Ready()) {
    error = "cannot make the purchases of " + path;
    return false;
  }
  for (const PurchaseReceipts::Row& row : purchases)
    if (!receipts.Restore(row)) {
      error = "cannot write the purchase " + row.transactionId + " into " + path;
      return false;
    }
  return true;
}

}  // namespace tumo
