#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// A virtual X server (Xvfb) of the test's own, on a display number Xvfb
// picks, so tests that open real windows run side by side. Gone with the
// object.
class XDisplay {
 public:
  XDisplay() {
    int ready[2];
    if (::pipe(ready) != 0) {
      error_ = "no pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1920x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes its display number once it accepts clients.
    FILE* in = ::fdopen(ready[0], "r");
    int number = -1;
    if (in && std::fscanf(in, "%d", &number) == 1) name_ = ":" + std::to_string(number);
    if (in) std::fclose(in);
    if (name_.empty()) error_ = "Xvfb did not start (scripts/setup installs it)";
  }
  ~XDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Ok() const { return !name_.empty(); }
  const std::string& Error() const { return error_; }
  // The DISPLAY value, ":N".
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
};
