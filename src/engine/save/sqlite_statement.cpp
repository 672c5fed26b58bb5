/*
 * Wraps one prepared SQLite statement: prepared in the constructor, finalized in the destructor,
 * and passed on by moving. The usual round is to bind, step through Run or Next, and reset before
 * binding again; Run resets by itself, while a reader using Next does so when done with the row.
 */
#include "engine/save/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql, bool keep) {
  const unsigned flags = keep ? SQLITE_PREPARE_PERSISTENT : 0;
  if (!db || sqlite3_prepare_v3(db, sql, -1, flags, &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// The source is left with a null statement, so its destructor finalizes nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), failed_(other.failed_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    failed_ = other.failed_;
  }
  return *this;
}

void SqliteStatement::Bind(int index, std::string_view text) const {
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, std::int64_t value) const { sqlite3_bind_int64(stmt_, index, value); }

int SqliteStatement::Step() const {
  // An unprepared statement reports misuse, so callers see it as an ordinary failed step.
  const int rc = stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
  failed_ = rc != SQLITE_ROW && rc != SQLITE_DONE;
  return rc;
}

bool SqliteStatement::Run() const {
  const bool done = Step() == SQLITE_DONE;
  // Reset leaves failed_ alone, so Failed() still tells how this run ended.
  Reset();
  return done;
}

bool SqliteStatement::Next() { return Step() == SQLITE_ROW; }

std::string SqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The byte count keeps text with embedded zeros whole; a NULL column becomes an empty string.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::int64_t SqliteStatement::Int64(int column) const { return sqlite3_column_int64(stmt_, column); }

void SqliteStatement::Reset() const {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

}  // namespace engine
