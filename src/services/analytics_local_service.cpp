/*
 * Stores reports as rows of analytics_events and reads them back as AnalyticsRow values. Both
 * constructors end in OpenTable, which makes the table, prepares the insert that is reused for
 * each report, and notes the highest id so that RecordedThisRun can leave out older rows. Once
 * Start has been called, LogEvent turns the parameters into JSON and hands them to Insert; a
 * failure goes to DropWithWarning. ReadRows needs no service and works on a read-only connection
 * of its own.
 */
#include "services/analytics_local_service.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/save/sqlite_database.h"

namespace tumo {

namespace {

// AUTOINCREMENT does not hand out the id of a deleted row again, so ids follow the order of
// writing and "id > ?1" is a reliable cut between runs.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO analytics_events(time, name, params) VALUES(?1, ?2, ?3)";
constexpr const char* kSelectSince =
    "SELECT id, time, name, params FROM analytics_events WHERE id > ?1 ORDER BY id";

// The rows of the open database with an id above `after`; false when the table cannot be read.
bool SelectRows(const engine::SqliteDatabase& db, std::int64_t after, std::vector<AnalyticsRow>& rows) {
  engine::SqliteStatement select = db.Prepare(kSelectSince);
  select.Bind(1, after);
  while (select.Next()) {
    AnalyticsRow& row = rows.emplace_back();
    row.id = select.Int64(0);
    row.time = select.Int64(1);
    row.name = select.Text(2);
    row.params = nlohmann::ordered_json::parse(select.Text(3), nullptr, false);
    // Text that does not parse gives a discarded value instead of an exception, and valid JSON
    // such as 5 or [] is no object either. Both become {}, so the row is kept and its params are
    // still an object.
    if (!row.params.is_object()) row.params = nlohmann::ordered_json::object();
  }
  // The loop ends on an error as well as after the last row; only Failed() tells them apart. Rows
  // read before an error stay in the list.
  return !select.Failed();
}

// A one-number pragma's answer, or 0.
std::int64_t PragmaNumber(const engine::SqliteDatabase& db, const std::string& pragma) {
  engine::SqliteStatement query = db.Prepare(pragma.c_str());
  return query.Next() ? query.Int64(0) : 0;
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

LocalAnalyticsService::LocalAnalyticsService(engine::SqliteDatabase* db, std::function<std::int64_t()> now)
    : db_(db), now_(std::move(now)) {
  OpenTable();
}

LocalAnalyticsService::LocalAnalyticsService(const std::string& path, std::function<std::int64_t()> now)
    : now_(std::move(now)) {
  const std::string file = path.empty() ? ":memory:" : path;
  std::string error;
  own_ = engine::SqliteDatabase::Open(file, engine::SqliteDatabase::Access::ReadWrite, error);
  db_ = own_.get();
  if (!db_) {
    engine::Log::Warning("Analytics: cannot open the save database " + file + ": " + error + "; reports are dropped");
    // The reason is already logged, so DropWithWarning stays silent for the rest of the run.
    warned_ = true;
  }
  OpenTable();
}

// Defined here, where SqliteDatabase is a complete type, as the unique_ptr needs. Members are
// destroyed in reverse order of declaration, so insert_ goes before the connection in own_.
LocalAnalyticsService::~LocalAnalyticsService() = default;

void LocalAnalyticsService::OpenTable() {
  if (!db_) return;
  // A read-only file refuses the table; the first report then warns.
  db_->Exec(kCreateTable);
  // Prepared after the table is made, because SQLite looks up the table while preparing. If there
  // is no table, the statement is not Ready() and LogEvent drops the report.
  insert_ = db_->Prepare(kInsert, true);
  // MAX over an empty table is NULL, which COALESCE turns into 0, so a first row with id 1 counts
  // as this run's.
  lastIdBeforeRun_ = PragmaNumber(*db_, "SELECT COALESCE(MAX(id), 0) FROM analytics_events");
}

void LocalAnalyticsService::Start(const std::string& apiKey, const AnalyticsStartSettings& settings) {
  apiKey_ = apiKey;
  started_ = true;
  if (settings.logging && settings.verboseLogging)
    engine::Log::Info("Analytics: local log started; reports stay in the save database");
}

EventRecordStatus LocalAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!started_) return EventRecordStatus::NotStarted;
  // Also catches a missing database, for which OpenTable returned before preparing anything;
  // Insert can therefore use db_ unchecked.
  if (!insert_.Ready()) {
    DropWithWarning(db_ ? db_->ErrorMessage() : "no database");
    return EventRecordStatus::Dropped;
  }
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives
  // {"a":"3","b":"2"}.
  for (const auto& [key, value] : params) object[key] = value;
  std::string why;
  if (!Insert(name, object.dump(), why)) {
    DropWithWarning(why);
    return EventRecordStatus::Dropped;
  }
  return EventRecordStatus::Recorded;
}

bool LocalAnalyticsService::Insert(const std::string& name, const std::string& params, std::string& why) {
  // The cap holds for the log's rows only: the save's own tables share the connection.
  const std::int64_t limit = pageCap_ > 0 ? PragmaNumber(*db_, "PRAGMA max_page_count") : 0;
  // SQLite does not set this limit below the present page count. If the other tables have grown
  // the file since the cap was taken, the limit is the present size.
  if (pageCap_ > 0) db_->Exec("PRAGMA max_page_count = " + std::to_string(pageCap_));
  insert_.Bind(1, now_ ? now_() : 0);
  insert_.Bind(2, name);
  insert_.Bind(3, params);
  const bool written = insert_.Run();
  if (!written) why = db_->ErrorMessage();
  // Put back after a failed insert too, or the save's own tables would stay capped.
  if (pageCap_ > 0) db_->Exec("PRAGMA max_page_count = " + std::to_string(limit));
  return written;
}

void LocalAnalyticsService::DropWithWarning(const std::string& why) {
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning("Analytics: the save database takes no reports (" + why + "); they are dropped this run");
}

std::vector<AnalyticsRow> LocalAnalyticsService::RecordedThisRun() const {
  std::vector<AnalyticsRow> rows;
  // A failed read is not reported here; the caller gets the rows read up to then.
  if (db_) SelectRows(*db_, lastIdBeforeRun_, rows);
  return rows;
}

void LocalAnalyticsService::CapAtCurrentSize() {
  // Counted in pages, not bytes. Later calls of Insert apply it; nothing changes in the file now.
  if (db_) pageCap_ = PragmaNumber(*db_, "PRAGMA page_count");
}

std::optional<std::vector<AnalyticsRow>> LocalAnalyticsService::ReadRows(const std::string& path, std::string& error) {
  // Takes a plain file path: a "file:" URI, which the constructor accepts, is not resolved by
  // exists().
  if (!std::filesystem::exists(path)) {
    error = "no save database at " + path;
    return std::nullopt;
  }
  std::string why;
  const auto db = engine::SqliteDatabase::Open(path, engine::SqliteDatabase::Access::ReadOnly, why);
  if (!db) {
    error = "cannot open " + path + ": " + why;
    return std::nullopt;
  }
  std::vector<AnalyticsRow> rows;
  // AUTOINCREMENT ids start at 1, so "above 0" selects all the service's rows.
  if (db->HasTable("analytics_events") == true && !SelectRows(*db, 0, rows)) {
    error = "cannot read the reports of " + path + ": " + db->ErrorMessage();
    return std::nullopt;
  }
  return rows;
}

}  // namespace tumo
