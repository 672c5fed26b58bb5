#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/run_tumo.h"
#include "engine/core/device_clock.h"

using StoreRecords = std::map<std::string, std::string>;

// What the save file holds, read as another program would.
struct SaveFileContent {
  bool opened = false;
  std::string integrity;  // the answer of PRAGMA integrity_check ("ok" when whole)
  StoreRecords records;
};

inline SaveFileContent ReadSaveFile(const std::string& path) {
  SaveFileContent content;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return content;
  }
  content.opened = true;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      if (!content.integrity.empty()) content.integrity += "; ";
      content.integrity += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
  }
  sqlite3_finalize(stmt);
  stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      content.records[key ? key : ""] = value ? value : "";
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return content;
}

// The store's writes as the game's trial journal tells them (TUMO_TRIAL_JOURNAL):
// the records after the last write that committed, and the changes of a
// write that had begun but was not reported committed when the game died.
struct JournalReplay {
  StoreRecords committed;
  std::optional<StoreRecords> withPending;  // committed plus the unfinished write
  int writes = 0;                           // writes that committed
  bool wholeSaveCut = false;                // the unfinished write was a batch of several records
};

inline void ApplyChanges(StoreRecords& records, const nlohmann::json& changes) {
  for (const nlohmann::json& change : changes) {
    const std::string kind = change[0];
    if (kind == "put") records[change[1].get<std::string>()] = change[2].get<std::string>();
    else if (kind == "remove") records.erase(change[1].get<std::string>());
    else if (kind == "clear") records.clear();
  }
}

inline JournalReplay ReplayJournal(const std::string& path) {
  JournalReplay replay;
  std::ifstream in(path);
  std::string line;
  nlohmann::json pending;
  std::int64_t pendingId = -1;
  while (std::getline(in, line)) {
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.contains("begin")) {
      pending = entry["changes"];  // a begun write that never reported is one that rolled back
      pendingId = entry["begin"];
    } else if (entry.contains("done") && entry["done"] == pendingId) {
      ApplyChanges(replay.committed, pending);
      ++replay.writes;
      pendingId = -1;
    }
  }
  if (pendingId >= 0) {
    replay.withPending = replay.committed;
    ApplyChanges(*replay.withPending, pending);
    replay.wholeSaveCut = pending.size() > 1;
  }
  return replay;
}
