#pragma once

#include "engine/ui/image.h"

namespace engine {

// A vertical scrolling area: its Content child (top-left pivot, laid out by the
// caller, taller than the view to scroll) moves with the drag, within bounds,
// and is drawn and hit only inside the view. A press on a button inside that
// turns into a drag scrolls instead of clicking.
class ScrollView : public Image {
 public:
  explicit ScrollView(std::string name = "ScrollView");

  UiNode* Content() const { return content_.Get(); }
  // How far the content is scrolled up, in reference pixels (0 at the top).
  float ScrollPosition() const { return scroll_; }
  // Scrolls to a position, kept within 0..MaxScroll().
  void SetScrollPosition(float pixels);
  float MaxScroll() const;

  bool HandlesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  bool ClipsChildren() const override { return true; }
  void OnDrag(const PointerEvent& event) override;
  bool OnWheel(float pixels) override;
  // The content's height may have changed: stay within bounds.
  void LateUpdate() override { SetScrollPosition(scroll_); }

 private:
  void PlaceContent();
  NodeRef<UiNode> content_;
  float scroll_ = 0;
};

}  // namespace engine
