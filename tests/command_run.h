#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs a command line through the shell and keeps its exit status and its
// standard output and error together.
struct CommandRun {
  int status = -1;
  std::string output;
};

inline CommandRun RunCommand(const std::string& commandLine) {
  CommandRun run;
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}
