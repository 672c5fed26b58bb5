#include "engine/ui/scroll_view.h"

#include <algorithm>

namespace engine {

ScrollView::ScrollView(std::string name) : Image(std::move(name)) {
  color = Color::Clear();
  auto* content = Add<UiNode>("Content");
  content->pivot = {0, 0};
  content->size = size;
  content_ = content;
  PlaceContent();
}

float ScrollView::MaxScroll() const {
  const UiNode* content = content_.Get();
  if (!content) return 0;
  return std::max(0.f, content->size.y * content->LocalScale().y - size.y);
}

void ScrollView::SetScrollPosition(float pixels) {
  scroll_ = std::clamp(pixels, 0.f, MaxScroll());
  PlaceContent();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  // The pointer's movement is in screen pixels; the content moves in this node's space.
  const float scale = WorldScale().y;
  if (scale == 0) return;
  SetScrollPosition(scroll_ - event.delta.y / scale);
}

bool ScrollView::OnWheel(float pixels) {
  SetScrollPosition(scroll_ + pixels);
  return true;
}

void ScrollView::PlaceContent() {
  // The content's top left corner sits at the view's top left, raised by the scroll.
  if (UiNode* content = content_.Get()) content->SetLocalPosition({-pivot.x * size.x, -pivot.y * size.y - scroll_});
}

}  // namespace engine
