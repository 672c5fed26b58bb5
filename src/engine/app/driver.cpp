/*
 * Drives the engine from a stream of text. Run reads one JSON object per line, Execute looks up
 * its command in a table of handlers, and the handler's reply goes back as one JSON line. The
 * handlers check their arguments with the helpers at the top, then act on the engine's input,
 * clock, signals or renderer. Of the built-in commands, frames, tap, tapNode and drag step the
 * engine; press, release, type and key return without running a frame, so a script has to follow
 * them with frames.
 */
#include "engine/app/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <SDL.h>

#include "engine/app/engine.h"
#include "engine/core/int32_range.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads an optional number argument; false when present but not a number.
bool NumberArg(const json& args, const char* name, double& out) {
  // An absent argument counts as success and leaves `out` untouched, so the caller sets its
  // default there beforehand. A JSON null is present and fails.
  if (!args.contains(name)) return true;
  if (!args[name].is_number()) return false;
  out = args[name].get<double>();
  return true;
}

// Reads an optional count: a whole number from `least` up to the 32-bit
// range (a count beyond it could never be run, and has no int to become).
bool CountArg(const json& args, const char* name, int least, int& out) {
  // The default already in `out` goes through the same tests as a given value. 3.0 is accepted as
  // 3, 2.5 fails the floor test, and 1e10 fails FitsInt32 before the cast to int, which would be
  // undefined for it.
  double n = out;
  if (!NumberArg(args, name, n) || n < least || n != std::floor(n) || !FitsInt32(n)) return false;
  out = static_cast<int>(n);
  return true;
}

// A coordinate: a number within the range of a float.
bool CoordinateArg(const json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // The negated comparison turns away a NaN too. 1e39 is a valid double but lies beyond the
  // largest float (about 3.4e38), so it must stop here, before the cast.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// Both coordinates are required, unlike the optional arguments above. When y fails, `out` may
// already hold the new x, so a caller must not use it after false.
bool PointArg(const json& args, const char* xName, const char* yName, Vec2& out) {
  return args.contains(xName) && args.contains(yName) && CoordinateArg(args[xName], out.x) &&
         CoordinateArg(args[yName], out.y);
}

bool PointArg(const json& args, Vec2& out) { return PointArg(args, "x", "y", out); }

// Reads the optional "rect" [x, y, w, h] of whole reference pixels; false
// when present but not four whole numbers.
bool AreaArg(const json& args, FrameArea& out) {
  // Without a rect the caller's default area stands. Only the form is checked here; whether the
  // area lies in the frame is tested by OnScreenshot.
  const auto it = args.find("rect");
  if (it == args.end()) return true;
  if (!it->is_array() || it->size() != 4) return false;
  int values[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!(*it)[i].is_number_integer()) return false;
    // Clamped just beyond the frame, so a huge number stays outside it.
    const std::int64_t v = (*it)[i].get<std::int64_t>();
    // Clamping comes before the narrowing to int: 4294967396 would otherwise wrap to 100 and pass
    // for a real coordinate. The height bounds x and w as well, being the longer side of the
    // frame.
    values[i] = static_cast<int>(std::clamp<std::int64_t>(v, -1, FrameArea::kFrameHeight + 1));
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

// The active nodes of that name under `root`, in tree order; `anyInactive`
// tells whether an inactive one has the name too.
std::vector<Node*> ActiveNodes(Node& root, const std::string& name, bool& anyInactive) {
  // `root` itself can match. The walk also enters inactive nodes, so that names below them still
  // set `anyInactive`; the flag is never cleared here and must start out false.
  std::vector<Node*> found;
  std::vector<Node*> stack{&root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    if (node->Name() == name) {
      if (node->ActiveInHierarchy()) found.push_back(node);
      else anyInactive = true;
    }
    // Children are pushed last to first because the stack pops in reverse: with children A and B,
    // A and its whole subtree are visited before B.
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

// Climbs from the hit node to the root, so a hit on a button's label counts as a hit on the
// button. A null hit, where nothing was struck, gives false.
bool IsWithin(const Node* hit, const Node& node) {
  for (; hit; hit = hit->Parent())
    if (hit == &node) return true;
  return false;
}

// The screen node of that name that a tap at its centre reaches (a pop-up's
// button over a covered one of the same name), else the first active one.
Node* FindScreenNode(Node& screen, const std::string& name, bool& anyInactive) {
  const std::vector<Node*> found = ActiveNodes(screen, name, anyInactive);
  // With two active "OK" buttons, the ray at the covered one's centre strikes the pop-up above it,
  // so the loop goes on to the pop-up's own. If no ray reaches its node, the fallback below still
  // returns the first, and the tap lands on whatever covers it.
  for (Node* node : found)
    if (auto* ui = dynamic_cast<UiNode*>(node); ui && IsWithin(EventSystem::RaycastUi(screen, ui->ScreenRect().Center()), *ui))
      return node;
  return found.empty() ? nullptr : found.front();
}

// The first active world node of that name.
Node* FindWorldNode(Node& world, const std::string& name, bool& anyInactive) {
  const std::vector<Node*> found = ActiveNodes(world, name, anyInactive);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

// A capture handed in is kept, with the lines it already holds; otherwise a new one begins here.
// The engine is held by reference and must outlive the driver.
Driver::Driver(Engine& engine, std::unique_ptr<LogCapture> startLines)
    : engine_(engine), capture_(startLines ? std::move(startLines) : std::make_unique<LogCapture>()) {
  // Everything logged from now on is reported by the next "log".
  // The engine's own commands, each a handler of its own.
  struct BuiltIn {
    const char* name;
    DriverReply (Driver::*handler)(const json& args);
  };
  static constexpr BuiltIn kBuiltIns[] = {
      {"frames", &Driver::OnFrames},
      {"clock", &Driver::OnClock},
      {"press", &Driver::OnPress},
      {"release", &Driver::OnRelease},
      {"tap", &Driver::OnTap},
      {"drag", &Driver::OnDrag},
      {"tapNode", &Driver::OnTapNode},
      {"locate", &Driver::OnLocate},
      {"screenshot", &Driver::OnScreenshot},
      {"log", &Driver::OnLog},
      {"type", &Driver::OnType},
      {"key", &Driver::OnKey},
      {"quit", &Driver::OnQuit},
  };
  // The member pointer is copied into the lambda, since `command` ends with the loop. `this` is
  // captured too, so the driver must stay at its address while the table is in use.
  for (const BuiltIn& command : kBuiltIns)
    AddCommand(command.name, [this, handler = command.handler](const json& args) { return (this->*handler)(args); });
}

DriverReply Driver::OnFrames(const json& args) {
  int n = 1;
  double dt = 1.0 / 60;
  if (!CountArg(args, "n", 0, n) || !NumberArg(args, "dt", dt) || !(dt >= 0 && dt <= std::numeric_limits<float>::max()))
    return DriverReply::Fail("frames wants a whole n from 0 to 2147483647 and dt >= 0");
  // Quitting is checked before each step, so fewer than n frames may run; the frame count in the
  // answer shows how far it came. With n = 0 nothing runs and the command just reads the count.
  for (int i = 0; i < n && !engine_.QuitRequested(); ++i) engine_.Step(static_cast<float>(dt));
  return DriverReply::Ok({{"frame", engine_.FrameCount()}});
}

DriverReply Driver::OnClock(const json& args) {
  // Reading the time works with either clock. Only `at` needs the settable one, which is null when
  // the engine runs on real time.
  SettableClock* clock = engine_.TestClock();
  if (args.contains("at")) {
    if (!clock) return DriverReply::Fail("the clock is the real one");
    if (!args["at"].is_string() || !clock->SetFromText(args["at"].get<std::string>()))
      return DriverReply::Fail("at wants a local time YYYY-MM-DDTHH:MM:SS");
  }
  return DriverReply::Ok({{"now", engine_.Clock().UnixSeconds()}});
}

DriverReply Driver::OnPress(const json& args) {
  Vec2 p;
  if (!PointArg(args, p)) return DriverReply::Fail("press wants numbers x and y");
  engine_.GetInput().Press(p);
  return DriverReply::Ok();
}

DriverReply Driver::OnRelease(const json& args) {
  Vec2 p;
  if (!PointArg(args, p)) return DriverReply::Fail("release wants numbers x and y");
  engine_.GetInput().Release(p);
  return DriverReply::Ok();
}

DriverReply Driver::OnTap(const json& args) {
  Vec2 p;
  if (!PointArg(args, p)) return DriverReply::Fail("tap wants numbers x and y");
  Tap(p);
  return DriverReply::Ok();
}

DriverReply Driver::OnDrag(const json& args) {
  Vec2 from, to;
  // The default makes a drag of 12 frames: one after the press, one for each of the 10 moves and
  // one after the release.
  int n = 10;
  if (!PointArg(args, from) || !PointArg(args, "toX", "toY", to) || !CountArg(args, "n", 1, n))
    return DriverReply::Fail("drag wants numbers x, y, toX, toY and a whole n from 1 to 2147483647");
  Drag(from, to, n);
  return DriverReply::Ok();
}

// Returns nothing on success, with `target` set, and the failure to send back otherwise. The
// screen is searched first: an active screen node of that name settles the result, even when it
// turns out not visible, and the world is not tried.
std::optional<DriverReply> Driver::FindTouchPoint(const json& args, const char* command, Vec2& target) {
  if (!args.contains("name") || !args["name"].is_string()) return DriverReply::Fail(std::string(command) + " wants a name");
  const std::string name = args["name"].get<std::string>();
  bool inactiveOnScreen = false, inactiveInWorld = false;
  if (Node* node = FindScreenNode(engine_.Screen(), name, inactiveOnScreen)) {
    auto* ui = dynamic_cast<UiNode*>(node);
    if (!ui) return DriverReply::Fail("not visible");
    const Rect r = ui->ScreenRect();
    // A rectangle fails when it is empty or wholly outside the frame; one that is partly inside
    // passes. World nodes are judged below by their target point alone.
    if (r.w <= 0 || r.h <= 0 || r.x + r.w < 0 || r.y + r.h < 0 || r.x > Camera::kReferenceWidth ||
        r.y > Camera::kReferenceHeight)
      return DriverReply::Fail("not visible");
    target = r.Center();
  } else if (Node* node = FindWorldNode(engine_.World(), name, inactiveInWorld)) {
    Vec2 centre = node->WorldPosition();
    // The hook, when set, replaces the node's position, for nodes whose visible middle is not at
    // their origin.
    if (worldCentre_) centre = worldCentre_(*node);
    target = engine_.MainCamera().WorldToScreen(centre);
    if (target.x < 0 || target.y < 0 || target.x > Camera::kReferenceWidth || target.y > Camera::kReferenceHeight)
      return DriverReply::Fail("not visible");
  } else {
    // Both searches have run by now, so an inactive node of that name in either tree tells "not
    // visible" apart from "not found".
    return DriverReply::Fail(inactiveOnScreen || inactiveInWorld ? "not visible" : "not found");
  }
  return std::nullopt;
}

DriverReply Driver::OnTapNode(const json& args) {
  Vec2 target;
  if (auto failed = FindTouchPoint(args, "tapNode", target)) return *failed;
  Tap(target);
  // The point was worked out before the tap ran its frames, so this is where the touch landed,
  // even if the node has moved since.
  return DriverReply::Ok({{"x", target.x}, {"y", target.y}});
}

DriverReply Driver::OnLocate(const json& args) {
  Vec2 target;
  if (auto failed = FindTouchPoint(args, "locate", target)) return *failed;
  return DriverReply::Ok({{"x", target.x}, {"y", target.y}});
}

DriverReply Driver::OnScreenshot(const json& args) {
  if (!args.contains("path") || !args["path"].is_string()) return DriverReply::Fail("screenshot wants a path");
  FrameArea area;
  if (!AreaArg(args, area)) return DriverReply::Fail("rect wants four whole numbers [x, y, w, h]");
  if (!area.InsideFrame()) return DriverReply::Fail("rect must be a non-empty area inside the 1080 x 1920 frame");
  int w = 0, h = 0;
  // Checked after the arguments, so a malformed command is reported as such even in a run that
  // renders nothing.
  if (!engine_.GetRenderer()) return DriverReply::Fail("nothing renders: run with --offscreen or a window");
  if (!engine_.Screenshot(args["path"].get<std::string>(), w, h, area))
    return DriverReply::Fail("the image could not be written");
  return DriverReply::Ok({{"width", w}, {"height", h}});
}

DriverReply Driver::OnLog(const json&) {
  json lines = json::array();
  for (const LogLine& line : capture_->Take()) lines.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
  return DriverReply::Ok({{"lines", lines}});
}

DriverReply Driver::OnType(const json& args) {
  const auto text = args.find("text");
  if (text == args.end() || !text->is_string()) return DriverReply::Fail("type wants text: a string");
  // The window's text input raises the same signal: a focused field takes it, otherwise nothing does.
  engine_.OnTextInput.Raise(text->get<std::string>());
  return DriverReply::Ok();
}

DriverReply Driver::OnKey(const json& args) {
  const auto name = args.find("name");
  if (name == args.end() || !name->is_string()) return DriverReply::Fail("key wants name: a key name");
  const int code = KeyCodeByName(name->get<std::string>());
  if (code == 0) return DriverReply::Fail("unknown key " + name->get<std::string>());
  // Down and up are raised back to back with no frame between them, so this command cannot hold a
  // key across frames.
  engine_.OnKeyDown.Raise(code);
  engine_.OnKeyUp.Raise(code);
  return DriverReply::Ok();
}

// Names are matched with their case: "Escape" is known, "escape" is not. Single letters are the
// exception, as "A" and "a" both give 97. 0 means unknown, which OnKey turns into a failure.
int Driver::KeyCodeByName(const std::string& name) {
  // Our own table: SDL's name lookup needs its keyboard started, which a headless run never does.
  struct Named {
    const char* name;
    int code;
  };
  static constexpr Named kKeys[] = {
      {"Escape", SDLK_ESCAPE},  {"Back", SDLK_AC_BACK}, {"Backspace", SDLK_BACKSPACE}, {"Return", SDLK_RETURN},
      {"Enter", SDLK_RETURN},   {"Tab", SDLK_TAB},      {"Space", SDLK_SPACE},         {"Delete", SDLK_DELETE},
      {"Left", SDLK_LEFT},      {"Right", SDLK_RIGHT},  {"Up", SDLK_UP},               {"Down", SDLK_DOWN},
      {"Home", SDLK_HOME},      {"End", SDLK_END},      {"Menu", SDLK_MENU},           {"F1", SDLK_F1},
      {"F2", SDLK_F2},          {"F3", SDLK_F3},        {"F4", SDLK_F4},               {"F5", SDLK_F5},
      {"F6", SDLK_F6},          {"F7", SDLK_F7},        {"F8", SDLK_F8},               {"F9", SDLK_F9},
      {"F10", SDLK_F10},        {"F11", SDLK_F11},      {"F12", SDLK_F12},
  };
  for (const Named& key : kKeys)
    if (name == key.name) return key.code;
  // A letter or a digit is its own lower-case character, as SDL codes them.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= '0' && c <= '9') return c;
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  }
  return 0;
}

DriverReply Driver::OnQuit(const json&) {
  // Only ends the loop in Run, so this command still gets its answer before the engine is told to
  // quit.
  quit_ = true;
  return DriverReply::Ok();
}

Driver::~Driver() = default;

// Follows the same contract as NumberArg: absent is fine and keeps the default, present but not a
// string fails.
bool Driver::OptionalText(const json& args, const char* name, std::string& out) {
  const auto it = args.find(name);
  if (it == args.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// A name already in the table gets the new handler, so a command added later can replace a
// built-in one.
void Driver::AddCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

std::vector<std::string> Driver::CommandNames() const {
  std::vector<std::string> names;
  for (const auto& [name, handler] : commands_) names.push_back(name);
  return names;
}

// Setting an empty function goes back to the node's own world position.
void Driver::SetWorldCentre(std::function<Vec2(Node&)> centre) { worldCentre_ = std::move(centre); }

// The step between press and release gives the engine a frame with the pointer down. The second
// lets it handle the release before the command is answered.
void Driver::Tap(Vec2 p) {
  engine_.GetInput().Press(p);
  engine_.Step(1.f / 60);
  engine_.GetInput().Release(p);
  engine_.Step(1.f / 60);
}

void Driver::Drag(Vec2 from, Vec2 to, int steps) {
  engine_.GetInput().Press(from);
  engine_.Step(1.f / 60);
  for (int i = 1; i <= steps; ++i) {
    // t runs from 1/steps to 1, so the moves start past `from` and the last one reaches `to`: x
    // from 100 to 200 in 10 steps gives 110, 120 and so on up to 200.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine_.GetInput().Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    engine_.Step(1.f / 60);
  }
  engine_.GetInput().Release(to);
  engine_.Step(1.f / 60);
}

// False means a blank line, which gets no answer. In every other case `answer` is filled, errors
// included, and the result is true.
bool Driver::Execute(const std::string& line, json& answer) {
  if (line.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches together with arrays and bare values.
  json command = json::parse(line, nullptr, false);
  if (command.is_discarded() || !command.is_object()) {
    answer = {{"ok", false}, {"error", "each line must be one JSON object"}};
    return true;
  }
  // "cmd" wins when both keys are present; if it is not a text, "command" is not tried instead.
  const json* name = command.contains("cmd") ? &command["cmd"] : command.contains("command") ? &command["command"] : nullptr;
  if (!name || !name->is_string()) {
    answer = {{"ok", false}, {"error", "the object needs a \"cmd\" text"}};
    return true;
  }
  auto it = commands_.find(name->get<std::string>());
  if (it == commands_.end()) {
    answer = {{"ok", false}, {"error", "unknown command " + name->get<std::string>()}};
    return true;
  }
  // The handler receives the whole object, so arguments sit beside "cmd" rather than in an object
  // of their own.
  DriverReply reply = it->second(command);
  // A reply without an object of fields starts from an empty one. "ok" and "error" are written
  // afterwards, so a handler's field called "ok" cannot mask the outcome.
  answer = reply.fields.is_object() ? reply.fields : json::object();
  answer["ok"] = reply.ok;
  if (!reply.ok) answer["error"] = reply.error;
  return true;
}

int Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // quit_ is tested before getline, so after a quit no further line is waited for.
  while (!quit_ && std::getline(in, line)) {
    json answer;
    if (!Execute(line, answer)) continue;
    // Dumped without indentation, so an answer stays on one line and line breaks inside texts are
    // escaped. Invalid UTF-8, as a logged text might contain, is replaced; the default handler
    // would throw.
    out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // Flushed per answer, since a caller that waits for it before sending its next command would
    // otherwise stall.
    out.flush();
  }
  // The end of input or quit: the application quits as it would on its own.
  engine_.Quit();
  return 0;
}

}  // namespace engine
