#pragma once

#include <functional>
#include <utility>

#include "engine/app/notifier.h"

// A notifier like a browser page's: off until the player switches it on, and
// asking the player's leave then; the question waits for the test's answer.
class AskingNotifier : public engine::Notifier {
 public:
  bool OnByDefault() const override { return false; }
  void AskPermission(std::function<void(bool allowed)> answered) override {
    question_ = std::move(answered);
    ++asked;
  }
  bool Asking() const { return static_cast<bool>(question_); }
  void Answer(bool allowed) {
    const std::function<void(bool)> question = std::move(question_);
    question_ = nullptr;
    question(allowed);
  }

  int asked = 0;

 protected:
  bool Show(const Notice&) override { return true; }

 private:
  std::function<void(bool)> question_;
};
