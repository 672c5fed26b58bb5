/*
 * Exports a save as a checksummed text file and brings such a file back as a save. Stage decodes
 * the file, builds a database from it under a partial name, reads that back and renames it to the
 * staged path; ApplyStaged backs up the present save and renames the staged one over it. The
 * staged file is all that links the two steps, so they can run in different runs of the game, or
 * back to back through Import. ApplyStaged must run before the save is opened.
 */
#include "persistence/save_transfer.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "persistence/save_export_format.h"
#include "persistence/save_snapshot.h"

namespace tumo {

namespace {

namespace fs = std::filesystem;
using Result = SaveTransfer::Result;

Result Refused(std::string why) { return {false, std::move(why)}; }

// Takes SQLite's side files along with the database, so a journal left by an earlier try cannot be
// taken for part of a new file of the same name. Files that are not there are passed over, so it
// may be called on a path that holds nothing.
void RemoveDatabase(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

// Leaves the database at `path` as one self-contained file: the WAL journal
// is folded in and given up, which only works while no other connection has
// the file open (another copy of the game running on it).
bool CloseJournal(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  bool done = false;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      done = mode && std::string(mode) == "delete";
    }
    // The statement has to be finalized before sqlite3_close, which refuses to close a connection
    // with statements left. Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
  }
  if (!done) error = path + " is in use (is Tumo Town running on it?)";
  // Runs on the failed path too, because sqlite3_open_v2 usually hands out a handle even when
  // opening fails.
  sqlite3_close(db);
  return done;
}

std::optional<std::string> ReadWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// Writes the snapshot as a complete save at `path`, read back and compared
// before it is left there.
bool WriteChecked(const SaveSnapshot& snapshot, const std::string& path, std::string& error) {
  // WriteNew refuses a path that exists, so what an interrupted earlier try left is cleared first.
  RemoveDatabase(path);
  if (!snapshot.WriteNew(path, error)) return false;
  const std::optional<SaveSnapshot> written = SaveSnapshot::Read(path, error);
  if (!written) return false;
  if (*written != snapshot) {
    error = "the save written at " + path + " does not read back as the file";
    return false;
  }
  // Stage renames only the main file, so content still in a "-wal" file beside it would be left
  // behind.
  return CloseJournal(path, error);
}

}  // namespace

Result SaveTransfer::Export(const std::string& savePath, const std::string& file) {
  std::string error;
  const std::optional<SaveSnapshot> snapshot = SaveSnapshot::Read(savePath, error);
  if (!snapshot) return Refused("cannot export: " + error);
  const std::string partial = file + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << SaveExportFormat::Encode(*snapshot);
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the stream
    // before it is tested and the partial file is renamed.
    out.close();
    if (!out) return Refused("cannot export: cannot write " + partial);
  }
  std::error_code ec;
  fs::rename(partial, file, ec);
  if (ec) return Refused("cannot export: cannot write " + file + ": " + ec.message());
  return {true, "exported the save to " + file};
}

Result SaveTransfer::Stage(const std::string& file, const std::string& savePath) {
  const std::optional<std::string> text = ReadWhole(file);
  if (!text) return Refused("cannot import " + file + ": it cannot be read");
  std::string error;
  const std::optional<SaveSnapshot> snapshot = SaveExportFormat::Decode(*text, error);
  if (!snapshot) return Refused("cannot import " + file + ": " + error);
  // Written under a name of its own first: ApplyStaged only ever meets a whole file.
  const std::string partial = StagedPath(savePath) + "-partial";
  if (!WriteChecked(*snapshot, partial, error)) {
    RemoveDatabase(partial);
    return Refused("cannot import " + file + ": " + error);
  }
  std::error_code ec;
  // Replaces a staged file already there, so of two imports staged before a start, the later one
  // counts.
  fs::rename(partial, StagedPath(savePath), ec);
  if (ec) return Refused("cannot import " + file + ": " + ec.message());
  return {true, "staged " + file + " as the save at " + savePath};
}

Result SaveTransfer::ApplyStaged(const std::string& savePath) {
  const std::string staged = StagedPath(savePath);
  std::error_code ec;
  if (!fs::is_regular_file(staged, ec)) return {true, ""};
  std::string error;
  if (fs::exists(savePath, ec)) {
    // The journal is folded in before the copy; otherwise commits still held in "-wal" would be
    // missing from the backup. One backup is kept, overwritten by each import, and a refusal up to
    // here leaves the staged file and the save in their places.
    if (!CloseJournal(savePath, error)) return Refused("cannot import: " + error);
    fs::copy_file(savePath, BackupPath(savePath), fs::copy_options::overwrite_existing, ec);
    if (ec) return Refused("cannot import: cannot keep a backup of " + savePath + ": " + ec.message());
  }
  // The journal files of the save, were any left, belong to the old content.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(savePath + suffix, ec);
  fs::rename(staged, savePath, ec);
  if (ec) return Refused("cannot import: cannot replace " + savePath + ": " + ec.message());
  return {true, "imported the save; the previous one is kept as " + BackupPath(savePath)};
}

Result SaveTransfer::Import(const std::string& file, const std::string& savePath) {
  const Result staged = Stage(file, savePath);
  if (!staged.ok) return staged;
  Result applied = ApplyStaged(savePath);
  // A staged file left behind would be put in place by a later ApplyStaged, although this import
  // was reported as refused.
  if (!applied.ok) RemoveDatabase(StagedPath(savePath));
  return applied;
}

}  // namespace tumo
