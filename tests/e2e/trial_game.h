#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/device_clock.h"

// The game binary played one command at a time, like TumoSession, with an
// environment of its own and a way to kill it in the middle of a command:
// the reliability trials use it.
class TrialGame {
 public:
  // `env`: "NAME=value" words put before the binary.
  TrialGame(const std::string& options, const std::string& env = "") {
    ::signal(SIGPIPE, SIG_IGN);
    int toGame[2], fromGame[2];
    if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toGame[0], 0);
      ::dup2(fromGame[1], 1);
      for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
      const std::string command = "exec env " + env + " " + TUMO_BINARY + " --headless " + options + " --script - 2>/dev/null";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toGame[0]);
    ::close(fromGame[1]);
    in_ = ::fdopen(toGame[1], "w");
    out_ = ::fdopen(fromGame[0], "r");
  }
  ~TrialGame() { Close(); }
  TrialGame(const TrialGame&) = delete;
  TrialGame& operator=(const TrialGame&) = delete;

  // Sends a command and returns its answer; {"ok": false, "error": "no answer"} once the game is gone.
  nlohmann::json operator()(const nlohmann::json& command) {
    if (!Send(command)) return Gone();
    std::string answer;
    char buffer[1 << 12];
    while (std::fgets(buffer, sizeof buffer, out_)) {
      answer += buffer;
      if (answer.back() == '\n') break;
    }
    if (answer.empty()) {
      dead_ = true;
      return Gone();
    }
    return nlohmann::json::parse(answer, nullptr, false);
  }

  // Sends a command, lets the game work on it for `micros`, then kills it with SIGKILL.
  void KillDuring(const nlohmann::json& command, int micros) {
    Send(command);
    ::usleep(static_cast<useconds_t>(micros));
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    dead_ = true;
  }

  bool Dead() const { return dead_; }

  // Ends the input and returns the raw wait status (see WIFSIGNALED and the rest).
  int Close() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = out_ = nullptr;
    if (pid_ > 0) {
      ::waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
    return status_;
  }

 private:
  static nlohmann::json Gone() { return {{"ok", false}, {"error", "no answer"}}; }
  bool Send(const nlohmann::json& command) {
    if (!in_ || dead_) return false;
    const std::string line = command.dump() + "\n";
    if (std::fputs(line.c_str(), in_) < 0 || std::fflush(in_) != 0) {
      dead_ = true;
      return false;
    }
    return true;
  }

  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int status_ = -1;
  bool dead_ = false;
};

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
