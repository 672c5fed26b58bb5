#include "widgets/highlight_layer.h"

#include "core/game_services.h"

namespace tumo {

namespace {

// Moves node under parent, keeping where and how large it is on screen.
void MoveKeepingPlace(engine::Node& node, engine::Node& parent) {
  const engine::Vec2 position = node.WorldPosition();
  const engine::Vec2 scale = node.WorldScale();
  node.SetParent(&parent);
  const engine::Vec2 parentScale = parent.WorldScale();
  node.SetLocalScale({scale.x / parentScale.x, scale.y / parentScale.y});
  node.SetWorldPosition(position);
}

}  // namespace

HighlightLayer::HighlightLayer() : engine::Canvas("HighlightLayer") { sortOrder = kSortOrder; }

HighlightLayer* HighlightLayer::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetHighlightLayer() : nullptr;
}

void HighlightLayer::Start() {
  // A second layer leaves the first in charge.
  if (ins() != this) Destroy();
}

void HighlightLayer::Highlight(engine::Node* obj) {
  auto* picture = dynamic_cast<engine::Image*>(obj);
  if (!picture || !picture->Parent()) return;
  ControllingObj = picture;
  OriginParent = picture->Parent();
  originIndex_ = picture->SiblingIndex();
  MoveKeepingPlace(*picture, *this);
}

void HighlightLayer::LowLight() {
  engine::Image* picture = ControllingObj.Get();
  engine::Node* parent = OriginParent.Get();
  if (picture && parent) {
    MoveKeepingPlace(*picture, *parent);
    // Back to its old place in the drawing order of its parent.
    picture->SetSiblingIndex(originIndex_);
  }
  ControllingObj.Reset();
  OriginParent.Reset();
}

}  // namespace tumo
