/*
 * Builds a see-through panel that carries its kind's name, and adds a working close button when
 * the kind is one of five HUD pop-ups.
 */
#include "hud/placeholder_layer.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "widgets/condition_button.h"
#include "widgets/object_pool.h"
#include "hud/player_status_ui.h"
#include "widgets/palette.h"

namespace tumo {

PlaceholderLayer::PlaceholderLayer(ObjectType type, engine::Vec2 panelSize, bool locksScene)
    : CanvasUI(EnumNameString(type)) {
  LockSceneControl = locksScene;
  size = panelSize;
  pivot = {0.5f, 0.5f};
  auto* panel = Add<engine::Image>("Panel");
  panel->size = panelSize;
  panel->color = engine::Color::Hex(0x3b4a5a);
  panel->opacity = 0.85f;
  auto* title = panel->Add<engine::Label>("Title");
  title->size = {panelSize.x - 40, 80};
  title->text = EnumNameString(type);
  title->alignment = engine::HorizontalAlign::Center;
  title->color = engine::Color::White();
  // A stand-in for a HUD pop-up closes as the real one will, so the player is never shut in.
  const bool hudPopUp = type == ObjectType::CharacterStatusUI || type == ObjectType::MiniGameMenu ||
                        type == ObjectType::ShopMenu || type == ObjectType::SettingMenu ||
                        type == ObjectType::TutorialNamingUI;
  if (!hudPopUp) return;
  // The Back key depends on this name: PlayerStatusUI looks under the open pop-up for a shown
  // button called CloseButton and raises its onClick.
  auto* close = panel->Add<ConditionButton>("CloseButton");
  close->size = {110, 110};
  // Places the button 80 in from the right and top edges: a 1080 by 1920 panel gives {460, -880}.
  close->SetLocalPosition({panelSize.x / 2 - 80, -panelSize.y / 2 + 80});
  close->color = palette::kCloseRed;
  // The HUD's open pop-up must go through ClosePopUp, which also clears PopupInst; while that
  // still points here, OpenPopUp refuses every other pop-up. A layer opened elsewhere goes
  // straight back to the pool.
  close->onClick.Connect([this] {
    PlayerStatusUI* hud = PlayerStatusUI::ins();
    if (hud && hud->PopupInst.Get() == this) hud->ClosePopUp();
    else if (ObjectPool* pool = ObjectPool::ins()) pool->SaveInPool(this);
  });
}

}  // namespace tumo
