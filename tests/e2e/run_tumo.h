#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the real game binary on a Driver script and collects its answers.
struct TumoRun {
  std::vector<nlohmann::json> answers;
  int status = -1;  // the process's exit status
};

inline std::string TempPath(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("tumo-e2e-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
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
