#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

class Engine;
class LogCapture;
class Node;

// What a Driver command answers: ok with its fields, or an error text.
struct DriverReply {
  bool ok = true;
  std::string error;
  nlohmann::json fields = nlohmann::json::object();

  static DriverReply Fail(std::string error) { return {false, std::move(error), nlohmann::json::object()}; }
  static DriverReply Ok(nlohmann::json fields = nlohmann::json::object()) { return {true, {}, std::move(fields)}; }
};

// Plays the game from JSON lines: one command a line ({"cmd": "frames", "n": 3}),
// one answer a line, flushed before the next line is read. The engine's
// foundation commands are built in; the game adds its own with AddCommand.
class Driver {
 public:
  using Handler = std::function<DriverReply(const nlohmann::json& args)>;

  // Lines logged before the Driver existed (the game's start) are reported by
  // the first "log" when their capture is handed over.
  explicit Driver(Engine& engine, std::unique_ptr<LogCapture> startLines = nullptr);
  ~Driver();

  // Adds or replaces a command.
  void AddCommand(const std::string& name, Handler handler);
  // The names of the commands it answers, in alphabetical order.
  std::vector<std::string> CommandNames() const;
  // Reads an optional text argument into out (left as it is when absent);
  // false when the argument is there but is not a text.
  static bool OptionalText(const nlohmann::json& args, const char* name, std::string& out);
  // Answers one line (a blank line answers nothing and returns false).
  bool Execute(const std::string& line, nlohmann::json& answer);
  // Reads and answers every line; at the end of input or on quit the
  // application quits as it would on its own. Returns the exit status.
  int Run(std::istream& in, std::ostream& out);
  bool QuitRequested() const { return quit_; }
  // Presses at a point in one frame and releases in the next (two frames run).
  void Tap(Vec2 point);
  // Presses at `from`, moves the held pointer to `to` over `steps` frames and releases there.
  void Drag(Vec2 from, Vec2 to, int steps);
  // Tells tapNode where the touch area of a world object lies (its collider's centre).
  void SetWorldCentre(std::function<Vec2(Node&)> centre);
  // The SDL key code of a key name ("Escape", "Back", "F1", "a", …); 0 for a name it does not know.
  static int KeyCodeByName(const std::string& name);

 private:
  // The engine's own commands, one handler each (registered by the constructor).
  DriverReply OnFrames(const nlohmann::json& args);
  DriverReply OnClock(const nlohmann::json& args);
  DriverReply OnPress(const nlohmann::json& args);
  DriverReply OnRelease(const nlohmann::json& args);
  DriverReply OnTap(const nlohmann::json& args);
  DriverReply OnDrag(const nlohmann::json& args);
  DriverReply OnTapNode(const nlohmann::json& args);
  DriverReply OnLocate(const nlohmann::json& args);
  // Where a tap on the named node lands (tapNode and locate); a failure when it cannot be tapped.
  std::optional<DriverReply> FindTouchPoint(const nlohmann::json& args, const char* command, Vec2& target);
  DriverReply OnScreenshot(const nlohmann::json& args);
  DriverReply OnLog(const nlohmann::json& args);
  DriverReply OnType(const nlohmann::json& args);
  DriverReply OnKey(const nlohmann::json& args);
  DriverReply OnQuit(const nlohmann::json& args);

  Engine& engine_;
  std::map<std::string, Handler> commands_;
  std::unique_ptr<LogCapture> capture_;
  std::function<Vec2(Node&)> worldCentre_;
  bool quit_ = false;
};

}  // namespace engine
