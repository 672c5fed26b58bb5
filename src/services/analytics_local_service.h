#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics_service.h"

struct sqlite3;
struct sqlite3_stmt;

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
// table analytics_events in the save database (its own connection to the
// file; an empty path keeps the table in memory), and nothing leaves the
// device. It sends no push messages, so its listener is never called. A
// database that takes no rows (read-only, full) drops reports with one
// warning for the run; the game goes on.
class LocalAnalyticsService : public AnalyticsService {
 public:
  // `path` may be a SQLite URI ("file:save.db?mode=ro"); `now` gives Unix seconds.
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
  // Caps the database's size at what it holds now (PRAGMA max_page_count), so
  // the next rows find it full.
  void CapAtCurrentSize();

  // Every row of the save database at `path`, oldest first, opened read-only;
  // nothing when the file cannot be opened (an error names it). A database
  // without the table has no rows.
  static std::optional<std::vector<AnalyticsRow>> ReadRows(const std::string& path, std::string& error);

 private:
  void DropWithWarning(const std::string& why);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::function<std::int64_t()> now_;
  std::int64_t lastIdBeforeRun_ = 0;
  std::string apiKey_;
  AnalyticsListener* listener_ = nullptr;
  bool started_ = false;
  bool warned_ = false;
};

}  // namespace tumo
