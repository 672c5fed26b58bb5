#include <emscripten.h>

#include "engine/app/notifier.h"

namespace engine {

namespace {

// The page's notifications (page.js keeps the Notifications API's side): a
// post shows only while the player allows this page's notifications; the
// player's answer to the question and the taps on the notifications are
// counted by the page and read by Poll.
class WebNotifier : public Notifier {
 public:
  bool OnByDefault() const override { return false; }

  void AskPermission(std::function<void(bool allowed)> answered) override {
    answered_ = std::move(answered);
    EM_ASM({ Module.tumoAskNotifications(); });
  }

  void Poll() override {
    const int taps = EM_ASM_INT({ return Module.tumoNotificationTaps; });
    for (; taps_ < taps; ++taps_) OnActivated.Raise();
    if (!answered_) return;
    // 0 while the player has not answered, 1 allowed, 2 refused.
    const int answer = EM_ASM_INT({ return Module.tumoNotificationAnswer; });
    if (answer == 0) return;
    const std::function<void(bool)> answered = std::move(answered_);
    answered_ = nullptr;
    answered(answer == 1);
  }

 protected:
  bool Show(const Notice& notice) override {
    return EM_ASM_INT({ return Module.tumoNotify(UTF8ToString($0), UTF8ToString($1)) ? 1 : 0; },
                      notice.title.c_str(), notice.body.c_str()) == 1;
  }

 private:
  std::function<void(bool)> answered_;
  int taps_ = 0;
};

}  // namespace

std::unique_ptr<Notifier> MakeWebNotifier() { return std::make_unique<WebNotifier>(); }

}  // namespace engine
