/*
 * Stores named events as rows of one SQLite table and reads them back. The constructor opens the
 * database, prepares one insert statement for reuse and notes the highest id already present;
 * LogEvent writes only after Start, and RecordedThisRun returns the rows above the noted id. When
 * the database cannot be opened or refuses a row, reports are dropped and a shared flag keeps the
 * log to one warning. ReadRows stands apart, with a read-only connection of its own.
 */
#include "services/analytics_local_service.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/log.h"

namespace tumo {

namespace {

// AUTOINCREMENT keeps SQLite from reusing the ids of deleted rows, so a higher id means a later
// row; the split between runs and the oldest-first order rest on this.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO analytics_events(time, name, params) VALUES(?1, ?2, ?3)";
constexpr const char* kSelectSince =
    "SELECT id, time, name, params FROM analytics_events WHERE id > ?1 ORDER BY id";

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // The explicit length keeps text with zero bytes in it whole; a NULL column gives an empty
  // string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// The rows of the open database with an id above `after`; false when the table cannot be read.
bool SelectRows(sqlite3* db, std::int64_t after, std::vector<AnalyticsRow>& rows) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, kSelectSince, -1, &stmt, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_int64(stmt, 1, after);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    AnalyticsRow& row = rows.emplace_back();
    row.id = sqlite3_column_int64(stmt, 0);
    row.time = sqlite3_column_int64(stmt, 1);
    row.name = ColumnText(stmt, 2);
    // The last argument turns exceptions off: text that is not JSON becomes a discarded value,
    // which is no object and so ends as {} below.
    row.params = nlohmann::ordered_json::parse(ColumnText(stmt, 3), nullptr, false);
    if (!row.params.is_object()) row.params = nlohmann::ordered_json::object();
  }
  sqlite3_finalize(stmt);
  return true;
}

// Lets ReadRows tell a database without the table, which simply has no rows, from one it cannot
// read: preparing the select would fail for both.
bool HasTable(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'analytics_events'", -1,
                         &stmt, nullptr) != SQLITE_OK)
    return false;
  const bool found = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

}  // namespace

const char* EventRecordStatusName(EventRecordStatus status) {
  switch (status) {
    case EventRecordStatus::Recorded: return "Recorded";
    case EventRecordStatus::NotStarted: return "NotStarted";
    case EventRecordStatus::Dropped: return "Dropped";
  }
  return "Dropped";
}

nlohmann::ordered_json AnalyticsRow::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["time"] = time;
  out["name"] = name;
  out["params"] = params;
  return out;
}

LocalAnalyticsService::LocalAnalyticsService(const std::string& path, std::function<std::int64_t()> now)
    : now_(std::move(now)) {
  const std::string file = path.empty() ? ":memory:" : path;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    engine::Log::Warning("Analytics: cannot open the save database " + file + ": " +
                         (db_ ? sqlite3_errmsg(db_) : "out of memory") + "; reports are dropped");
    warned_ = true;
    // SQLite usually hands back a handle even when opening fails, and it must be closed too. The
    // message above is read first because it belongs to that handle; closing null does nothing.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // The save store writes the same file from its own connection.
  sqlite3_busy_timeout(db_, 2000);
  // A read-only file refuses the table; the first report then warns.
  sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  // Preparing fails when the table is missing, and a null insert_ then makes LogEvent drop its
  // reports. The persistent flag tells SQLite that the statement will be kept for long.
  if (sqlite3_prepare_v3(db_, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK) insert_ = nullptr;
  sqlite3_stmt* last = nullptr;
  // MAX of an empty table is NULL, which COALESCE turns into 0. With rows 1 to 40 present this
  // gives 40, and the rows of this run start at 41.
  if (sqlite3_prepare_v2(db_, "SELECT COALESCE(MAX(id), 0) FROM analytics_events", -1, &last, nullptr) == SQLITE_OK &&
      sqlite3_step(last) == SQLITE_ROW)
    lastIdBeforeRun_ = sqlite3_column_int64(last, 0);
  sqlite3_finalize(last);
}

LocalAnalyticsService::~LocalAnalyticsService() {
  // The statement goes first: sqlite3_close refuses a connection that still has an open one.
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

void LocalAnalyticsService::Start(const std::string& apiKey, const AnalyticsStartSettings& settings) {
  apiKey_ = apiKey;
  started_ = true;
  if (settings.logging && settings.verboseLogging)
    engine::Log::Info("Analytics: local log started; reports stay in the save database");
}

EventRecordStatus LocalAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!started_) return EventRecordStatus::NotStarted;
  if (!insert_) {
    DropWithWarning(db_ ? sqlite3_errmsg(db_) : "no database");
    return EventRecordStatus::Dropped;
  }
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A key given twice keeps its first place and takes the last value: a=1, b=2, a=3 is stored as
  // {"a":"3","b":"2"}.
  for (const auto& [key, value] : params) object[key] = value;
  const std::string text = object.dump();
  sqlite3_bind_int64(insert_, 1, now_ ? now_() : 0);
  // SQLITE_STATIC makes SQLite use these bytes without a copy. Both strings outlive the step, and
  // the bindings are cleared before they go.
  sqlite3_bind_text(insert_, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  sqlite3_bind_text(insert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(insert_);
  // Needed after a failure as well, since a statement that was not reset takes no new bindings.
  // The result is already kept in rc.
  sqlite3_reset(insert_);
  sqlite3_clear_bindings(insert_);
  if (rc != SQLITE_DONE) {
    DropWithWarning(sqlite3_errstr(rc));
    return EventRecordStatus::Dropped;
  }
  return EventRecordStatus::Recorded;
}

void LocalAnalyticsService::DropWithWarning(const std::string& why) {
  // The constructor sets the same flag when opening fails, so the first dropped report does not
  // warn again.
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning("Analytics: the save database takes no reports (" + why + "); they are dropped this run");
}

std::vector<AnalyticsRow> LocalAnalyticsService::RecordedThisRun() const {
  std::vector<AnalyticsRow> rows;
  if (db_) SelectRows(db_, lastIdBeforeRun_, rows);
  return rows;
}

void LocalAnalyticsService::CapAtCurrentSize() {
  if (!db_) return;
  sqlite3_stmt* count = nullptr;
  std::int64_t pages = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK && sqlite3_step(count) == SQLITE_ROW)
    pages = sqlite3_column_int64(count, 0);
  sqlite3_finalize(count);
  // At 12 pages the cap becomes 12: a row that needs a thirteenth fails, while one that fits into
  // free room in the existing pages still goes in. The cap holds for this connection only.
  const std::string cap = "PRAGMA max_page_count = " + std::to_string(pages);
  sqlite3_exec(db_, cap.c_str(), nullptr, nullptr, nullptr);
}

std::optional<std::vector<AnalyticsRow>> LocalAnalyticsService::ReadRows(const std::string& path, std::string& error) {
  if (!std::filesystem::exists(path)) {
    error = "no save database at " + path;
    return std::nullopt;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_busy_timeout(db, 2000);
  std::vector<AnalyticsRow> rows;
  // Generated ids start at 1, so a bound of 0 takes in every stored report.
  if (HasTable(db) && !SelectRows(db, 0, rows)) {
    error = "cannot read the reports of " + path + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace tumo
