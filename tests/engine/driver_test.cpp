/*
 * Sends JSON command lines to a Driver over a headless engine and checks both the answer of a line
 * and what it did to the engine. A test builds its own Fixture, so its frame count starts at 0 and
 * then shows whether a command ran the game or was refused before a frame passed. Where input
 * matters, small nodes are hung in the screen or world tree and record the clicks or pointer
 * positions that reach them. The order of the commands in a test matters, since frames, clock
 * time, log lines and clicks carry over from one line to the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_node.h"

using namespace engine;
using nlohmann::json;

namespace {

// The driver holds on to the engine it is given, so the engine is declared first: members are
// built in this order and destroyed in reverse.
struct Fixture {
  Engine engine{[] {
    EngineOptions o;
    o.backend = Backend::Headless;
    o.clockStart = 1767254400;  // 2026-01-01T08:00:00
    return o;
  }()};
  Driver driver{engine};

  // For lines that must be answered: a line without an answer, such as a blank one, makes Execute
  // return false and fails the test here. A command that is refused still counts as answered, with
  // ok false.
  json Run(const std::string& line) {
    json answer;
    EXPECT_TRUE(driver.Execute(line, answer)) << line;
    return answer;
  }
};

// A screen node that counts the clicks it receives.
struct ClickTarget : UiNode {
  using UiNode::UiNode;
  int clicks = 0;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

// A world node that writes down, each frame, where the pointer is held.
struct PointerRecorder : Node {
  using Node::Node;
  // One entry for each frame in which the pointer stays down, so the length tells how many frames
  // a hold lasted.
  std::vector<Vec2> held;
  int downs = 0, ups = 0;
  void Update() override {
    const PointerState& p = Engine::Current()->Pointer();
    downs += p.downThisFrame;
    ups += p.upThisFrame;
    // The release frame is left out: a drag of 4 steps fills 5 entries, the press and four moves,
    // although it runs 6 frames.
    if (p.held && !p.upThisFrame) held.push_back(p.position);
  }
};

}  // namespace

TEST(Driver, FoundationCommandsAnswerAsDocumented) {
  Fixture f;
  EXPECT_EQ(f.Run(R"({"cmd":"frames","n":5})"), json({{"ok", true}, {"frame", 5}}));
  // Without n a single frame runs, so the count goes from 5 to 6.
  EXPECT_EQ(f.Run(R"({"cmd":"frames"})")["frame"], 6);
  // The settable clock moves with frame time.
  auto now = f.Run(R"({"cmd":"clock","at":"2026-03-01T12:00:00"})");
  EXPECT_EQ(now["now"], 1772366400);
  // 60 frames of one second each move the clock from 1772366400 to 1772366460.
  f.Run(R"({"cmd":"frames","n":60,"dt":1})");
  EXPECT_EQ(f.Run(R"({"cmd":"clock"})")["now"], 1772366460);

  Log::SetEcho(false);
  Log::Warning("something odd");
  // Echo is a setting of the whole Log, not of this fixture, so it is switched back on for the
  // tests that follow.
  Log::SetEcho(true);
  auto log = f.Run(R"({"cmd":"log"})");
  ASSERT_EQ(log["lines"].size(), 1u);
  EXPECT_EQ(log["lines"][0], json({{"level", "warning"}, {"text", "something odd"}}));
  EXPECT_TRUE(f.Run(R"({"cmd":"log"})")["lines"].empty());  // only what came since

  EXPECT_EQ(f.Run(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_TRUE(f.driver.QuitRequested());
}

TEST(Driver, BadLinesAnswerNotOkAndTheRunGoesOn) {
  Fixture f;
  // The limits behind the large numbers: 2147483648 is one more than a 32-bit int holds, and 1e39
  // is above the largest float, about 3.4e38.
  const char* bad[] = {"not json",
                       "[1,2]",
                       R"({"n":1})",
                       R"({"cmd":"fly"})",
                       R"({"cmd":"frames","n":"many"})",
                       R"({"cmd":"frames","n":-1})",
                       R"({"cmd":"frames","n":1.5})",
                       R"({"cmd":"clock","at":"yesterday"})",
                       R"({"cmd":"clock","at":"2026-02-30T10:00:00"})",
                       R"({"cmd":"tap","x":1})",
                       R"({"cmd":"tapNode"})",
                       R"({"cmd":"screenshot","path":"/tmp/x.png"})",
                       // Numbers beyond what a count or a coordinate can hold are refused, not wrapped.
                       R"({"cmd":"frames","n":1e19})",
                       R"({"cmd":"frames","n":2147483648})",
                       R"({"cmd":"frames","dt":1e39})",
                       R"({"cmd":"drag","x":1,"y":2,"toX":3,"toY":4,"n":1e10})",
                       R"({"cmd":"drag","x":1,"y":2,"toX":1e39,"toY":4})",
                       R"({"cmd":"tap","x":1e39,"y":5})",
                       R"({"cmd":"press","x":5,"y":-1e39})"};
  for (const char* line : bad) {
    auto answer = f.Run(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
  // A refused line runs no frame at all, not even the press of a drag whose target is bad.
  EXPECT_EQ(f.engine.FrameCount(), 0u);
  json answer;
  EXPECT_FALSE(f.driver.Execute("   ", answer));  // blank lines answer nothing

  // Five lines go in and three answers come out: the blank line gives none, and the frames line
  // after quit is not run. An unknown command neither ends the loop nor changes the result 0.
  std::istringstream in("{\"cmd\":\"fly\"}\n\n{\"cmd\":\"frames\",\"n\":2}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\"}\n");
  std::ostringstream out;
  EXPECT_EQ(f.driver.Run(in, out), 0);
  // The text can be compared exactly because nlohmann::json keeps object keys sorted, so error and
  // frame come before ok.
  EXPECT_EQ(out.str(), "{\"error\":\"unknown command fly\",\"ok\":false}\n{\"frame\":2,\"ok\":true}\n{\"ok\":true}\n");
}

TEST(Driver, DragHoldsThePointerWhileItMovesInEvenSteps) {
  Fixture f;
  auto* recorder = f.engine.World().Add<PointerRecorder>("Recorder");
  EXPECT_EQ(f.Run(R"({"cmd":"drag","x":900,"y":960,"toX":100,"toY":960,"n":4})")["ok"], true);
  EXPECT_EQ(f.engine.FrameCount(), 6u);  // the press, four moves, the release
  EXPECT_EQ(recorder->downs, 1);
  EXPECT_EQ(recorder->ups, 1);
  ASSERT_EQ(recorder->held.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // From 900 to 100 in 4 steps is 200 a step: 900, 700, 500, 300, 100. The first entry is the
    // press, before the pointer has moved.
    EXPECT_FLOAT_EQ(recorder->held[i].x, 900 - 200 * i) << i;
    EXPECT_FLOAT_EQ(recorder->held[i].y, 960) << i;
  }
  for (const char* bad : {R"({"cmd":"drag","x":1,"y":2})", R"({"cmd":"drag","x":1,"y":2,"toX":3,"toY":4,"n":0})",
                          R"({"cmd":"drag","x":1,"y":2,"toX":"3","toY":4})"})
    EXPECT_EQ(f.Run(bad)["ok"], false) << bad;
  EXPECT_EQ(f.engine.FrameCount(), 6u);
}

TEST(Driver, TapNodeFindsScreenNodesAndTellsWhyNot) {
  Fixture f;
  auto* panel = f.engine.Screen().Add<UiNode>("Panel");
  // With its pivot at the corner and the full 1080 by 1920 size, the panel makes a child's local
  // position equal to its screen position, so the answer can be compared with 540, 1500.
  panel->pivot = {0, 0};
  panel->size = {1080, 1920};
  auto* button = panel->Add<ClickTarget>("OK");
  button->raycastTarget = true;
  button->SetLocalPosition({540, 1500});
  button->size = {300, 120};
  auto* hidden = panel->Add<ClickTarget>("Hidden");
  hidden->SetActive(false);

  auto answer = f.Run(R"({"cmd":"tapNode","name":"OK"})");
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(answer["x"], 540);
  EXPECT_EQ(answer["y"], 1500);
  EXPECT_EQ(f.engine.FrameCount(), 2u);  // press in one frame, release in the next
  EXPECT_EQ(button->clicks, 1) << "the tap goes through the event system";
  EXPECT_EQ(f.Run(R"({"cmd":"tapNode","name":"Hidden"})")["error"], "not visible");
  EXPECT_EQ(f.Run(R"({"cmd":"tapNode","name":"Nobody"})")["error"], "not found");
  EXPECT_EQ(hidden->clicks, 0);
  EXPECT_EQ(button->clicks, 1);
}

// A pop-up over another, each with a button of the same name (the language
// list's close button over the settings' one): tapNode and locate take the
// one a tap at its centre reaches, the top one, not the covered one.
TEST(Driver, TapNodeTakesTheSameNamedNodeATapReaches) {
  Fixture f;
  auto* below = f.engine.Screen().Add<UiNode>("Settings");
  below->pivot = {0, 0};
  below->size = {1080, 1920};
  auto* covered = below->Add<ClickTarget>("CloseButton");
  covered->raycastTarget = true;
  covered->SetLocalPosition({900, 200});
  covered->size = {120, 120};
  // Added after the settings, so it lies over them; swapping the two would turn the expected
  // result round.
  auto* above = f.engine.Screen().Add<UiNode>("LanguageList");
  above->pivot = {0, 0};
  above->size = {1080, 1920};
  above->raycastTarget = true;  // its shade takes the taps meant for what lies under it
  auto* top = above->Add<ClickTarget>("CloseButton");
  top->raycastTarget = true;
  top->SetLocalPosition({900, 600});
  top->size = {120, 120};

  const json where = f.Run(R"({"cmd":"locate","name":"CloseButton"})");
  EXPECT_EQ(where["x"], 900);
  // Both buttons have x 900, so only y tells them apart: 600 is the upper one, 200 the covered
  // one.
  EXPECT_EQ(where["y"], 600);
  f.Run(R"({"cmd":"tapNode","name":"CloseButton"})");
  EXPECT_EQ(top->clicks, 1);
  EXPECT_EQ(covered->clicks, 0);
  above->SetActive(false);
  EXPECT_EQ(f.Run(R"({"cmd":"locate","name":"CloseButton"})")["y"], 200) << "once the list is gone";
}

// A program that touches the screen itself (a browser's touch events) asks
// where a node is and taps there: locate answers tapNode's point, taps nothing.
TEST(Driver, LocateTellsWhereTapNodeWouldTapWithoutTapping) {
  Fixture f;
  auto* panel = f.engine.Screen().Add<UiNode>("Panel");
  panel->pivot = {0, 0};
  panel->size = {1080, 1920};
  auto* button = panel->Add<ClickTarget>("OK");
  button->raycastTarget = true;
  button->SetLocalPosition({300, 400});
  button->size = {200, 100};
  auto* hidden = panel->Add<ClickTarget>("Hidden");
  hidden->SetActive(false);

  auto answer = f.Run(R"({"cmd":"locate","name":"OK"})");
  EXPECT_EQ(answer["ok"], true);
  EXPECT_EQ(answer["x"], 300);
  EXPECT_EQ(answer["y"], 400);
  EXPECT_EQ(f.engine.FrameCount(), 0u) << "no frame runs";
  EXPECT_EQ(button->clicks, 0);
  EXPECT_EQ(f.Run(R"({"cmd":"locate","name":"Hidden"})")["error"], "not visible");
  EXPECT_EQ(f.Run(R"({"cmd":"locate","name":"Nobody"})")["error"], "not found");
  EXPECT_EQ(f.Run(R"({"cmd":"locate"})")["error"], "locate wants a name");
  // The tap comes last because it runs frames and clicks the button, which would spoil the zero
  // counts checked above.
  auto tapped = f.Run(R"({"cmd":"tapNode","name":"OK"})");
  EXPECT_EQ(tapped["x"], answer["x"]);
  EXPECT_EQ(tapped["y"], answer["y"]);
  EXPECT_EQ(button->clicks, 1);
}
