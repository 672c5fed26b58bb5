#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// A session bus of the test's own (dbus-daemon, as dbus-run-session starts
// one), so tests that talk over D-Bus run side by side and never reach the
// desktop's bus. Gone with the object.
class SessionBus {
 public:
  SessionBus() {
    int ready[2];
    if (::pipe(ready) != 0) {
      error_ = "no pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // Its complaints (it may not raise its file limit in a container) stay off the test's output.
      if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
      const std::string print = "--print-address=" + std::to_string(ready[1]);
      ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", print.c_str(),
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // The daemon writes its address once it accepts connections.
    FILE* in = ::fdopen(ready[0], "r");
    char line[512] = {};
    if (in && std::fgets(line, sizeof line, in)) address_ = line;
    if (in) std::fclose(in);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    if (address_.empty()) error_ = "dbus-daemon did not start (scripts/setup installs it)";
  }
  ~SessionBus() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  bool Ok() const { return !address_.empty(); }
  const std::string& Error() const { return error_; }
  // The DBUS_SESSION_BUS_ADDRESS value.
  const std::string& Address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
  std::string error_;
};
