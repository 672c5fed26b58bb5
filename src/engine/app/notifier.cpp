#include "engine/app/notifier.h"

namespace engine {

namespace {

// Headless runs and tests: every post is kept, none is shown.
class SilentNotifier : public Notifier {
 protected:
  bool Show(const Notice&) override { return true; }
};

}  // namespace

bool Notifier::Post(const std::string& title, const std::string& body) {
  Notice notice{title, body};
  if (!Show(notice)) return false;
  posted_.push_back(std::move(notice));
  return true;
}

std::unique_ptr<Notifier> MakeSilentNotifier() { return std::make_unique<SilentNotifier>(); }

}  // namespace engine
