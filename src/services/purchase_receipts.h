#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/purchase_service.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tumo {

// The sandbox store's book of paid purchases: a table of the save database
// (its own connection to the same SQLite file, or a private in-memory one
// when the game keeps its save in memory). A confirmed purchase is written
// as pending before the game hears of it and marked complete once the game
// has stored its grant, so a purchase outlives a crash in between. Every
// value reaches SQL as a bound parameter.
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

  // Opens the table in the SQLite file at path ("" for memory); on failure
  // logs an error and Ready() is false.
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
  static bool ReadRows(sqlite3* db, std::vector<Row>& rows);

 private:
  bool Exec(const char* sql) const;
  sqlite3_stmt* Prepare(const char* sql) const;
  void Fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace tumo
