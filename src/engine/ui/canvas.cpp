/*
 * Sets up a screen layer at the reference size and sorts the screen root's children back to front.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/scene/camera.h"

namespace engine {

Canvas::Canvas(std::string name) : UiNode(std::move(name)) {
  pivot = {0, 0};
  size = {Camera::kReferenceWidth, Camera::kReferenceHeight};
  color = Color::Clear();
}

void Canvas::InDrawOrder(const Node& screen, std::vector<Node*>& out) {
  out.clear();
  for (const auto& child : screen.Children()) out.push_back(child.get());
  auto order = [](const Node* n) {
    auto* canvas = dynamic_cast<const Canvas*>(n);
    return canvas ? canvas->sortOrder : 0;
  };
  // The sort is stable: orders 1, 0, 0 come out as second, third, first child.
  std::stable_sort(out.begin(), out.end(), [&](const Node* a, const Node* b) { return order(a) < order(b); });
}

}  // namespace engine
