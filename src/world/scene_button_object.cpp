#include "world/scene_button_object.h"

#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/sprite.h"
#include "engine/scene/sprite_renderer.h"
#include "core/enum_names.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "events/event_manager.h"
#include "world/event_sprite_button.h"

namespace tumo {

namespace {

// How far (world units) the sign's centre sits below the top of the picture's
// box: the map's pictures fill their boxes, so a sign above the box would
// stand on the building behind.
constexpr float kSignDrop = 0.35f;
// Half a waiting note's height, in world units (a note is about 130 reference pixels tall).
constexpr float kNoteHalfHeight = 0.65f;
constexpr int kNameFontSize = 34;
constexpr float kPlatePadding = 18;
constexpr float kLockGap = 8;
// "@param1 is not open yet." with the scene's name.
constexpr std::string_view kClosedKey = "dialogue_scene_closed";
// Under the scene's other screen layers (pop-ups, HUD), over the world.
constexpr int kNameLayerOrder = -10;

engine::Canvas* NameLayer() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  for (const auto& child : engine->Screen().Children())
    if (auto* canvas = dynamic_cast<engine::Canvas*>(child.get()); canvas && canvas->Name() == "SceneNameLabels")
      return canvas;
  auto* canvas = engine->Screen().Add<engine::Canvas>("SceneNameLabels");
  canvas->sortOrder = kNameLayerOrder;
  return canvas;
}

}  // namespace

SceneButtonObject::~SceneButtonObject() {
  if (listening_) GameSystem::OnEventDataChanged.Disconnect(listening_);
  if (engine::UiNode* plate = namePlate_.Get()) plate->Destroy();
}

void SceneButtonObject::Init() {
  SceneObject::Init();
  if (!trigger || !trigger->Sign) {
    engine::Log::Warning("SceneButtonObject [" + Id + "] has no trigger with a sign");
    return;
  }
  if (const engine::Sprite* sprite = myRenderer ? myRenderer->sprite.get() : nullptr) {
    const float top = sprite->WorldSize().y * (1 - sprite->pivot.y);
    trigger->Sign->SetLocalPosition({0, top - kSignDrop});
    // The map's buildings stand close: a waiting note stands on its own
    // building's picture, not on top of it where the next one begins.
    if (waitLogPivot) {
      const float middle = sprite->WorldSize().y * (0.5f - sprite->pivot.y);
      waitLogPivot->SetLocalPosition({0, middle - kNoteHalfHeight});
    }
  }
}

engine::Label* SceneButtonObject::NameLabel() const { return nameLabel_.Get(); }

void SceneButtonObject::ShowNameLabel() {
  // A back sign leads to the map, which needs no name.
  if (sceneId == SceneId::MainMenu || sceneId == SceneId::None) return;
  engine::Label* label = nameLabel_.Get();
  if (!label) {
    engine::Canvas* layer = NameLayer();
    if (!layer) return;
    // A plate under the name keeps it legible over the map's drawings; taps go through it.
    auto* plate = layer->Add<engine::Image>("SceneName_" + EnumNameString(sceneId));
    plate->raycastTarget = false;
    plate->pivot = {0.5f, 0.0f};
    GameServices* game = GameServices::Current();
    if (game && game->Hooks().sprites.GetCommonUI) plate->sprite = game->Hooks().sprites.GetCommonUI("chat_name_plate");
    label = plate->Add<engine::Label>("SceneNameText");
    label->fontSize = kNameFontSize;
    label->bold = true;
    label->alignment = engine::HorizontalAlign::Center;
    label->verticalAlignment = engine::VerticalAlign::Middle;
    label->wrap = false;
    label->color = engine::Color::White();
    nameLabel_ = label;
    namePlate_ = plate;
  }
  label->text = SceneName;
  const engine::Vec2 need = label->PreferredSize();
  label->size = {need.x + 8, need.y};
  shownClosed_ = Closed();
  engine::UiNode* plate = namePlate_.Get();
  if (!plate) return;
  // A closed door shows a padlock before its name.
  const float lock = shownClosed_ ? need.y + kLockGap : 0;
  plate->size = {need.x + 2 * kPlatePadding + lock, need.y + kPlatePadding};
  label->Stretch();
  label->SetLocalPosition(label->LocalPosition() + engine::Vec2{lock / 2, 0});
  ShowLock(plate, need.y);
  plate->SetActive(ActiveInHierarchy());
}

void SceneButtonObject::ShowLock(engine::UiNode* plate, float side) {
  engine::Image* lock = lock_.Get();
  if (!lock && shownClosed_) {
    lock = plate->Add<engine::Image>("SceneLock_" + EnumNameString(sceneId));
    lock->raycastTarget = false;
    GameServices* game = GameServices::Current();
    if (game && game->Hooks().sprites.GetCommonUI) lock->sprite = game->Hooks().sprites.GetCommonUI("Lock");
    lock_ = lock;
  }
  if (!lock) return;
  lock->SetActive(shownClosed_);
  lock->size = {side, side};
  // The plate's space has its origin at its top centre.
  lock->SetLocalPosition({-plate->size.x / 2 + kPlatePadding + side / 2, plate->size.y / 2});
}

bool SceneButtonObject::Closed() const {
  if (doorEvent_.empty()) return false;
  GameSystem* game = GameSystem::ins();
  return game && game->GetEventLock(doorEvent_);
}

engine::Image* SceneButtonObject::LockSign() const { return lock_.Get(); }

void SceneButtonObject::SayClosed() {
  GameServices* game = GameServices::Current();
  if (!game || !Closed()) return;
  LocalizationHooks& localization = game->Hooks().localization;
  DialogueHooks& dialogue = game->Hooks().dialogue;
  if (!localization.GetStringByKey.Ready() || !localization.UseParameter.Ready() || !dialogue.ScenePopup.Ready())
    return;
  const std::string text = localization.UseParameter(localization.GetStringByKey(std::string(kClosedKey)), {SceneName});
  dialogue.ScenePopup(text, "");
}

void SceneButtonObject::LateUpdate() {
  // A language chosen while the map shows renames the building at once.
  GameServices* game = GameServices::Current();
  if ((game && Ask(game->Hooks().localization.CurrentLanguageName, namedIn_) != namedIn_) || Closed() != shownClosed_)
    ReadSceneName();
  engine::UiNode* plate = namePlate_.Get();
  engine::Engine* engine = engine::Engine::Current();
  if (!plate || !engine) return;
  // Just under the building's base, following a pan of the map.
  plate->SetLocalPosition(engine->MainCamera().WorldToScreen(WorldPosition()) + engine::Vec2{0, 4});
}

void SceneButtonObject::RefreshSpecial() {
  EventManager* events = EventManager::ins();
  IsSpecial = events && events->IsSpecialAtScene(sceneId);
  ToggleSign();
}

void SceneButtonObject::ToggleSign() {
  if (trigger && trigger->Sign) trigger->Sign->SetActive(IsSpecial);
}

void SceneButtonObject::ReadSceneName() {
  GameServices* game = GameServices::Current();
  const std::string key = "scene_name_" + EnumNameString(sceneId);
  const LocalizationHooks* localization = game ? &game->Hooks().localization : nullptr;
  SceneName = localization ? Ask(localization->GetStringByKey, key, key) : key;
  namedIn_ = localization ? Ask(localization->CurrentLanguageName, std::string()) : "";
  ShowNameLabel();
}

void SceneButtonObject::Start() {
  // The map's event that leads through this door, when the table has one (a
  // back sign to the map has none); looked up once, as it is read every frame.
  const EventManager* events = EventManager::ins();
  const std::string door = "Map_" + EnumNameString(sceneId);
  if (sceneId != SceneId::MainMenu && sceneId != SceneId::None && events && events->FindEventTrigger(door))
    doorEvent_ = door;
  // A tap on a closed door says so, where an open one would lead on.
  if (trigger) trigger->OnNothingToDo = [this] { SayClosed(); };
  RefreshSpecial();
  ReadSceneName();
}

void SceneButtonObject::OnEnable() {
  if (engine::UiNode* plate = namePlate_.Get()) plate->SetActive(true);
  if (!listening_) listening_ = GameSystem::OnEventDataChanged.Connect([this] { RefreshSpecial(); });
}

void SceneButtonObject::OnDisable() {
  if (engine::UiNode* plate = namePlate_.Get()) plate->SetActive(false);
  if (listening_) GameSystem::OnEventDataChanged.Disconnect(listening_);
  listening_ = 0;
}

}  // namespace tumo
