/*
 * Gives a decoration the picture of the current phase when it starts, then its sorting layer, its
 * order and its default shown state. ShowPictureOfPhase needs the game system, the services and
 * the scene manager, and without one of them leaves the picture alone.
 */
#include "world/static_scene_object.h"

#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/scene/sprite_renderer.h"
#include "world/scene_manager.h"

namespace tumo {

namespace {

// The start and end of a phase share one name; null for other phases keeps the present picture.
const std::string* ImageOfPhase(const StaticSceneObject& o, GameTime time) {
  switch (time) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: return &o.sceneMorningImageName;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: return &o.sceneAfternoonImageName;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: return &o.sceneEvenImageName;
    default: return nullptr;
  }
}

}  // namespace

void StaticSceneObject::ShowPictureOfPhase() {
  GameSystem* system = GameSystem::ins();
  GameServices* game = GameServices::Current();
  SceneManager* scenes = SceneManager::ins();
  const std::string* name = system ? ImageOfPhase(*this, system->GetCurrentGameTime()) : nullptr;
  if (!myRenderer || !name || !game || !scenes) return;
  const auto& GetSceneSprite = game->Hooks().sprites.GetSceneSprite;
  if (GetSceneSprite) myRenderer->sprite = GetSceneSprite(scenes->sid(), *name);
}

void StaticSceneObject::Start() {
  ShowPictureOfPhase();
  if (myRenderer) {
    myRenderer->SetSortingLayer(sortingLayer);
    myRenderer->orderInLayer = orderInLayer;
  }
  // From here activeByDefault decides, whatever state the object had before.
  SetActive(activeByDefault);
}

}  // namespace tumo
