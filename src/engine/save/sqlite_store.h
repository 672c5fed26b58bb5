#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Called inside SaveBatch after each record is written and before COMMIT,
// with the number of records written so far. Tests use it to stop a process
// in the middle of a transaction; empty (the default) costs nothing.
void SetSqliteBatchStepHook(std::function<void(std::size_t written)> hook);

}  // namespace engine
