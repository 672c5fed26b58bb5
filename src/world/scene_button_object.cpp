#include "world/scene_button_object.h"

#include "core/game_services.h"
#include "core/game_system.h"
#include "events/event_manager.h"
#include "world/event_sprite_button.h"

namespace tumo {

SceneButtonObject::~SceneButtonObject() {
  if (listening_) GameSystem::OnEventDataChanged.Disconnect(listening_);
}

void SceneButtonObject::Init() {
  SceneObject::Init();
  if (!trigger || !trigger->Sign) engine::Log::Warning("SceneButtonObject [" + Id + "] has no trigger with a sign");
}

void SceneButtonObject::RefreshSpecial() {
  EventManager* events = EventManager::ins();
  IsSpecial = events && events->IsSpecialAtScene(sceneId);
  ToggleSign();
}

void SceneButtonObject::ToggleSign() {
  if (trigger && trigger->Sign) trigger->Sign->SetActive(IsSpecial);
}

void SceneButtonObject::Start() {
  GameServices* game = GameServices::Current();
  const std::string key = "scene_name_" + EnumNameString(sceneId);
  SceneName =
      game && game->Hooks().localization.GetStringByKey.Ready() ? game->Hooks().localization.GetStringByKey(key) : key;
  RefreshSpecial();
}

void SceneButtonObject::OnEnable() {
  if (!listening_) listening_ = GameSystem::OnEventDataChanged.Connect([this] { RefreshSpecial(); });
}

void SceneButtonObject::OnDisable() {
  if (listening_) GameSystem::OnEventDataChanged.Disconnect(listening_);
  listening_ = 0;
}

}  // namespace tumo
