#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

// The system's notifications: a short message shown outside the game's
// window, which brings the game to the front when tapped. Each one takes the
// place of the one posted before it, so the player sees at most one of this
// game's at a time. The desktop one talks to the freedesktop notification
// service on the session bus; a browser page's goes through the page's
// Notifications API, which shows nothing until the player allows it; the
// silent one (headless runs and tests) shows nothing. Each keeps what it was
// asked to post, which tests read back.
class Notifier {
 public:
  struct Notice {
    std::string title;
    std::string body;
  };

  virtual ~Notifier() = default;

  // Hands a notification to the platform; false (and nothing kept) when it
  // has nowhere to show one.
  bool Post(const std::string& title, const std::string& body);
  // Reads what the platform sent back, without waiting: the answers to the
  // posts and the taps on them. Once a frame, on the main thread.
  virtual void Poll() {}
  // Whether notifications are wanted before the player switches them on: a
  // desktop shows them unasked, a browser page only once the player allowed it.
  virtual bool OnByDefault() const { return true; }
  // Asks the player's leave to show notifications; `answered` is called once
  // with the answer, at once or from a later Poll.
  virtual void AskPermission(std::function<void(bool allowed)> answered) { answered(true); }
  // The notifications handed over so far, oldest first.
  const std::vector<Notice>& Posted() const { return posted_; }

  // Raised when the player taps this game's notification.
  Signal<> OnActivated;

 protected:
  virtual bool Show(const Notice& notice) = 0;

 private:
  std::vector<Notice> posted_;
};

// Shows nothing and keeps every post.
std::unique_ptr<Notifier> MakeSilentNotifier();
// The freedesktop notification service (org.freedesktop.Notifications) on the
// bus at `busAddress`, or on the session bus when it is empty; `desktopEntry`
// names the game's desktop file. With no bus or no service it logs one line
// and from then on shows nothing.
std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& appName, const std::string& desktopEntry,
                                              const std::string& busAddress = "");
// The browser page's notifications (only in the browser's build).
std::unique_ptr<Notifier> MakeWebNotifier();

}  // namespace engine
