#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "tumo_build_paths.h"

// Runs the real game binary on a Driver script and collects its answers.
struct TumoRun {
  std::vector<nlohmann::json> answers;
  int status = -1;  // the process's exit status
};

// This test process's own folder for saves, scripts and asset copies. It goes,
// with everything in it, when the process that made it ends: each test runs in
// a process of its own, and asset copies are tens of megabytes each.
class E2eFolder {
 public:
  static const std::filesystem::path& Path() {
    static const E2eFolder folder;
    return folder.path_;
  }

 private:
  E2eFolder()
      : owner_(::getpid()), path_(std::filesystem::temp_directory_path() / ("tumo-e2e-" + std::to_string(owner_))) {
    std::filesystem::create_directories(path_);
  }
  ~E2eFolder() {
    if (::getpid() != owner_) return;  // a forked child leaves its parent's folder alone
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  pid_t owner_;
  std::filesystem::path path_;
};

inline std::string TempPath(const std::string& name) { return (E2eFolder::Path() / name).string(); }

// A save file path of its own for each test, gone before the test starts.
inline std::string FreshSavePath(const std::string& name) {
  const std::string path = TempPath(name + ".db");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  return path;
}

inline TumoRun RunTumo(const std::vector<std::string>& lines, const std::string& options = "") {
  const std::string script = TempPath("script.jsonl");
  {
    std::ofstream out(script);
    for (const auto& line : lines) out << line << '\n';
  }
  const std::string command = std::string(TUMO_BINARY) + " --headless " + options + " --script " + script + " 2>/dev/null";
  TumoRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[1 << 16];
  std::string text;
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

// Frames that see the start through: the splash, Home and the day cycle.
inline constexpr int kStartFrames = 180;

// RunTumo once the game has started (the answer of the frames run for the
// start is left out).
inline TumoRun RunTumoAfterStart(std::vector<std::string> lines, const std::string& options = "") {
  lines.insert(lines.begin(), R"({"cmd":"frames","n":)" + std::to_string(kStartFrames) + "}");
  TumoRun run = RunTumo(lines, options);
  if (!run.answers.empty()) run.answers.erase(run.answers.begin());
  return run;
}

// The commands that make a fresh save one past its tutorial, sent before the
// start: the tutorial ends (a QA aid) and the morning is stored, so the start
// opens on Home in the morning, as a player who finished the tutorial meets it.
inline const std::vector<std::string> kPastTutorial = {R"({"cmd":"tutorial","skip":true})",
                                                       R"({"cmd":"phase","set":"MorningStart"})"};

// RunTumoAfterStart on a save past its tutorial (the answers of kPastTutorial are left out too).
// Without a clock of the test's own, the device's time is a weekday morning, so the
// stored morning is the clock's and the run is the same at any hour of the real day.
inline TumoRun RunTumoPastTutorial(std::vector<std::string> lines, const std::string& options = "") {
  lines.insert(lines.begin(), R"({"cmd":"frames","n":)" + std::to_string(kStartFrames) + "}");
  lines.insert(lines.begin(), kPastTutorial.begin(), kPastTutorial.end());
  const bool ownClock = options.find("--clock") != std::string::npos;
  TumoRun run = RunTumo(lines, ownClock ? options : options + " --clock 2026-03-02T08:00:00");
  const std::size_t skipped = std::min(run.answers.size(), kPastTutorial.size() + 1);
  run.answers.erase(run.answers.begin(), run.answers.begin() + static_cast<std::ptrdiff_t>(skipped));
  return run;
}

// A copy of the build's asset folder in which the named tables are the test's
// own (from tests/e2e/data), converted by the content tool, so a test does not
// depend on the game's shipped content.
inline std::string AssetsWithTables(const std::string& name, const std::vector<std::string>& tables) {
  namespace fs = std::filesystem;
  const fs::path dir = TempPath(name);
  fs::remove_all(dir);
  fs::copy(TUMO_TEST_ASSETS, dir, fs::copy_options::recursive);
  const fs::path data = fs::path(TUMO_SOURCE_DIR) / "tests/e2e/data";
  for (const std::string& table : tables)
    fs::copy_file(data / table, dir / "tables" / table, fs::copy_options::overwrite_existing);
  const fs::path tool = fs::path(TUMO_BINARY).parent_path() / "tumo-content";
  const std::string command = tool.string() + " build " + dir.string() + " " + dir.string() + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return dir.string();
}

// The real game binary played one command at a time: each answer is read
// before the next command is written, so a test can decide its next move
// from what the game has just answered. Headless, or in a window on the X
// display named by `display` (without sound); `env` ("NAME=value" words)
// goes into the game's environment.
class TumoSession {
 public:
  explicit TumoSession(const std::string& options, const std::string& display = "", const std::string& env = "") {
    ::signal(SIGPIPE, SIG_IGN);  // a game that died answers "no answer", it does not kill the test
    int toGame[2], fromGame[2];
    if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toGame[0], 0);
      ::dup2(fromGame[1], 1);
      for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
      const std::string launch = display.empty() ? std::string(TUMO_BINARY) + " --headless "
                                                 : "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy " + TUMO_BINARY + " ";
      const std::string command = "exec env " + env + " " + launch + options + " --script - 2>/dev/null";
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toGame[0]);
    ::close(fromGame[1]);
    in_ = ::fdopen(toGame[1], "w");
    out_ = ::fdopen(fromGame[0], "r");
  }
  ~TumoSession() { Close(); }
  TumoSession(const TumoSession&) = delete;
  TumoSession& operator=(const TumoSession&) = delete;

  // Sends one command and returns its answer ({"ok": false, "error": "no answer"} once the game is gone).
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

  // Kills the game as a phone kills an app: SIGKILL, no quit handling.
  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    dead_ = true;
    Close();
  }
  // Sends a command, lets the game work on it for `micros`, then kills it with SIGKILL.
  void KillDuring(const nlohmann::json& command, int micros) {
    Send(command);
    ::usleep(static_cast<useconds_t>(micros));
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    dead_ = true;
  }
  // The game stopped answering (killed, or gone on its own).
  bool Dead() const { return dead_; }

  // Ends the input (the game quits as an application quits) and returns the
  // exit status, -1 when it did not exit by itself (WaitStatus has the rest).
  int Close() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    in_ = out_ = nullptr;
    if (pid_ > 0) {
      ::waitpid(pid_, &waitStatus_, 0);
      pid_ = -1;
    }
    return WIFEXITED(waitStatus_) ? WEXITSTATUS(waitStatus_) : -1;
  }
  // The raw wait status once closed (see WIFSIGNALED and the rest).
  int WaitStatus() const { return waitStatus_; }

  // Writes a command without waiting for its answer; false once the game is gone.
  bool Send(const nlohmann::json& command) {
    if (!in_ || !out_ || dead_) return false;
    const std::string line = command.dump() + "\n";
    if (std::fputs(line.c_str(), in_) < 0 || std::fflush(in_) != 0) {
      dead_ = true;
      return false;
    }
    return true;
  }

 private:
  static nlohmann::json Gone() { return {{"ok", false}, {"error", "no answer"}}; }

  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int waitStatus_ = -1;
  bool dead_ = false;
};

// Sends kPastTutorial to a game just started on a fresh save, before its start frames.
inline void SkipTutorial(TumoSession& game) {
  for (const std::string& line : kPastTutorial) game(nlohmann::json::parse(line));
}

// What a played dialogue showed: every sentence once it stood whole (the
// pop-up answers), and the answers offered, in the order they came.
struct PlayedDialogue {
  std::vector<nlohmann::json> sentences;
  std::vector<nlohmann::json> choices;
  bool ended = false;  // the pop-ups closed and no event runs any more
};

// Plays the open dialogue and the message pop-ups that follow it to their
// end: a tap shows a sentence whole, the next moves on, and answer `choice`
// (1 to 4) is taken whenever answers are shown.
inline PlayedDialogue PlayToEnd(TumoSession& game, int choice = 1) {
  using nlohmann::json;
  PlayedDialogue played;
  for (int step = 0; step < 200; ++step) {
    const json popup = game({{"cmd", "popup"}});
    if (popup["ok"] != true) return played;  // the game is gone
    if (popup["open"] != true) {
      game({{"cmd", "frames"}, {"n", 2}});
      if (game({{"cmd", "popup"}})["open"] == false && game({{"cmd", "events"}})["inEvent"] == false) {
        played.ended = true;
        return played;
      }
      continue;
    }
    if (popup["revealed"] == true && !popup["choices"].empty()) {
      played.choices.push_back(popup["choices"]);
      played.sentences.push_back(popup);
      game({{"cmd", "tapNode"}, {"name", "C" + std::to_string(choice) + "Obj"}});
      game({{"cmd", "frames"}, {"n", 1}});
      continue;
    }
    if (popup["revealed"] == true) played.sentences.push_back(popup);
    game({{"cmd", "tap"}, {"x", 540}, {"y", 120}});  // above every scene object
  }
  return played;
}
