#include "hud/hud_commands.h"

#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/game_system.h"
#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "localization/language_ui.h"
#include "widgets/condition_button.h"
#include "hud/player_status_ui.h"
#include "hud/setting_popup_ui.h"
#include "world/event_sprite_button.h"
#include "world/scene_button.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"

namespace tumo {

namespace {

using engine::DriverReply;
using nlohmann::json;

bool OnScreen(engine::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= engine::Camera::kReferenceWidth && p.y <= engine::Camera::kReferenceHeight;
}

// The buttons and input fields under node in drawing order (a parent before
// its children): a tap focuses a field, so it is as much a way on as a button
// (a naming pop-up whose field lost the keyboard is left by tapping the field).
void CollectButtons(engine::Node& node, std::vector<engine::UiNode*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (dynamic_cast<engine::Button*>(&node) || dynamic_cast<engine::InputField*>(&node))
    out.push_back(static_cast<engine::UiNode*>(&node));
  for (const auto& child : node.Children()) CollectButtons(*child, out);
}

engine::Collider* FirstCollider(engine::Node& node) {
  if (auto* c = dynamic_cast<engine::Collider*>(&node)) return c;
  for (const auto& child : node.Children())
    if (engine::Collider* c = FirstCollider(*child)) return c;
  return nullptr;
}

// Where a tap on a collider lands: the middle of its box, as tapNode taps it.
engine::Vec2 ColliderCentre(const engine::Collider& c) {
  if (auto* picture = dynamic_cast<const engine::SpriteRenderer*>(c.Parent());
      c.useSpriteSize && picture && picture->sprite)
    return picture->WorldRect().Center();
  return c.LocalToWorld(c.offset);
}

// Whether a tap at the middle of the collider reaches owner (the scene object
// or scene button it belongs to): on screen, no interface element over it,
// and the world's hit test takes one of owner's touch areas first.
template <class Owner>
bool WorldTapReaches(engine::Engine& engine, engine::Collider* collider, Owner& owner) {
  if (!collider || !collider->ActiveInHierarchy()) return false;
  const engine::Vec2 centre = engine.MainCamera().WorldToScreen(ColliderCentre(*collider));
  if (!OnScreen(centre) || engine::EventSystem::RaycastUi(engine.Screen(), centre)) return false;
  engine::Collider* hit = engine::EventSystem::RaycastWorld(engine.World(), engine.MainCamera(), centre);
  return hit && hit->FindInParents<Owner>() == &owner;
}

}  // namespace

json TappableButtons() {
  json names = json::array();
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return names;
  engine::Node& screen = engine->Screen();

  std::vector<engine::Node*> layers;
  engine::Canvas::InDrawOrder(screen, layers);
  std::vector<engine::UiNode*> buttons;
  for (engine::Node* layer : layers) CollectButtons(*layer, buttons);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    engine::UiNode* button = *it;
    if (auto* plain = dynamic_cast<engine::Button*>(button); plain && !plain->interactable) continue;
    const engine::Vec2 centre = button->ScreenRect().Center();
    if (!OnScreen(centre)) continue;
    if (engine::EventSystem::UiHandler(engine::EventSystem::RaycastUi(screen, centre)) != button) continue;
    if (dynamic_cast<ConditionButton*>(button) || dynamic_cast<ConditionToggle*>(button))
      if (!GameSystem::CanButtonActive(button)) continue;
    names.push_back(button->Name());
  }

  // The scene's objects, then its stand-alone buttons (the ad sign): only
  // where no interface element takes the tap, and only while the scene is not locked.
  SceneManager* scenes = SceneManager::ins();
  if (!scenes || GameSystem::LockSceneControl > 0) return names;
  for (SceneObject* object : scenes->SceneObjects()) {
    if (!object->ActiveInHierarchy()) continue;
    engine::Collider* collider = object->trigger && object->trigger->ClickCollider ? object->trigger->ClickCollider
                                                                                   : FirstCollider(*object);
    if (!WorldTapReaches(*engine, collider, *object)) continue;
    if (!GameSystem::CanButtonActive(object) && !GameSystem::CanButtonActive(object->trigger)) continue;
    names.push_back(object->Id);
  }
  for (SceneButton* button : scenes->SceneButtons()) {
    if (!button->ActiveInHierarchy() || !WorldTapReaches(*engine, FirstCollider(*button), *button)) continue;
    if (GameSystem::CanButtonActive(button)) names.push_back(button->Name());
  }
  return names;
}

void RegisterHudCommands(engine::Driver& driver) {
  driver.AddCommand("hud", [](const json&) {
    PlayerStatusUI* hud = PlayerStatusUI::ins();
    if (!hud) return DriverReply::Fail("no HUD is on the screen");
    const auto shown = [](const engine::Node* node) { return node && node->ActiveInHierarchy(); };
    json captions = json::object();
    for (const auto& [name, text] : hud->Captions()) captions[name] = text;
    json settings = nullptr;
    if (auto* popup = dynamic_cast<SettingPopupUI*>(hud->PopupInst.Get())) {
      json texts = json::object();
      for (const auto& [name, text] : popup->Texts()) texts[name] = text;
      settings = {{"music", popup->MusicToggle->IsOn()},
                  {"sound", popup->SoundToggle->IsOn()},
                  {"textSize", EnumNameString(popup->ShownTextSize())},
                  {"highContrast", popup->ContrastToggle->IsOn()},
                  {"notifications", popup->NotificationToggle->IsOn()},
                  {"languageList", shown(popup->LangeInst)},
                  {"texts", texts}};
    }
    const CanvasUI* popup = hud->PopupInst.Get();
    return DriverReply::Ok({
        {"shown", shown(hud)},
        {"energy", hud->Energy->ShownText()},
        {"money", hud->Money->ShownText()},
        {"gold", hud->Premium_Currency->ShownText()},
        {"newDiarySign", shown(hud->NewDiarySign)},
        {"newEventSign", shown(hud->NewEventSign)},
        {"cue", hud->PhaseCue().empty() ? json(nullptr) : json(hud->PhaseCue())},
        {"homeButton", shown(hud->HomeButtonObj)},
        {"discordButton", shown(hud->DiscordButtonObj)},
        {"phoneActive", hud->PhoneActive},
        {"phoneRinging", shown(hud->PhoneRingSign)},
        {"characterIndex", hud->savedIndex},
        {"popup", popup ? json(EnumNameString(hud->PopupType)) : json(nullptr)},
        {"captions", captions},
        {"settings", settings},
        {"links", engine::Engine::Current()->Links().Opened()},
    });
  });
}

}  // namespace tumo
