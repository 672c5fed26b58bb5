/*
 * Gathers the outlines of the button's whole subtree in Init; later changes of highlight, colour
 * and width go through that list. Before Init the list is empty, so those calls change no outline.
 */
#include "world/scene_button.h"

#include "engine/scene/outline.h"

namespace tumo {

namespace {
void Collect(engine::Node& node, std::vector<engine::Outline*>& out) {
  if (auto* o = dynamic_cast<engine::Outline*>(&node)) out.push_back(o);
  for (const auto& child : node.Children()) Collect(*child, out);
}
}  // namespace

void SceneButton::Init() {
  // Clearing first keeps a second Init from listing each outline twice.
  outlineEffects.clear();
  Collect(*this, outlineEffects);
}

void SceneButton::SetActive(bool Active) {
  IsActive = Active;
  ToggleHighlight(Active);
}

void SceneButton::ToggleHighlight(bool isHighlight) {
  for (engine::Outline* outline : outlineEffects) outline->enabled = isHighlight;
  // Also puts back the resting colour if the highlight is switched in mid-press.
  SetOutlineColor(outLineColorA);
  SetOutlineWidth(outLineWidthA);
}

void SceneButton::SetOutlineColor(engine::Color color) {
  for (engine::Outline* outline : outlineEffects) {
    outline->color = color;
    outline->Refresh();
  }
}

void SceneButton::SetOutlineWidth(float width) {
  for (engine::Outline* outline : outlineEffects) {
    outline->width = OutlineWidthFor(*outline, width);
    outline->Refresh();
  }
}

void SceneButton::OnButtonDown() { SetOutlineColor(outLineColorB); }
void SceneButton::OnButtonUp(MouseUpState) { SetOutlineColor(outLineColorA); }

}  // namespace tumo
