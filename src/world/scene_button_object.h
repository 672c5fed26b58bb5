#pragma once

#include <string>

#include "core/game_types.h"
#include "engine/core/signal.h"
#include "world/scene_object.h"

namespace tumo {

// A door or signpost to another scene. Its sign tells that something special
// waits in the scene it leads to; it changes scenes only through the event
// attached to it. Its waiting log does not follow its visibility.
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

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshSpecial();
  engine::SignalConnection listening_ = 0;
};

}  // namespace tumo
