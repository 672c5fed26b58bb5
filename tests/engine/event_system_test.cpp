#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/scene/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

using namespace engine;
using uitest::Place;
using uitest::UiRecorder;
using uitest::WorldRecorder;

namespace {

// A world object with a 2 x 2 unit box at a world position.
WorldRecorder* WorldBox(Node& world, std::vector<std::string>& log, const std::string& name, Vec2 at,
                        const char* layer = "Default", int order = 0) {
  auto* r = world.Add<WorldRecorder>(name, log);
  r->SetLocalPosition(at);
  r->SetSortingLayer(layer);
  r->orderInLayer = order;
  auto* c = r->Add<Collider>();
  c->useSpriteSize = false;
  c->size = {2, 2};
  return r;
}

// A touch area that stands beside the pictures it answers for (as a
// character's does), sorted as one of them.
class TouchArea : public Node, public WorldPointerHandler {
 public:
  TouchArea(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
  void OnPointerDown(const PointerEvent&) override { log_.push_back("down:" + Name()); }
  void OnPointerUp(const PointerEvent&) override { log_.push_back("up:" + Name()); }
  void OnPointerClick(const PointerEvent&) override { log_.push_back("click:" + Name()); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace

// One scene, many presses: who receives the press at each point.
TEST(EventSystem, PressGoesToTheFrontMostActiveTarget) {
  Engine e(uitest::Options());
  std::vector<std::string> log;
  Node& world = e.World();
  // World (0,0) is screen (540, 960); a unit is 100 reference pixels.
  WorldBox(world, log, "back", {0, 0}, "Default", 0);           // x 440..640
  WorldBox(world, log, "front", {0.5f, 0}, "Default", 5);       // x 490..690
  WorldBox(world, log, "foreground", {-3, 0}, "Foreground", -10);  // x 140..340
  WorldBox(world, log, "order100", {-3.5f, 0}, "Default", 100);    // x 90..290
  WorldBox(world, log, "visible", {3, 0}, "Default", 0);           // x 740..940
  WorldBox(world, log, "hidden", {3, 0}, "Default", 50)->SetActive(false);
  WorldBox(world, log, "first", {0, 5}, "Default", 0);             // y 360..560
  WorldBox(world, log, "second", {0, 5}, "Default", 0);
  auto* character = world.Add<TouchArea>("character", log);      // x 140..340, y 360..560
  character->SetLocalPosition({-3, 5});
  auto* body = character->Add<SpriteRenderer>("body");
  body->SetSortingLayer("Character");
  auto* area = character->Add<Collider>();
  area->useSpriteSize = false;
  area->size = {2, 2};
  area->sortedAs = body;
  WorldBox(world, log, "prop", {-3, 5}, "Default", 20);  // later in the tree, higher order, lower layer

  // The later canvas in the tree stacks below the earlier one with the higher sortOrder.
  auto* modal = e.Screen().Add<Canvas>("modal canvas");
  modal->sortOrder = 10;
  auto* canvas = e.Screen().Add<Canvas>("canvas");
  Place(canvas->Add<UiRecorder>("overlay", log), 600, 900, 100, 100);
  Place(canvas->Add<Image>("decor"), 440, 1000, 50, 60)->raycastTarget = false;
  Place(canvas->Add<UiRecorder>("inactive", log), 740, 860, 200, 200)->SetActive(false);
  Place(canvas->Add<UiRecorder>("under", log), 100, 100, 200, 100);
  Place(canvas->Add<UiRecorder>("over", log), 200, 100, 200, 100);
  Place(canvas->Add<UiRecorder>("below modal", log), 800, 100, 200, 100);
  Place(modal->Add<UiRecorder>("modal", log), 800, 100, 200, 100);
  auto* card = Place(canvas->Add<UiRecorder>("card", log), 100, 1500, 200, 200);
  Place(card->Add<Image>("icon"), 50, 50, 100, 100);  // a plain touch target inside the card
  auto* hiddenPanel = Place(canvas->Add<Image>("hidden panel"), 0, 1200, 1080, 200);
  hiddenPanel->SetActive(false);

  struct Case {
    Vec2 at;
    std::string receiver;  // empty: nobody
    bool overUi;
  };
  const std::vector<Case> cases{
      {{650, 950}, "overlay", true},      // UI before the world object under it
      {{680, 1040}, "front", false},      // higher order in the same layer
      {{460, 1030}, "back", false},       // a non-touch-target image lets the press through
      {{250, 960}, "foreground", false},  // higher layer beats higher order
      {{120, 960}, "order100", false},
      {{840, 960}, "visible", false},     // inactive image and inactive collider are never hit
      {{540, 460}, "second", false},      // same layer and order: later in the tree
      {{240, 460}, "character", false},   // sorted as the body it stands beside
      {{150, 150}, "under", true},
      {{250, 150}, "over", true},         // later sibling is on top
      {{900, 150}, "modal", true},        // higher sortOrder canvas on top
      {{200, 1600}, "card", true},        // the nearest ancestor that handles the pointer
      {{540, 1300}, "", false},           // an inactive panel blocks nothing
      {{540, 1800}, "", false},
  };
  for (const Case& c : cases) {
    log.clear();
    uitest::Tap(e, c.at, c.at);
    EXPECT_EQ(e.Events().PointerOverUi(), c.overUi) << c.at.x << "," << c.at.y;
    if (c.receiver.empty()) {
      EXPECT_TRUE(log.empty()) << c.at.x << "," << c.at.y << " got " << (log.empty() ? "" : log[0]);
    } else {
      const std::vector<std::string> expected{"down:" + c.receiver, "up:" + c.receiver, "click:" + c.receiver};
      EXPECT_EQ(log, expected) << c.at.x << "," << c.at.y;
    }
  }
  // The queries the Driver uses agree with the dispatch.
  EXPECT_EQ(e.Events().RaycastUi({200, 1600})->Name(), "icon");
  EXPECT_EQ(e.Events().RaycastUi({460, 1030}), nullptr);
  ASSERT_NE(e.Events().RaycastWorld({680, 1040}), nullptr);
  EXPECT_EQ(e.Events().RaycastWorld({680, 1040})->Parent()->Name(), "front");
}

TEST(EventSystem, ButtonClicksOnlyOnReleaseOverItself) {
  struct Case {
    const char* what;
    Vec2 down, up;
    std::vector<Vec2> moves;
    bool interactable;
    bool hideBeforeRelease;
    int clicks;
  };
  const Vec2 on{300, 300}, off{800, 800};
  const std::vector<Case> cases{
      {"press and release on it", on, on, {}, true, false, 1},
      {"press on it, release elsewhere", on, off, {}, true, false, 0},
      {"press elsewhere, release on it", off, on, {}, true, false, 0},
      {"slide off and back before the release", on, on, {off, {310, 310}}, true, false, 1},
      {"not interactable", on, on, {}, false, false, 0},
      {"hidden while held", on, on, {}, true, true, 0},
  };
  for (const Case& c : cases) {
    Engine e(uitest::Options());
    auto* canvas = e.Screen().Add<Canvas>();
    auto* button = Place(canvas->Add<Button>("button"), 200, 200, 200, 200);
    button->interactable = c.interactable;
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    e.GetInput().Move(c.down);
    e.Step(1.f / 60);
    e.GetInput().Press(c.down);
    e.Step(1.f / 60);
    EXPECT_EQ(button->Pressed(), c.interactable && c.down == on) << c.what;
    for (Vec2 m : c.moves) {
      e.GetInput().Move(m);
      e.Step(1.f / 60);
    }
    if (c.hideBeforeRelease) button->SetActive(false);
    e.GetInput().Release(c.up);
    e.Step(1.f / 60);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_FALSE(button->Pressed()) << c.what;
  }
}

TEST(EventSystem, PressAndReleaseBetweenTwoFramesStillClicks) {
  Engine e(uitest::Options());
  auto* button = Place(e.Screen().Add<Canvas>()->Add<Button>(), 0, 0, 100, 100);
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });
  e.GetInput().Press({50, 50});
  e.GetInput().Release({50, 50});
  e.Step(1.f / 60);
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, DragScrollsWithinBoundsAndTakesOverFromButtons) {
  Engine e(uitest::Options());
  auto* view = Place(e.Screen().Add<Canvas>()->Add<ScrollView>(), 100, 400, 600, 400);  // y 400..800
  UiNode* content = view->Content();
  content->size = {600, 1000};  // 600 more than the view
  auto* button = Place(content->Add<Button>("row"), 0, 100, 600, 100);  // y 500..600 unscrolled
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });

  struct Case {
    const char* what;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    float scrollAfter;
    int clicksAfter;
  };
  const std::vector<Case> cases{
      {"a tap on the row clicks it", {{300, 550}, {300, 550}}, 0, 1},
      {"dragging down at the top stays at the top", {{300, 700}, {300, 760}, {300, 790}}, 0, 1},
      {"a drag begun on the row scrolls and does not click", {{300, 550}, {300, 530}, {300, 450}}, 100, 1},
      {"a long drag stops at the end", {{300, 790}, {300, 400}, {300, 0}}, 600, 1},
      // Scrolled to the end, the row sits above the view: a press there hits nothing in the view.
      {"the row scrolled out of the view is not hit", {{300, 390}, {300, 390}}, 600, 1},
  };
  for (const Case& c : cases) {
    e.GetInput().Move(c.path.front());
    e.Step(1.f / 60);
    e.GetInput().Press(c.path.front());
    e.Step(1.f / 60);
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
      e.GetInput().Move(c.path[i]);
      e.Step(1.f / 60);
    }
    e.GetInput().Release(c.path.back());
    e.Step(1.f / 60);
    EXPECT_FLOAT_EQ(view->ScrollPosition(), c.scrollAfter) << c.what;
    EXPECT_EQ(clicks, c.clicksAfter) << c.what;
  }
  EXPECT_FLOAT_EQ(button->ScreenRect().y, 500 - 600);
  // A shorter content clamps the scroll back on the next frame.
  content->size.y = 500;
  e.Step(1.f / 60);
  EXPECT_FLOAT_EQ(view->ScrollPosition(), 100);
}

TEST(Toggle, ClickFlipsAndShowsTheCheckmark) {
  Engine e(uitest::Options());
  auto* toggle = Place(e.Screen().Add<Canvas>()->Add<Toggle>(), 0, 0, 100, 100);
  std::vector<bool> changes;
  toggle->onValueChanged.Connect([&](bool on) { changes.push_back(on); });
  e.Step(1.f / 60);
  ASSERT_TRUE(toggle->checkmark);
  EXPECT_FALSE(toggle->checkmark->ActiveSelf());

  uitest::Tap(e, {50, 50}, {50, 50});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(toggle->checkmark->ActiveSelf());
  uitest::Tap(e, {50, 50}, {50, 50});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(toggle->checkmark->ActiveSelf());
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->checkmark->ActiveSelf());
  toggle->SetIsOn(true);  // no change, no signal
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}
