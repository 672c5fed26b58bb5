/*
 * Checks the on-screen debug readout: when it is visible, where it is drawn and what its lines
 * say. Its lines draw on the event manager's current events and the game system's phase, first
 * opening time and day, so the tests change those and compare the text. The lines are rewritten
 * when the readout is shown and on frames while it stays visible, but not while it is hidden. F1
 * switches between the two states.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/game_fixture.h"
#include "debug/debug_readout.h"
#include "engine/ui/canvas.h"
#include "events/event_manager.h"

namespace {

using tumo::DebugReadout;

class DebugReadoutTest : public GameFixture {
 protected:
  // A fatal assertion cannot be used in a function that returns a value, so this only records the
  // failure and may return null; callers check the pointer before using it.
  DebugReadout* Readout() {
    DebugReadout* readout = DebugReadout::ins();
    EXPECT_NE(readout, nullptr);
    return readout;
  }
  // Raises the engine's key event directly, without going through the SDL event queue.
  void PressF1() { game->Engine().OnKeyDown.Raise(SDLK_F1); }
};

}  // namespace

TEST_F(DebugReadoutTest, HiddenThroughTheStartAndDrawnAboveEveryLayer) {
  game->Start();
  // Letting many frames pass also catches a readout that would show itself late in the start.
  Frames(180);
  DebugReadout* readout = Readout();
  ASSERT_NE(readout, nullptr);
  EXPECT_FALSE(readout->Shown());
  EXPECT_FALSE(readout->ActiveInHierarchy());
  std::vector<engine::Node*> order;
  engine::Canvas::InDrawOrder(game->Engine().Screen(), order);
  ASSERT_FALSE(order.empty());
  // The last node in draw order is painted on top. The readout keeps that place even while hidden.
  EXPECT_EQ(order.back(), readout);
  // It takes no taps: nothing under it is a touch target.
  std::vector<engine::Node*> stack{readout};
  // Walks the readout and its descendants with an explicit stack. A node that is not a UiNode has
  // no touch flag to check, but its children are still visited.
  while (!stack.empty()) {
    engine::Node* node = stack.back();
    stack.pop_back();
    if (auto* ui = dynamic_cast<engine::UiNode*>(node)) {
      EXPECT_FALSE(ui->raycastTarget) << node->Name();
    }
    for (const auto& child : node->Children()) stack.push_back(child.get());
  }
}

TEST_F(DebugReadoutTest, LinesFollowTheRegistryThePhaseThePlayedTimeAndTheDay) {
  DebugReadout* readout = Readout();
  ASSERT_NE(readout, nullptr);
  tumo::EventManager* events = tumo::EventManager::ins();
  ASSERT_NE(events, nullptr);
  // The played time is counted from the first opening, so setting that to the present gives 0
  // seconds.
  system->playerData.FirstTimeOpenGameTime = Now();
  readout->SetShown(true);
  const int day = system->GetGameDay();
  // No frame has run since SetShown, so showing the readout must write the lines at once. The
  // spelling "Avaliable" is part of the expected text.
  EXPECT_EQ(readout->Lines(), (std::vector<std::string>{
                                  "Avaliable Event Count(Global): 0",
                                  "Critical Event Count(Global): 0",
                                  "GameTime: " + tumo::EnumNameString(system->GetCurrentGameTime()),
                                  "TotalGameSecond: 0",
                                  "GameDay: " + std::to_string(day),
                              }));
  // Two events made available, one of them critical; the afternoon; an hour
  // played; the next day. The next frame shows it all.
  events->currentEvents.AttachEvent("FirstEvent", "Park", true, false);
  // This event passes false where the first passes true, so it raises only the available count: 2
  // available, 1 critical.
  events->currentEvents.AttachEvent("SecondEvent", "Home", false, false);
  system->playerData.CurrentGameTime = tumo::GameTime::AfternoonStart;
  // Moving the first opening back by 3600 seconds has the same effect as an hour of play.
  system->playerData.FirstTimeOpenGameTime = Now() - 3600;
  system->TryGoNextDay();
  Frames(1);
  EXPECT_EQ(readout->Lines(), (std::vector<std::string>{
                                  "Avaliable Event Count(Global): 2",
                                  "Critical Event Count(Global): 1",
                                  "GameTime: AfternoonStart",
                                  "TotalGameSecond: 3600",
                                  "GameDay: " + std::to_string(day + 1),
                              }));
  // Hidden, it is not written again; shown again, it is current at once.
  readout->SetShown(false);
  // The detach happens while the readout is hidden, so after a frame the old count of 2 still
  // stands. Showing it again gives 2 - 1 = 1 without waiting for a frame.
  events->currentEvents.DetachEvent("SecondEvent", "Home");
  Frames(1);
  EXPECT_EQ(readout->Lines()[0], "Avaliable Event Count(Global): 2");
  readout->SetShown(true);
  EXPECT_EQ(readout->Lines()[0], "Avaliable Event Count(Global): 1");
}

TEST_F(DebugReadoutTest, F1TogglesTheReadoutAndOtherKeysLeaveIt) {
  DebugReadout* readout = Readout();
  ASSERT_NE(readout, nullptr);
  PressF1();
  EXPECT_TRUE(readout->Shown());
  EXPECT_TRUE(readout->ActiveInHierarchy());
  EXPECT_EQ(readout->Lines().size(), 5u);
  // Keys that often close something, such as Escape and Back, must not hide the readout either.
  for (int key : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_F2, SDLK_BACKSPACE}) game->Engine().OnKeyDown.Raise(key);
  EXPECT_TRUE(readout->Shown());
  PressF1();
  EXPECT_FALSE(readout->Shown());
}
