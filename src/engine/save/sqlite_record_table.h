#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Called inside SaveBatch after each record is written and before COMMIT,
// with the number of records written so far. Tests use it to stop a process
// in the middle of a transaction; empty (the default) costs nothing.
void SetSqliteBatchStepHook(std::function<void(std::size_t written)> hook);

// One change a write makes to the store: a record put or removed, or every record cleared.
struct StoreChange {
  enum class Kind { Put, Remove, Clear };
  Kind kind = Kind::Put;
  std::string key;
  std::string value;  // the record put
};

// Called with the changes of each write (a record, a removal, a clear or a
// batch) twice: before they reach the file (committed false) and once their
// transaction has committed (true). The crash trials keep a journal with it,
// so that the store found after a kill can be matched against the writes
// that completed; empty (the default) costs nothing.
void SetSqliteChangeHook(std::function<void(bool committed, const std::vector<StoreChange>& changes)> hook);

}  // namespace engine
