#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared statement of a SqliteDatabase: finalized when it goes, its
// values always bound as parameters (never spliced into the SQL). A
// statement that failed to prepare is not Ready() and every step of it fails.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, const char* sql, bool keep);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Ready() const { return stmt_ != nullptr; }
  // Parameters count from 1; the text is copied.
  void Bind(int index, std::string_view text) const;
  void Bind(int index, std::int64_t value) const;
  // One step: SQLITE_ROW, SQLITE_DONE or the error code.
  int Step() const;
  // A step that should finish the statement: true when it did.
  bool Run() const;
  // The next row of a query: false at the end or on an error (then Failed()).
  bool Next();
  // The last step ended in an error rather than a row or the end.
  bool Failed() const { return failed_; }
  // Columns of the current row, counting from 0.
  std::string Text(int column) const;
  std::int64_t Int64(int column) const;
  // Ready for the next use: the bindings cleared.
  void Reset() const;

  // Resets a statement when the scope ends, whatever path it leaves by.
  class Scope {
   public:
    explicit Scope(SqliteStatement& statement) : statement_(statement) {}
    ~Scope() { statement_.Reset(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SqliteStatement& statement_;
  };

 private:
  sqlite3_stmt* stmt_ = nullptr;
  mutable bool failed_ = false;
};

}  // namespace engine
