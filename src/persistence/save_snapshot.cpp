/*
 * Carries a save between an SQLite file and memory. Read collects the records and the purchases
 * inside one transaction on a read-only connection; WriteNew does the reverse at a path where
 * nothing exists yet. A WriteNew that fails midway does not remove what it has made, so the caller
 * has to clear the path.
 */
#include "persistence/save_snapshot.h"

#include <filesystem>

#include "engine/save/record_table.h"
#include "engine/save/sqlite_database.h"

namespace tumo {

namespace {

bool ReadRecords(const engine::SqliteDatabase& db, std::map<std::string, std::string>& records) {
  engine::SqliteStatement select = db.Prepare("SELECT key, value FROM records");
  while (select.Next()) records[select.Text(0)] = select.Text(1);
  // The loop also ends when a step fails; without this check a partly read table would pass for a
  // whole one.
  return !select.Failed();
}

}  // namespace

std::optional<SaveSnapshot> SaveSnapshot::Read(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "there is no save at " + path;
    return std::nullopt;
  }
  std::string why;
  const auto db = engine::SqliteDatabase::Open(path, engine::SqliteDatabase::Access::ReadOnly, why);
  if (!db) {
    error = "cannot open the save " + path + ": " + why;
    return std::nullopt;
  }
  SaveSnapshot snapshot;
  // In SQLite a plain BEGIN does not read yet; the first SELECT fixes the state that both tables
  // are then read from. The chain stops at the first failure, so the error message taken below
  // belongs to that step.
  const bool read = db->Exec("BEGIN") && ReadRecords(*db, snapshot.records) &&
                    PurchaseReceipts::ReadRows(*db, snapshot.purchases);
  if (!read) {
    error = "cannot read the save " + path + ": " + db->ErrorMessage();
    return std::nullopt;
  }
  db->Exec("COMMIT");
  return snapshot;
}

bool SaveSnapshot::WriteNew(const std::string& path, std::string& error) const {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    error = path + " is in the way";
    return false;
  }
  // The owners of the two tables make them, over one connection, so the new
  // file is laid out as the game itself would lay it out.
  std::string why;
  const auto db = engine::SqliteDatabase::Open(path, engine::SqliteDatabase::Access::ReadWrite, why);
  std::unique_ptr<engine::RecordTable> store = db ? engine::OpenSqliteRecordTable(*db) : nullptr;
  if (!store) {
    error = "cannot make " + path + (why.empty() ? "" : ": " + why);
    return false;
  }
  store->SaveBatch({records.begin(), records.end()});
  // Declared after db, as the record table is, so both are destroyed before the connection they
  // were given.
  PurchaseReceipts receipts(db.get());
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
