#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "command_run.h"
#include "e2e/run_tumo.h"
#include "fake_notification_service.h"
#include "session_bus.h"
#include "x_display.h"

using nlohmann::json;

namespace {

// A window manager (openbox) on the test's X display, so a window can be
// minimised and brought back as on a desktop. Gone with the object.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display) : display_(display) { Start(); }
  ~WindowManager() { Stop(); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Waits until it manages the display: only then may a window open, as a
  // window mapped while it starts is never shown. On a loaded machine openbox
  // now and then never comes up (or ends at once); it is started again, up to
  // three times, five seconds each.
  bool Ready() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0) {
        Stop();
        Start();
      }
      for (int i = 0; i < 100; ++i) {
        if (RunCommand("DISPLAY=" + display_ + " xdotool get_num_desktops").status == 0) return true;
        ::usleep(50000);
      }
    }
    return false;
  }

 private:
  void Start() {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setenv("DISPLAY", display_.c_str(), 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
      }
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::string display_;
  pid_t pid_ = -1;
};

const std::string kOptions = "--seed 1 --clock 2026-01-05T10:00:00 --locale en-GB --save ";

void WaitForHome(TumoSession& game) {
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  json ui = game({{"cmd", "ui"}});
  for (int i = 0; i < 60 && (ui["lockSceneControl"] != 0 || ui["loading"] != false); ++i) {
    game({{"cmd", "frames"}, {"n", 10}});
    ui = game({{"cmd", "ui"}});
  }
  ASSERT_EQ(ui["lockSceneControl"], 0) << ui;
}

CommandRun Xdotool(const std::string& display, const std::string& args) {
  return RunCommand("DISPLAY=" + display + " timeout 20 xdotool " + args);
}

// Whether the game's window is on the screen (mapped), as the X server tells it.
bool WindowOnScreen(const std::string& display) {
  return Xdotool(display, "search --onlyvisible --name '^Tumo Town$'").status == 0;
}

// A waiting task of `seconds` shown at Home's oven (a nap, a school run, ...).
json StartWait(TumoSession& game, const std::string& name, int seconds) {
  return game({{"cmd", "effect"},
               {"text", "wait[" + name + "][" + std::to_string(seconds) + "][s[Home]:so[oven]][changeResource[money][1]][0]"}});
}

}  // namespace

// The windowed game on a desktop of the test's own (an X server, a window
// manager and a session bus whose notification service is the test): a wait
// that ends while the window shows posts nothing; minimised, the next one
// posts a Notify call in the player's language, and a tap on it brings the
// window back.
TEST(NotificationE2E, AWaitThatEndsWhileTheWindowIsMinimisedIsToldOnTheBus) {
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  WindowManager windows(display.Name());
  ASSERT_TRUE(windows.Ready()) << "openbox did not start (scripts/setup installs it)";
  SessionBus bus;
  ASSERT_TRUE(bus.Ok()) << bus.Error();
  FakeNotificationService service(bus.Address());
  ASSERT_TRUE(service.Ok()) << service.Error();
  TumoSession game(kOptions + FreshSavePath("notification_window"), display.Name(),
                   "'DBUS_SESSION_BUS_ADDRESS=" + bus.Address() + "'");
  SkipTutorial(game);
  WaitForHome(game);
  const CommandRun found = Xdotool(display.Name(), "search --sync --name '^Tumo Town$'");
  ASSERT_EQ(found.status, 0) << "the game's window did not show: " << found.output;
  const std::string window = found.output.substr(0, found.output.find('\n'));

  // Seen: the wait ends, and nothing is posted.
  ASSERT_EQ(StartWait(game, "nap", 3)["ok"], true);
  game({{"cmd", "frames"}, {"n", 5}, {"dt", 1}});
  for (int i = 0; i < 10; ++i) service.Pump(10);
  EXPECT_TRUE(service.Calls().empty()) << service.Calls()[0].body;

  // Minimised (asked again until the window manager has taken the window).
  ASSERT_EQ(StartWait(game, "schoolClass", 5)["ok"], true);
  for (int i = 0; i < 50 && WindowOnScreen(display.Name()); ++i) {
    Xdotool(display.Name(), "windowminimize " + window);
    game({{"cmd", "frames"}, {"n", 2}});
  }
  ASSERT_FALSE(WindowOnScreen(display.Name())) << "the window could not be minimised";
  game({{"cmd", "frames"}, {"n", 10}, {"dt", 1}});
  ASSERT_TRUE(service.PumpUntil([&] { return !service.Calls().empty(); },
                                [&] { game({{"cmd", "frames"}, {"n", 1}}); }))
      << "no Notify call on the bus";
  const FakeNotificationService::Call call = service.Calls()[0];
  EXPECT_EQ(call.appName, "Tumo Town");
  EXPECT_EQ(call.summary, "Tumo Town");
  EXPECT_EQ(call.body, "Tumo is back from school!");
  EXPECT_EQ(service.Calls().size(), 1u);

  // The tap on it: the window is back on the screen.
  service.Invoke(call.id);
  bool back = false;
  for (int i = 0; i < 50 && !back; ++i) {
    game({{"cmd", "frames"}, {"n", 2}});
    back = WindowOnScreen(display.Name());
  }
  EXPECT_TRUE(back) << "the tap did not bring the window back";
  EXPECT_EQ(game.Close(), 0);
}

// The notification switch is flipped by a tap in the settings, shown in the
// Driver's answer and kept over a restart on the same save.
TEST(NotificationE2E, TheSwitchIsKeptOverARestart) {
  const std::string save = FreshSavePath("notification_switch");
  const auto openSettings = [](TumoSession& game) {
    game({{"cmd", "tapNode"}, {"name", "SettingButtonObj"}});
    game({{"cmd", "frames"}, {"n", 1}});
    return game({{"cmd", "hud"}})["settings"];
  };
  {
    TumoSession game(kOptions + save);
    SkipTutorial(game);
    WaitForHome(game);
    ASSERT_EQ(openSettings(game)["notifications"], true) << "on at first";
    ASSERT_EQ(game({{"cmd", "tapNode"}, {"name", "NotificationToggle"}})["ok"], true);
    game({{"cmd", "frames"}, {"n", 1}});
    const json settings = game({{"cmd", "hud"}})["settings"];
    EXPECT_EQ(settings["notifications"], false) << settings;
    EXPECT_EQ(settings["texts"]["NotificationToggleLabel"], "Notifications");
    EXPECT_EQ(settings["music"], true) << "the other switches are left as they were";
  }
  TumoSession game(kOptions + save);
  WaitForHome(game);
  EXPECT_EQ(openSettings(game)["notifications"], false);
}
