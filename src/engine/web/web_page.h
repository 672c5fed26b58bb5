#pragma once

#include <functional>

namespace engine {

class Driver;
class Engine;

// The browser page the game runs in: what the page asks of the game and the
// game of the page, beyond SDL. The page hands over its hiding and showing
// (a hidden page pauses like a minimised window, and its save is copied out
// at once, for the browser may not give it another frame), keeps the save
// folder mirrored after every frame that committed to it, raises the phone's
// keyboard while a text field listens, starts the game again when it ends
// (a page cannot close, and an import waits for the next start), and with
// ?driver=1 in its address answers the Driver's lines through
// window.tumoDriver.
class WebPage {
 public:
  // Runs the game in the page (the Driver's commands added by
  // `addCommands` when the address asks for the Driver); does not return.
  static int Run(Engine& engine, const std::function<void(Driver&)>& addCommands);
  // Whether the page's address asked for the Driver (?driver=1).
  static bool DriverAsked();
  // After each frame of the page's loop.
  static void AfterFrame();
  // After the game ended: the page loads again once the save is copied out.
  static void Ended();
};

}  // namespace engine
