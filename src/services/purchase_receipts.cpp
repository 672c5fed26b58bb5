/*
 * Keeps paid purchases in the table sandbox_purchases and turns its row numbers into transaction
 * ids and back. AddPending writes a purchase and returns its id, by which MarkComplete later finds
 * the row; Restore writes a row whose id and state are already fixed. Pending goes through All,
 * and All through the static ReadRows, which also serves databases that have no book open on them.
 * A null db_ means there is no usable table: reads then come back empty and writes do nothing.
 */
#include "services/purchase_receipts.h"

#include <charconv>
#include <optional>

#include "engine/core/log.h"
#include "engine/save/sqlite_database.h"

namespace tumo {

namespace {

constexpr std::string_view kIdPrefix = "sandbox-";

// Row 7 becomes "sandbox-7". RowOf is the way back, so the two must change together; ids already
// stored elsewhere depend on this form.
std::string TransactionId(std::int64_t row) { return std::string(kIdPrefix) + std::to_string(row); }

std::optional<std::int64_t> RowOf(const std::string& transactionId) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (transactionId.rfind(kIdPrefix, 0) != 0) return std::nullopt;
  std::int64_t row = 0;
  const char* first = transactionId.data() + kIdPrefix.size();
  const char* last = transactionId.data() + transactionId.size();
  const auto [end, ec] = std::from_chars(first, last, row);
  // The whole rest must be a number that fits: "sandbox-12x" stops before the x, "sandbox-" has no
  // digits, and a number too large for 64 bits sets ec.
  if (ec != std::errc() || end != last) return std::nullopt;
  return row;
}

}  // namespace

PurchaseReceipts::PurchaseReceipts(engine::SqliteDatabase* db) : db_(db) { OpenTable(); }

PurchaseReceipts::PurchaseReceipts(const std::string& path) {
  const std::string file = path.empty() ? ":memory:" : path;
  std::string error;
  own_ = engine::SqliteDatabase::Open(file, engine::SqliteDatabase::Access::ReadWrite, error);
  if (!own_) engine::Log::Error("Sandbox store " + file + ": could not open the purchases: " + error);
  // Null after a failed open; OpenTable then returns at once and Ready() stays false.
  db_ = own_.get();
  OpenTable();
}

// Defined here because the unique_ptr needs the complete SqliteDatabase type to delete it.
PurchaseReceipts::~PurchaseReceipts() = default;

void PurchaseReceipts::OpenTable() {
  if (!db_) return;
  if (!db_->UseWriteAheadLog() ||
      !db_->Exec("CREATE TABLE IF NOT EXISTS sandbox_purchases("
                 "transaction_row INTEGER PRIMARY KEY AUTOINCREMENT, product_id TEXT NOT NULL, "
                 "one_time INTEGER NOT NULL, state TEXT NOT NULL, confirmed_at INTEGER NOT NULL)")) {
    // Must come before db_ is cleared, since Fail takes the path and the error message from it.
    Fail("could not make the purchases table");
    db_ = nullptr;
  }
}

void PurchaseReceipts::Fail(const std::string& what) const {
  engine::Log::Error("Sandbox store " + (db_ ? db_->Path() : std::string()) + ": " + what + ": " +
                     (db_ ? db_->ErrorMessage() : ""));
}

std::string PurchaseReceipts::AddPending(const std::string& productId, bool oneTime, std::int64_t confirmedAt) {
  if (!db_) return "";
  engine::SqliteStatement insert = db_->Prepare(
      "INSERT INTO sandbox_purchases(product_id, one_time, state, confirmed_at) VALUES(?1, ?2, 'pending', ?3)");
  insert.Bind(1, productId);
  insert.Bind(2, std::int64_t{oneTime ? 1 : 0});
  insert.Bind(3, confirmedAt);
  if (!insert.Run()) {
    Fail("could not write the purchase of [" + productId + "]");
    return "";
  }
  // The last row id belongs to the connection, which the save's other tables may share, so it is
  // read before any other insert can run.
  return TransactionId(db_->LastInsertRowId());
}

void PurchaseReceipts::MarkComplete(const std::string& transactionId) {
  // Read before db_ is checked, so a malformed id is logged even when the book is not ready.
  const std::optional<std::int64_t> row = RowOf(transactionId);
  if (!row) {
    engine::Log::Warning("Sandbox store: no purchase has the transaction id [" + transactionId + "]");
    return;
  }
  if (!db_) return;
  engine::SqliteStatement update =
      db_->Prepare("UPDATE sandbox_purchases SET state = 'complete' WHERE transaction_row = ?1");
  update.Bind(1, *row);
  // Completing a purchase twice leaves it complete, and an id without a row changes nothing;
  // neither counts as a failure.
  if (!update.Run()) Fail("could not complete the purchase " + transactionId);
}

std::vector<PurchasedProduct> PurchaseReceipts::Pending() const {
  std::vector<PurchasedProduct> pending;
  // Keeps the order of All, so the oldest unfinished purchase comes first.
  for (const Row& row : All())
    if (row.state == State::Pending) pending.push_back({row.transactionId, row.productId});
  return pending;
}

bool PurchaseReceipts::HasReceipt(const std::string& productId) const {
  if (!db_) return false;
  // The state is left out on purpose of the condition, while one_time is in it: a consumable
  // bought ten times still has no receipt.
  engine::SqliteStatement find =
      db_->Prepare("SELECT 1 FROM sandbox_purchases WHERE product_id = ?1 AND one_time = 1 LIMIT 1");
  find.Bind(1, productId);
  return find.Next();
}

std::vector<PurchaseReceipts::Row> PurchaseReceipts::All() const {
  std::vector<Row> rows;
  // After a failed read the list still holds the rows read before the error.
  if (db_ && !ReadRows(*db_, rows)) Fail("could not read the purchases");
  return rows;
}

bool PurchaseReceipts::Restore(const Row& row) {
  const std::optional<std::int64_t> number = RowOf(row.transactionId);
  if (!number) {
    engine::Log::Error("Sandbox store: [" + row.transactionId + "] is no transaction id of this store");
    return false;
  }
  if (!db_) return false;
  engine::SqliteStatement insert = db_->Prepare(
      "INSERT INTO sandbox_purchases(transaction_row, product_id, one_time, state, confirmed_at) "
      "VALUES(?1, ?2, ?3, ?4, ?5)");
  // A number already in the table breaks the primary key, so the insert fails and the existing row
  // stays as it was. AUTOINCREMENT goes on from the highest number: after restoring 12 into an
  // empty table, AddPending gives "sandbox-13".
  insert.Bind(1, *number);
  insert.Bind(2, row.productId);
  insert.Bind(3, std::int64_t{row.oneTime ? 1 : 0});
  insert.Bind(4, row.state == State::Complete ? "complete" : "pending");
  insert.Bind(5, row.confirmedAt);
  if (insert.Run()) return true;
  Fail("could not restore the purchase " + row.transactionId);
  return false;
}

bool PurchaseReceipts::ReadRows(const engine::SqliteDatabase& db, std::vector<Row>& rows) {
  const std::optional<bool> table = db.HasTable("sandbox_purchases");
  // No value means the lookup itself failed, which differs from a database known to lack the
  // table: that one succeeds with no rows.
  if (!table) return false;
  if (!*table) return true;
  engine::SqliteStatement select =
      db.Prepare("SELECT transaction_row, product_id, one_time, state, confirmed_at FROM sandbox_purchases "
                 "ORDER BY transaction_row");
  while (select.Next()) {
    Row row;
    row.transactionId = TransactionId(select.Int64(0));
    row.productId = select.Text(1);
    row.oneTime = select.Int64(2) != 0;
    // Text other than "complete" reads as pending, so such a purchase shows up in Pending() again.
    // The words must match those AddPending, MarkComplete and Restore write.
    row.state = select.Text(3) == "complete" ? State::Complete : State::Pending;
    row.confirmedAt = select.Int64(4);
    rows.push_back(std::move(row));
  }
  // The loop also ends on an error, which must not pass for a short table.
  return !select.Failed();
}

}  // namespace tumo
