#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/scene/outline.h"
#include "events/event_scene_object.h"
#include "events/wait_log_ui.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace tumo {

class EventSpriteButton;

// The world width of an outline for a width factor: factor reference pixels
// per world unit of its picture's width (0 without a picture).
float OutlineWidthFor(const engine::Outline& outline, float factor);

// Something the player can tap in a scene: it carries at most one event
// (its outline shows while it does, wider and with a sign when the event is
// special) and at most one waiting log, and the scene manager shows or hides
// it. An object that carries an event or a waiting log stays visible while
// logically hidden.
class SceneObject : public engine::Node, public EventSceneObject {
 public:
  // The outline colour while pressed; at rest it is the outline's own yellow.
  static constexpr engine::Color kOutlineGreen{0, 1, 0, 1};

  explicit SceneObject(std::string name = "SceneObject") : Node(std::move(name)) {}

  // The creation step: collects the outlines, finds the trigger and binds it.
  virtual void Init();
  virtual void ToggleSign();
  using EventSceneObject::SetData;
  // Shows the record's character; only a character's object has one to show.
  virtual void SetData(CharacterPresistentData*) {}

  void ToggleObject(bool active);
  void AttachEvent(const std::string& EventId) override;
  void DetachEvent(const std::string& EventId) override;
  void AttachWaitingEvent(const std::string& wid) override;
  void DetachWaitingEvent() override;
  WaitLogUI* AttachWaitingObject(const std::string& wid);
  void DetachWaitingObject();
  void ToggleHighlight(bool isHighlight, bool withSpecial);
  void SetOutlineColor(engine::Color color);
  // Each outline gets width x its picture's width in world units (0 without a picture).
  void SetOutlineWidth(float width);
  void OnTouchDown();
  void OnTouchUp();
  engine::SpritePtr GetSprite() const;
  bool HasEvent() const;
  bool IsSpecial() const;
  // Shown on screen now (logically hidden objects with an event stay shown).
  bool Visible() const { return ActiveSelf(); }
  WaitLogUI* WaitLog() const { return waitLog.Get(); }

  std::string Id;
  bool isActive = true;
  bool activeByDefault = true;
  bool autoDisableRefresh = false;
  EventSpriteButton* trigger = nullptr;
  engine::NodeRef<WaitLogUI> waitLog;
  engine::Node* waitLogPivot = nullptr;
  engine::SpriteRenderer* myRenderer = nullptr;
  float outLineWidthA = 3;
  float outLineWidthB = 6;
  engine::Color outLineColorA = engine::Outline::kYellow;
  engine::Color outLineColorB = kOutlineGreen;
  std::vector<engine::Outline*> outlineEffects;
  std::string waitId;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ShowWaitLog(bool shown);
};

}  // namespace tumo
