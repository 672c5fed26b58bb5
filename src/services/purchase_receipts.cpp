#include "services/purchase_receipts.h"

#include <sqlite3.h>

#include <charconv>
#include <optional>

#include "engine/core/log.h"

namespace tumo {

namespace {

constexpr std::string_view kIdPrefix = "sandbox-";

std::string TransactionId(std::int64_t row) { return std::string(kIdPrefix) + std::to_string(row); }

std::optional<std::int64_t> RowOf(const std::string& transactionId) {
  if (transactionId.rfind(kIdPrefix, 0) != 0) return std::nullopt;
  std::int64_t row = 0;
  const char* first = transactionId.data() + kIdPrefix.size();
  const char* last = transactionId.data() + transactionId.size();
  const auto [end, ec] = std::from_chars(first, last, row);
  if (ec != std::errc() || end != last) return std::nullopt;
  return row;
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Finalizes a statement when the scope ends.
struct Finalize {
  sqlite3_stmt* stmt;
  ~Finalize() { sqlite3_finalize(stmt); }
};

}  // namespace

PurchaseReceipts::PurchaseReceipts(const std::string& path) : path_(path.empty() ? ":memory:" : path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    engine::Log::Error("Sandbox store " + path_ + ": could not open the purchases: " +
                       (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return;
  }
  db_ = db;
  // The game's own connection writes the same file; both wait briefly for each other.
  sqlite3_busy_timeout(db_, 2000);
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
      !Exec("CREATE TABLE IF NOT EXISTS sandbox_purchases("
            "transaction_row INTEGER PRIMARY KEY AUTOINCREMENT, product_id TEXT NOT NULL, "
            "one_time INTEGER NOT NULL, state TEXT NOT NULL, confirmed_at INTEGER NOT NULL)")) {
    Fail("could not make the purchases table");
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

PurchaseReceipts::~PurchaseReceipts() { sqlite3_close(db_); }

bool PurchaseReceipts::Exec(const char* sql) const {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* PurchaseReceipts::Prepare(const char* sql) const {
  if (!db_) return nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    Fail("could not prepare a statement");
    return nullptr;
  }
  return stmt;
}

void PurchaseReceipts::Fail(const std::string& what) const {
  engine::Log::Error("Sandbox store " + path_ + ": " + what + ": " + (db_ ? sqlite3_errmsg(db_) : ""));
}

std::string PurchaseReceipts::AddPending(const std::string& productId, bool oneTime, std::int64_t confirmedAt) {
  sqlite3_stmt* stmt = Prepare(
      "INSERT INTO sandbox_purchases(product_id, one_time, state, confirmed_at) VALUES(?1, ?2, 'pending', ?3)");
  if (!stmt) return "";
  Finalize done{stmt};
  BindText(stmt, 1, productId);
  sqlite3_bind_int(stmt, 2, oneTime ? 1 : 0);
  sqlite3_bind_int64(stmt, 3, confirmedAt);
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    Fail("could not write the purchase of [" + productId + "]");
    return "";
  }
  return TransactionId(sqlite3_last_insert_rowid(db_));
}

void PurchaseReceipts::MarkComplete(const std::string& transactionId) {
  const std::optional<std::int64_t> row = RowOf(transactionId);
  if (!row) {
    engine::Log::Warning("Sandbox store: no purchase has the transaction id [" + transactionId + "]");
    return;
  }
  sqlite3_stmt* stmt = Prepare("UPDATE sandbox_purchases SET state = 'complete' WHERE transaction_row = ?1");
  if (!stmt) return;
  Finalize done{stmt};
  sqlite3_bind_int64(stmt, 1, *row);
  if (sqlite3_step(stmt) != SQLITE_DONE) Fail("could not complete the purchase " + transactionId);
}

std::vector<PurchasedProduct> PurchaseReceipts::Pending() const {
  std::vector<PurchasedProduct> pending;
  for (const Row& row : All())
    if (row.state == State::Pending) pending.push_back({row.transactionId, row.productId});
  return pending;
}

bool PurchaseReceipts::HasReceipt(const std::string& productId) const {
  sqlite3_stmt* stmt = Prepare("SELECT 1 FROM sandbox_purchases WHERE product_id = ?1 AND one_time = 1 LIMIT 1");
  if (!stmt) return false;
  Finalize done{stmt};
  BindText(stmt, 1, productId);
  return sqlite3_step(stmt) == SQLITE_ROW;
}

std::vector<PurchaseReceipts::Row> PurchaseReceipts::All() const {
  std::vector<Row> rows;
  if (db_ && !ReadRows(db_, rows)) Fail("could not read the purchases");
  return rows;
}

bool PurchaseReceipts::Restore(const Row& row) {
  const std::optional<std::int64_t> number = RowOf(row.transactionId);
  if (!number) {
    engine::Log::Error("Sandbox store: [" + row.transactionId + "] is no transaction id of this store");
    return false;
  }
  sqlite3_stmt* stmt = Prepare(
      "INSERT INTO sandbox_purchases(transaction_row, product_id, one_time, state, confirmed_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5)");
  if (!stmt) return false;
  Finalize done{stmt};
  sqlite3_bind_int64(stmt, 1, *number);
  BindText(stmt, 2, row.productId);
  sqlite3_bind_int(stmt, 3, row.oneTime ? 1 : 0);
  BindText(stmt, 4, row.state == State::Complete ? "complete" : "pending");
  sqlite3_bind_int64(stmt, 5, row.confirmedAt);
  if (sqlite3_step(stmt) == SQLITE_DONE) return true;
  Fail("could not restore the purchase " + row.transactionId);
  return false;
}

bool PurchaseReceipts::ReadRows(sqlite3* db, std::vector<Row>& rows) {
  sqlite3_stmt* table = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sandbox_purchases'", -1,
                         &table, nullptr) != SQLITE_OK)
    return false;
  const int found = sqlite3_step(table);
  sqlite3_finalize(table);
  if (found == SQLITE_DONE) return true;
  if (found != SQLITE_ROW) return false;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT transaction_row, product_id, one_time, state, confirmed_at FROM sandbox_purchases "
                         "ORDER BY transaction_row",
                         -1, &stmt, nullptr) != SQLITE_OK)
    return false;
  Finalize done{stmt};
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row;
    row.transactionId = TransactionId(sqlite3_column_int64(stmt, 0));
    row.productId = ColumnText(stmt, 1);
    row.oneTime = sqlite3_column_int(stmt, 2) != 0;
    row.state = ColumnText(stmt, 3) == "complete" ? State::Complete : State::Pending;
    row.confirmedAt = sqlite3_column_int64(stmt, 4);
    rows.push_back(std::move(row));
  }
  return rc == SQLITE_DONE;
}

}  // namespace tumo
