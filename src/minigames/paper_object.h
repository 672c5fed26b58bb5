#pragma once

#include <functional>

#include "engine/assets/sprite.h"
#include "engine/ui/image.h"

namespace tumo {

// One paper of the copy game: a fixed root at the desk's centre and a moving
// part (Mesh) that drops in from above, follows the finger sideways, flies out
// to one side and shows its right or wrong mark. Its moves are tweens of the
// engine, so a paper is only Controllable between landing and its decision.
class PaperObject : public engine::UiNode {
 public:
  PaperObject();
  // The picture's size; the marks sit at its top right.
  void SetPaperSize(engine::Vec2 paperSize);

  engine::UiNode* Mesh = nullptr;
  engine::Image* myRenderer = nullptr;
  engine::Image* GoodText = nullptr;
  engine::Image* BadText = nullptr;
  // The canvas width and height: how far a paper travels to leave the desk.
  engine::Vec2 OutBound{1080, 1920};
  bool Controllable = false;

  // How long the moves take (the template's settings).
  float InSeconds = 0.5f;
  float OutSeconds = 0.5f;
  float BackSeconds = 0.25f;
  // Called when the paper has left the desk, so the game can reuse it.
  std::function<void(PaperObject&)> OnGone;

  // Dealt anew: marks hidden, picture set, not controllable.
  void Reset(engine::SpritePtr picture);
  // Drops in from one canvas height above the desk; controllable on landing.
  void PaperIn();
  // Flies out to the side it leans to (right from the middle), then is gone.
  void PaperOut();
  void Slide(float x);
  void PaperBackOrigin();
  void Copy(bool Good);
  bool GetControllable() const { return Controllable; }
  float X() const { return Mesh->LocalPosition().x; }
};

}  // namespace tumo
