#pragma once

#include <vector>

#include "engine/ui/ui_node.h"

namespace engine {

// A screen layer: a full-screen root under Engine::Screen() at the 1080 x 1920
// reference size (the renderer scales the reference to the window). Canvases
// stack by sortOrder, higher on top; equal orders keep their tree order.
class Canvas : public UiNode {
 public:
  explicit Canvas(std::string name = "Canvas");

  int sortOrder = 0;

  // The children of the screen root in drawing order (back to front):
  // canvases by sortOrder, other nodes as order 0, ties in tree order.
  static void InDrawOrder(const Node& screen, std::vector<Node*>& out);
};

}  // namespace engine
