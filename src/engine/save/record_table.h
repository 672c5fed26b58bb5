#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SqliteDatabase;

// The device's save records: text records under keys.
class RecordTable {
 public:
  virtual ~RecordTable() = default;
  virtual void Save(const std::string& key, const std::string& value) = 0;
  // The record under the key, or nothing when the key is missing.
  virtual std::optional<std::string> Load(const std::string& key) const = 0;
  std::string Load(const std::string& key, const std::string& fallback) const {
    auto value = Load(key);
    return value ? *value : fallback;
  }
  virtual bool Has(const std::string& key) const { return Load(key).has_value(); }
  virtual void Remove(const std::string& key) = 0;
  virtual void Clear() = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // Saves every record at once: after a crash the store holds all or none of them.
  virtual void SaveBatch(const std::vector<std::pair<std::string, std::string>>& records) = 0;
};

// Keeps records in memory (tests, and a fallback when the file cannot be opened).
std::unique_ptr<RecordTable> MakeMemoryRecordTable();
// Opens (or creates) the SQLite file at the path on a connection of its own;
// null with an error logged when it cannot.
std::unique_ptr<RecordTable> OpenSqliteRecordTable(const std::string& path);
// The record table in an open database, over its connection (which must
// outlive the store); null with an error logged when it cannot be made.
std::unique_ptr<RecordTable> OpenSqliteRecordTable(SqliteDatabase& db);
// $XDG_DATA_HOME/FOLDER/save.db (or ~/.local/share/FOLDER/save.db), the
// folder made when missing.
std::string DefaultSavePath(const std::string& folder);

}  // namespace engine
