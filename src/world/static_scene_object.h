#pragma once

#include <string>

#include "world/scene_object.h"

namespace tumo {

// A decoration whose picture follows the time of day: on its first frame it
// takes the morning, afternoon or evening sprite of the running scene, and
// keeps it while its layout stays.
class StaticSceneObject : public SceneObject {
 public:
  explicit StaticSceneObject(std::string name = "StaticSceneObject") : SceneObject(std::move(name)) {}

  std::string sortingLayer = "Default";
  int orderInLayer = 0;
  std::string sceneMorningImageName;
  std::string sceneAfternoonImageName;
  std::string sceneEvenImageName;

  // Takes the picture of the current phase; other phases leave it as it is.
  void ShowPictureOfPhase();

 protected:
  void Start() override;
};

}  // namespace tumo
