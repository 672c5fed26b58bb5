#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "command_run.h"
#include "e2e/run_tumo.h"
#include "x_display.h"

using nlohmann::json;

namespace {

struct WindowSize {
  int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// The pointer of the X server, moved and clicked as a player's mouse.
class XPointer {
 public:
  explicit XPointer(std::string display) : display_(std::move(display)) {}

  // The game's window, once it is mapped: its id is the first line of the output.
  CommandRun FindWindow() { return Xdotool("search --sync --name '^Tumo Town$'"); }
  CommandRun Resize(const std::string& window, WindowSize size) {
    return Xdotool("windowsize " + window + " " + std::to_string(size.width) + " " + std::to_string(size.height));
  }
  CommandRun Geometry(const std::string& window) { return Xdotool("getwindowgeometry --shell " + window); }
  CommandRun Click(const std::string& window, int x, int y) {
    return Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

 private:
  CommandRun Xdotool(const std::string& args) {
    return RunCommand("DISPLAY=" + display_ + " timeout 20 xdotool " + args);
  }
  std::string display_;
};

bool LogHas(const json& log, const std::string& text) {
  for (const json& line : log["lines"])
    if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

class WindowClick : public testing::TestWithParam<WindowSize> {};

}  // namespace

// The windowed game played with the X server's pointer while the Driver
// watches: a click at the window position of a Home object runs that
// object's event, at every window size (the wide one has bars at its sides).
TEST_P(WindowClick, ReachesTheObjectUnderThePointer) {
  const WindowSize size = GetParam();
  XDisplay display;
  ASSERT_TRUE(display.Ok()) << display.Error();
  const std::string name = "window_click_" + std::to_string(size.width) + "x" + std::to_string(size.height);
  TumoSession game("--seed 1 --clock 2026-01-05T10:00:00 --save " + FreshSavePath(name), display.Name());
  for (const std::string& line : kPastTutorial) game(json::parse(line));
  ASSERT_EQ(game({{"cmd", "frames"}, {"n", kStartFrames}})["ok"], true);
  json ui = game({{"cmd", "ui"}});
  for (int i = 0; i < 60 && (ui["lockSceneControl"] != 0 || ui["loading"] != false); ++i) {
    game({{"cmd", "frames"}, {"n", 10}});
    ui = game({{"cmd", "ui"}});
  }
  ASSERT_EQ(ui["lockSceneControl"], 0) << ui;

  XPointer pointer(display.Name());
  const CommandRun found = pointer.FindWindow();
  ASSERT_EQ(found.status, 0) << "the game's window did not show (xdotool is installed by scripts/setup): "
                             << found.output;
  const std::string window = found.output.substr(0, found.output.find('\n'));
  ASSERT_EQ(pointer.Resize(window, size).status, 0);
  game({{"cmd", "frames"}, {"n", 3}});
  const CommandRun geometry = pointer.Geometry(window);
  ASSERT_NE(geometry.output.find("WIDTH=" + std::to_string(size.width) + "\n"), std::string::npos) << geometry.output;
  ASSERT_NE(geometry.output.find("HEIGHT=" + std::to_string(size.height) + "\n"), std::string::npos) << geometry.output;

  // Where the objects are, in reference pixels: tapNode answers the point it
  // taps (an event of the morning that this starts is played to its end).
  struct Target {
    const char* object;
    const char* event;
    json at;
  };
  Target targets[] = {{"mailbox", "Home_Mailbox_Letter", {}}, {"tv", "Home_TV", {}}};
  for (Target& t : targets) {
    t.at = game({{"cmd", "tapNode"}, {"name", t.object}});
    ASSERT_EQ(t.at["ok"], true) << t.object << ": " << t.at;
    game({{"cmd", "frames"}, {"n", 2}});
    if (game({{"cmd", "popup"}})["open"] == true) PlayToEnd(game);
  }
  game({{"cmd", "frames"}, {"n", 2}});
  ASSERT_EQ(game({{"cmd", "events"}})["inEvent"], false);
  for (const Target& t : targets) ASSERT_EQ(game({{"cmd", "register"}, {"id", t.event}})["ok"], true) << t.event;
  game({{"cmd", "frames"}, {"n", 2}});
  game({{"cmd", "log"}});  // what came before the clicks

  const float scale = std::min(size.width / 1080.f, size.height / 1920.f);
  const float left = (size.width - 1080 * scale) / 2, top = (size.height - 1920 * scale) / 2;
  for (const Target& t : targets) {
    SCOPED_TRACE(t.object);
    const int x = static_cast<int>(std::lround(left + t.at["x"].get<float>() * scale));
    const int y = static_cast<int>(std::lround(top + t.at["y"].get<float>() * scale));
    ASSERT_EQ(pointer.Click(window, x, y).status, 0);
    json popup = game({{"cmd", "popup"}});
    for (int i = 0; i < 30 && popup["open"] != true; ++i) {
      game({{"cmd", "frames"}, {"n", 2}});
      popup = game({{"cmd", "popup"}});
    }
    const json log = game({{"cmd", "log"}});
    EXPECT_TRUE(LogHas(log, std::string("Running Event(") + t.event + ")"))
        << "a click at " << x << "," << y << " of the window: " << log;
    ASSERT_EQ(popup["open"], true) << popup;
    EXPECT_TRUE(PlayToEnd(game).ended);
  }
  EXPECT_EQ(game.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowClick,
                         testing::Values(WindowSize{450, 800}, WindowSize{900, 1600}, WindowSize{1000, 800}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
