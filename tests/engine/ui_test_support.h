#pragma once

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world_pointer_handler.h"
#include "engine/ui/image.h"
#include "tumo_build_paths.h"

namespace uitest {

inline engine::EngineOptions Options(engine::Backend backend = engine::Backend::Headless) {
  engine::EngineOptions o;
  o.backend = backend;
  o.assetsDir = TUMO_TEST_ASSETS;
  o.seeded = true;
  return o;
}

// Places a UI node by its top-left corner and size (reference pixels).
template <class T>
T* Place(T* node, float x, float y, float w, float h) {
  node->pivot = {0, 0};
  node->size = {w, h};
  node->SetLocalPosition({x, y});
  return node;
}

// A screen node that writes down every pointer event it receives.
class UiRecorder : public engine::Image {
 public:
  UiRecorder(std::string name, std::vector<std::string>& log) : Image(std::move(name)), log_(log) {}
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent&) override { log_.push_back("down:" + Name()); }
  void OnPointerUp(const engine::PointerEvent&) override { log_.push_back("up:" + Name()); }
  void OnPointerClick(const engine::PointerEvent&) override { log_.push_back("click:" + Name()); }

 private:
  std::vector<std::string>& log_;
};

// A world object that writes down every pointer event on its collider.
class WorldRecorder : public engine::SpriteRenderer, public engine::WorldPointerHandler {
 public:
  WorldRecorder(std::string name, std::vector<std::string>& log) : SpriteRenderer(std::move(name)), log_(log) {}
  void OnPointerDown(const engine::PointerEvent&) override { log_.push_back("down:" + Name()); }
  void OnPointerUp(const engine::PointerEvent&) override { log_.push_back("up:" + Name()); }
  void OnPointerClick(const engine::PointerEvent&) override { log_.push_back("click:" + Name()); }

 private:
  std::vector<std::string>& log_;
};

// A pointer gesture played through the engine's input, one frame per step.
inline void Tap(engine::Engine& e, engine::Vec2 down, engine::Vec2 up, const std::vector<engine::Vec2>& moves = {}) {
  e.GetInput().Move(down);
  e.Step(1.f / 60);
  e.GetInput().Press(down);
  e.Step(1.f / 60);
  for (engine::Vec2 m : moves) {
    e.GetInput().Move(m);
    e.Step(1.f / 60);
  }
  e.GetInput().Release(up);
  e.Step(1.f / 60);
}

}  // namespace uitest
