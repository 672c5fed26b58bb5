#pragma once

#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "store/ad_service.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
}  // namespace engine

namespace tumo {

// The local rewarded video: a full-screen layer with a short animated card
// (three scenes, stepped by an animator), a countdown to the reward and a
// skip button. Played to the end it reports Finished; skipped, Skipped. It
// sits above the scene mask's cover, which blocks the scene while it plays,
// and below the pointer arrow.
class AdVideoLayer : public engine::Canvas {
 public:
  static constexpr int kSortOrder = 1100;
  static constexpr float kVideoSeconds = 6;
  // The card's scenes, in the order they play, each a third of the video.
  static constexpr const char* kCardStates[] = {"Bakery", "Buns", "Offer"};

  AdVideoLayer();

  // Shows the layer and plays the video from its start; `onEnd` is called once.
  void Play(std::function<void(ShowResult)> onEnd);
  bool Showing() const { return showing_; }
  // Seconds of the video still to play; 0 while hidden.
  float Remaining() const { return showing_ ? remaining_ : 0; }

  void Update() override;

  engine::Animator* cardAnimator = nullptr;
  engine::Image* card = nullptr;
  engine::Image* cardPicture = nullptr;
  engine::Label* cardTitle = nullptr;
  engine::Label* countdown = nullptr;
  engine::Button* skipButton = nullptr;

 private:
  void End(ShowResult result);
  // Redraws the card for an animator state and bounces it in.
  void ShowCardState(const std::string& state);
  void RefreshCountdown();

  std::function<void(ShowResult)> onEnd_;
  float remaining_ = 0;
  int shownSecond_ = -1;
  bool showing_ = false;
};

}  // namespace tumo
