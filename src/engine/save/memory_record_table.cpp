/*
 * Keeps text records in an in-process map behind the RecordTable interface, so they last only as
 * long as the object. Saving replaces the value already under a key, and loading a missing key
 * returns nothing without adding an entry.
 */
#include <map>

#include "engine/save/record_table.h"

namespace engine {

namespace {
class MemoryRecordTable : public RecordTable {
 public:
  void Save(const std::string& key, const std::string& value) override { records_[key] = value; }
  std::optional<std::string> Load(const std::string& key) const override {
    auto it = records_.find(key);
    if (it == records_.end()) return std::nullopt;
    return it->second;
  }
  void Remove(const std::string& key) override { records_.erase(key); }
  void Clear() override { records_.clear(); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    // The map iterates in key order, so records saved as "b" then "a" are listed as a, b.
    for (auto& [key, value] : records_) keys.push_back(key);
    return keys;
  }
  void SaveBatch(const std::vector<std::pair<std::string, std::string>>& records) override {
    for (auto& [key, value] : records) records_[key] = value;
  }

 private:
  std::map<std::string, std::string> records_;
};
}  // namespace

std::unique_ptr<RecordTable> MakeMemoryRecordTable() { return std::make_unique<MemoryRecordTable>(); }

}  // namespace engine
