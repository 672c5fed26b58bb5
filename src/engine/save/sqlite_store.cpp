#include "engine/save/key_value_store.h"

namespace engine {

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string&) { return MakeMemoryStore(); }
std::string DefaultSavePath() { return "save.db"; }

}  // namespace engine
