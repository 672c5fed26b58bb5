#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/sqlite_statement.h"
#include "services/analytics_service.h"

namespace engine {
class SqliteDatabase;
}

namespace tumo {

// One stored report.
struct AnalyticsRow {
  std::int64_t id = 0;
  std::int64_t time = 0;  // Unix seconds
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();

  // {"time", "name", "params"} in that order.
  nlohmann::ordered_json ToJson() const;
};

// The analytics service of the game itself: every report becomes a row of the
// table analytics_events in the save database (over the save file's one
// connection), and nothing leaves the device. It sends no push messages, so its listener is never called. A
// database that takes no rows (read-only, full) drops reports with one
// warning for the run; the game goes on.
class LocalAnalyticsService : public AnalyticsService {
 public:
  // Keeps the log in an open database, which must outlive the service (null:
  // none, and every report is dropped); `now` gives Unix seconds.
  LocalAnalyticsService(engine::SqliteDatabase* db, std::function<std::int64_t()> now);
  // Opens the file at `path` on a connection of its own, for a file the game
  // is not running on; it may be a SQLite URI ("file:save.db?mode=ro"), and ""
  // keeps the table in memory.
  LocalAnalyticsService(const std::string& path, std::function<std::int64_t()> now);
  ~LocalAnalyticsService() override;
  LocalAnalyticsService(const LocalAnalyticsService&) = delete;
  LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

  void Start(const std::string& apiKey, const AnalyticsStartSettings& settings) override;
  std::string AgentVersion() const override { return "1"; }
  std::string ReleaseVersion() const override { return "local-1"; }
  void SetListener(AnalyticsListener* listener) override { listener_ = listener; }
  EventRecordStatus LogEvent(const std::string& name, const AnalyticsParams& params) override;

  bool Started() const { return started_; }
  const std::string& ApiKey() const { return apiKey_; }
  AnalyticsListener* Listener() const { return listener_; }
  // The rows written since this service was made, oldest first.
  std::vector<AnalyticsRow> RecordedThisRun() const;
  // Caps the log at the file's present size (PRAGMA max_page_count while a
  // row is written), so the next rows find it full; the other tables of the
  // file still grow.
  void CapAtCurrentSize();

  // Every row of the save database at `path`, oldest first, opened read-only;
  // nothing when the file cannot be opened (an error names it). A database
  // without the table has no rows.
  static std::optional<std::vector<AnalyticsRow>> ReadRows(const std::string& path, std::string& error);

 private:
  void OpenTable();
  // Writes one row, the cap in force while it does; false with the reason.
  bool Insert(const std::string& name, const std::string& params, std::string& why);
  void DropWithWarning(const std::string& why);

  std::unique_ptr<engine::SqliteDatabase> own_;
  engine::SqliteDatabase* db_ = nullptr;
  engine::SqliteStatement insert_;
  std::int64_t pageCap_ = 0;  // 0: the log grows as the file may
  std::function<std::int64_t()> now_;
  std::int64_t lastIdBeforeRun_ = 0;
  std::string apiKey_;
  AnalyticsListener* listener_ = nullptr;
  bool started_ = false;
  bool warned_ = false;
};

}  // namespace tumo
