/*
 * Builds a scene layout from an AdButton and a plain object, and checks that the button becomes a
 * node of its own, with two pictures and a touch area, outside the scene's object list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_fixture.h"
#include "engine/scene/collider.h"
#include "engine/scene/sprite_renderer.h"
#include "world/ad_button.h"
#include "world/scene_layout_file.h"
#include "world/scene_static_data.h"

namespace {

using nlohmann::json;

class AdButtonLayoutTest : public GameFixture {};

TEST_F(AdButtonLayoutTest, ALayoutsAdButtonIsAButtonOfItsOwnWithBothPictures) {
  // The AdButton carries touchable on purpose: reading the layout still succeeds but lists that
  // field as a fault.
  const json layout = {{"Id", "Home"},
                       {"objects",
                        {{{"Id", "adButton"}, {"kind", "AdButton"}, {"sprite", "AdButton"}, {"x", 790}, {"y", 1600}, {"touchable", false}},
                         {{"Id", "tv"}, {"x", 905}, {"y", 1900}}}}};
  std::vector<tumo::FieldFault> faults;
  ASSERT_TRUE(tumo::SceneLayoutFile::Read(layout, faults));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].field, "touchable");

  // Cleared so that the count below covers only what building the layout logs.
  logs.Clear();
  auto root = tumo::BuildSceneLayout(layout, "Scene/Home");
  ASSERT_TRUE(root);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "an AdButton follows the ads"), 1);
  auto* button = dynamic_cast<tumo::AdButton*>(root->Find("adButton"));
  ASSERT_TRUE(button);
  // Events never attach to it: it is not one of the scene's objects.
  ASSERT_EQ(root->staticSceneObjects.size(), 1u);
  EXPECT_EQ(root->staticSceneObjects[0]->Id, "tv");
  ASSERT_TRUE(button->picture);
  EXPECT_TRUE(button->availableSprite);
  EXPECT_TRUE(button->usedSprite);
  EXPECT_NE(button->availableSprite, button->usedSprite);
  bool touchArea = false;
  // One collider among the picture's children is enough; a child of another type casts to null and
  // leaves the flag as it was.
  for (const auto& child : button->picture->Children()) touchArea |= dynamic_cast<engine::Collider*>(child.get()) != nullptr;
  EXPECT_TRUE(touchArea);
  EXPECT_EQ(button->outlineEffects.size(), 1u);
}

}  // namespace
