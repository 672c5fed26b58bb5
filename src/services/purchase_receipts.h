#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/purchase_service.h"

namespace engine {
class SqliteDatabase;
}

namespace tumo {

// The sandbox store's book of paid purchases: a table of the save database,
// kept over the save file's one connection (in memory when the game keeps its
// save in memory). A confirmed purchase is written as
// pending before the game hears of it and marked complete once the game has
// stored its grant, so a purchase outlives a crash in between. Every value
// reaches SQL as a bound parameter.
class PurchaseReceipts {
 public:
  enum class State { Pending, Complete };
  struct Row {
    std::string transactionId;
    std::string productId;
    bool oneTime = false;
    State state = State::Pending;
    std::int64_t confirmedAt = 0;
    bool operator==(const Row&) const = default;
  };

  // Keeps the table in an open database, which must outlive the book (null:
  // none, and Ready() is false).
  explicit PurchaseReceipts(engine::SqliteDatabase* db);
  // Opens the SQLite file at path ("" for memory) on a connection of its own,
  // for a file the game is not running on; on failure logs an error and
  // Ready() is false.
  explicit PurchaseReceipts(const std::string& path);
  ~PurchaseReceipts();
  PurchaseReceipts(const PurchaseReceipts&) = delete;
  PurchaseReceipts& operator=(const PurchaseReceipts&) = delete;

  bool Ready() const { return db_ != nullptr; }
  // Writes a paid purchase as pending; its transaction id, or "" when it could not be written.
  std::string AddPending(const std::string& productId, bool oneTime, std::int64_t confirmedAt);
  void MarkComplete(const std::string& transactionId);
  std::vector<PurchasedProduct> Pending() const;
  // A one-time product has a row, pending or complete.
  bool HasReceipt(const std::string& productId) const;
  std::vector<Row> All() const;
  // Writes a row moved from another save under its own transaction id, so
  // the grants that name it still match; false when it cannot be written.
  bool Restore(const Row& row);

  // Every row of the table in an open database, in transaction order; false
  // when the table cannot be read. A database without the table has no rows.
  static bool ReadRows(const engine::SqliteDatabase& db, std::vector<Row>& rows);

 private:
  // Makes the table when missing; without it the book is not Ready().
  void OpenTable();
  void Fail(const std::string& what) const;

  std::unique_ptr<engine::SqliteDatabase> own_;
  engine::SqliteDatabase* db_ = nullptr;
};

}  // namespace tumo
