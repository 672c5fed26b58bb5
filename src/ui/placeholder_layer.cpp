/*
 * Builds a simple screen for an object type: a slightly see-through panel of the given size with
 * the type's name as its title.
 */
#include "ui/placeholder_layer.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace tumo {

PlaceholderLayer::PlaceholderLayer(ObjectType type, engine::Vec2 panelSize, bool locksScene)
    : CanvasUI(EnumNameString(type)) {
  // CanvasUI reads this when the layer is enabled, so it must be set before then to count in the
  // scene lock.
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
}

}  // namespace tumo
