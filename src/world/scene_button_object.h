#pragma once

#include <string>

#include "core/game_types.h"
#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "world/scene_object.h"

namespace engine {
class Image;
class Label;
class UiNode;
}

namespace tumo {

// A door or signpost to another scene. Its sign, drawn at the top of its own
// picture, tells that a special or critical event waits in the scene it leads
// to; its name label (under the picture) names that scene in
// the current language. It changes scenes only through the event attached to
// it. Its waiting log does not follow its visibility.
class SceneButtonObject : public SceneObject {
 public:
  explicit SceneButtonObject(std::string name = "SceneButtonObject") : SceneObject(std::move(name)) {}
  ~SceneButtonObject() override;

  void Init() override;
  void ToggleSign() override;

  SceneId sceneId = SceneId::None;
  // The localized name of the scene it leads to.
  std::string SceneName;
  bool IsSpecial = false;
  // The label that names the scene, or null where the object shows none.
  engine::Label* NameLabel() const;
  // The door is closed while the map's event that leads through it is locked;
  // it then shows a padlock on its name plate and a tap says it is not open yet.
  bool Closed() const;
  // The padlock on the name plate, or null before a closed door showed one.
  engine::Image* LockSign() const;

  void LateUpdate() override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshSpecial();
  // Reads the name of the scene it leads to in the current language, and shows it.
  void ReadSceneName();
  // Names the scene it leads to, under its picture (a back sign to the map needs none).
  void ShowNameLabel();
  void ShowLock(engine::UiNode* plate, float side);
  void SayClosed();
  engine::SignalConnection listening_ = 0;
  std::string namedIn_;  // the language SceneName is in
  engine::NodeRef<engine::Label> nameLabel_;
  engine::NodeRef<engine::UiNode> namePlate_;
  engine::NodeRef<engine::Image> lock_;
  bool shownClosed_ = false;
  std::string doorEvent_;  // the map's event through this door, or "" where none leads
};

}  // namespace tumo
