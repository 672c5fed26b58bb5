#pragma once

#include <cstdint>

#include "engine/scene/node.h"

namespace tumo {

// The pool's mark on every instance it makes: a child node that remembers
// which pool the instance goes back to. An instance that is a PooledEffect
// goes back by itself once its effect has finished playing.
class PoolObject : public engine::Node {
 public:
  explicit PoolObject(std::int32_t templateIndex) : engine::Node("PoolObject"), TemplateIndex(templateIndex) {}

  std::int32_t TemplateIndex;

  // The mark of an instance, or null when the pool did not make it.
  static PoolObject* Of(const engine::Node* instance);

  void Update() override;
};

// A visual effect that plays for `duration` seconds each time it is shown.
class PooledEffect : public engine::Node {
 public:
  PooledEffect(std::string name, float duration) : engine::Node(std::move(name)), duration(duration) {}

  float duration;
  bool Finished() const { return elapsed_ >= duration; }
  void Update() override;

 protected:
  void OnEnable() override { elapsed_ = 0; }

 private:
  float elapsed_ = 0;
};

}  // namespace tumo
