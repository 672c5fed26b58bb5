/*
 * Covers how HighlightLayer borrows a button from its panel and gives it back. Highlight moves the
 * button under the layer, above the scene mask, and LowLight returns it to the parent and sibling
 * slot it came from. The tests follow one button there and back, then two in a row, then a node
 * the layer refuses.
 */
#include "widgets/highlight_layer.h"

#include <gtest/gtest.h>

#include "../core/game_fixture.h"
#include "engine/ui/button.h"
#include "tutorial/scene_mask.h"

namespace {

using tumo::HighlightLayer;

// A HUD with two buttons inside a moved and scaled panel.
class HighlightLayerTest : public GameFixture {
 protected:
  HighlightLayerTest() : layer(*HighlightLayer::ins()) {
    auto* hud = game->Engine().Screen().Add<engine::Canvas>("Hud");
    panel = hud->Add<engine::UiNode>("Panel");
    // With this offset and scale, local and screen coordinates differ, so a move that kept only
    // local values would change ScreenRect.
    panel->SetLocalPosition({100, 1500});
    panel->SetLocalScale({2, 2});
    first = panel->Add<engine::Button>("First");
    first->SetLocalPosition({50, 60});
    second = panel->Add<engine::Button>("Second");
    second->SetLocalPosition({150, 60});
  }

  HighlightLayer& layer;
  engine::UiNode* panel = nullptr;
  engine::Button* first = nullptr;
  engine::Button* second = nullptr;
};

TEST_F(HighlightLayerTest, LiftsAPictureAboveTheMaskInItsPlaceAndPutsItBack) {
  const engine::Rect before = first->ScreenRect();
  layer.Highlight(first);
  EXPECT_EQ(first->Parent(), &layer);
  EXPECT_GT(layer.sortOrder, tumo::SceneMask::kMaskSortOrder);
  EXPECT_EQ(first->ScreenRect(), before);
  layer.LowLight();
  EXPECT_EQ(first->Parent(), panel);
  EXPECT_EQ(first->SiblingIndex(), 0);  // back in its place in the drawing order
  EXPECT_EQ(first->ScreenRect(), before);
  EXPECT_FALSE(layer.ControllingObj.Get());
  EXPECT_FALSE(layer.OriginParent.Get());
}

// The layer remembers one object at a time, so the first button stays under it after LowLight.
TEST_F(HighlightLayerTest, TwiceWithoutLowLightPutsOnlyTheSecondBack) {
  layer.Highlight(first);
  layer.Highlight(second);
  layer.LowLight();
  EXPECT_EQ(first->Parent(), &layer);
  EXPECT_EQ(second->Parent(), panel);
}

// The panel is a bare UiNode, so it is refused and LowLight has nothing to return.
TEST_F(HighlightLayerTest, WhatIsNoPictureAndALowLightOfNothingChangeNothing) {
  layer.Highlight(panel);
  EXPECT_EQ(panel->Parent()->Name(), "Hud");
  EXPECT_FALSE(layer.ControllingObj.Get());
  layer.LowLight();
  EXPECT_EQ(first->Parent(), panel);
}

}  // namespace
