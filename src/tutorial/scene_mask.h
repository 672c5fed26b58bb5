#pragma once

#include <string>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace tumo {

class GameServices;

struct GameHooks;

// The full-screen cover above every layer, and the pointer arrow. The cover
// hides scene loads, ads and the tutorial's opening and swallows touches while
// it is up (it holds one count of GameSystem::LockSceneControl from MaskOn to
// MaskOff). The arrow follows a button of the screen or a touchable scene
// object; while it does, that object holds GameSystem::LockButtonObject, so
// every other button ignores taps. The arrow sits on a layer of its own above
// the highlight layer, so it shows over a lifted HUD picture.
class SceneMask : public engine::Canvas {
 public:
  // Alpha change per second of the fades.
  static constexpr float kDefaultMaskSpeed = 2.f;
  static constexpr int kMaskSortOrder = 1000;
  static constexpr int kArrowSortOrder = 1200;
  // The arrow's bob: how far its tip draws back from the target, and how long one bob takes.
  static constexpr float kBobPixels = 24.f;
  static constexpr double kBobSeconds = 0.8;
  // How far the tip stands back from the target at a frame time: 0 to kBobPixels.
  static float BobOffset(double time);

  // Adds the arrow's layer to the game's screen beside this one; the game connects the arrow hooks.
  explicit SceneMask(GameServices& game);
  ~SceneMask() override;

  // The running game's instance, or null.
  static SceneMask* ins();

  // Covers the screen by type: Black at once, Normal fading in, None unseen
  // (touches blocked). Does nothing while another mask sequence runs.
  engine::Task MaskOn(LoadingScreenType type);
  // Uncovers what the last MaskOn covered, fading out a Normal or Black cover.
  engine::Task MaskOff();

  // Points the arrow at the button in obj (itself or a child); no button: no arrow.
  void SetArrow(engine::Node* obj);
  // Points the arrow at the scene object of that id, now or once it is created.
  void SetArrow(const std::string& objectName);
  // Finds the scene object named by the last SetArrow(name) when the arrow follows nothing alive.
  void UpdateArrow();
  void RemoveArrow();

  void LateUpdate() override;

  engine::Image* mask = nullptr;
  float MaskSpeed = kDefaultMaskSpeed;
  engine::Image* arrow = nullptr;
  LoadingScreenType screenType = LoadingScreenType::None;
  bool masking = false;
  std::string arrowObjectName;
  engine::NodeRef<engine::Node> arrowFollow;

 protected:
  void Start() override;

 private:
  // The arrow follows target; lockHolder alone accepts taps (none: every button does).
  void Follow(engine::Node* target, engine::Node* lockHolder);
  void HoldCover();
  void ReleaseCover();

  GameHooks& hooks_;
  // The hooks the game connected for it.
  HookRegistration wiring_;
  engine::NodeRef<engine::Canvas> arrowLayer_;
};

}  // namespace tumo
