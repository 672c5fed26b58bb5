/*
 * Drives the mini-game menu as a player would: the HUD button opens it, taps land on named nodes,
 * and the entries' texts and sprites are compared with the mini-game table's rows. The fixture's
 * game and manager are shared by the steps of a test, so a tap on an open entry shows up as a
 * running game in the manager. A separate plain test pins how numbers are written as text.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "mini_game_fixture.h"
#include "minigames/general_number.h"
#include "minigames/mini_game_menu_ui.h"
#include "minigames/single_mini_game_block.h"

namespace minigame_test {

class MiniGameMenuTest : public MiniGameTest {
 protected:
  // One frame is stepped after the button press before the node is looked up. The cast gives null
  // when the node is of another type, so callers check the result before using it.
  tumo::MiniGameMenuUI* Open() {
    game->Hooks().hud.MiniGameButton();
    Frames(1);
    return dynamic_cast<tumo::MiniGameMenuUI*>(Node("MiniGameMenu"));
  }
  static std::string SpriteOf(engine::Image* image) { return image && image->sprite ? image->sprite->name : "<none>"; }
};

TEST_F(MiniGameMenuTest, EntriesFollowTheTableAndALockedOneHidesEverything) {
  tumo::MiniGameMenuUI* menu = Open();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->blocks.size(), 2u);
  EXPECT_EQ(menu->blocks[0].Get(), menu->GetBlock("fish")) << "table order";
  EXPECT_EQ(menu->GetBlock("nope"), nullptr);
  tumo::SingleMiniGameBlock* fish = menu->GetBlock("fish");
  EXPECT_FALSE(fish->Locked);
  EXPECT_EQ(SpriteOf(fish->MiniGameLogo), "fishLogo");
  EXPECT_EQ(fish->MiniGameName->text, "Fishing");
  EXPECT_EQ(fish->EnergyText->text, "-15");
  EXPECT_EQ(fish->MoneyText->text, "+10 ~ +50");
  tumo::SingleMiniGameBlock* copy = menu->GetBlock("copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Locked);
  EXPECT_EQ(SpriteOf(copy->MiniGameLogo), "UnknownLogo");
  for (engine::Label* text : {copy->MiniGameName, copy->EnergyText, copy->MoneyText}) EXPECT_EQ(text->text, "???");
}

// The locked entry is tapped first, while nothing runs, so a layout instance after that tap could
// only come from it.
TEST_F(MiniGameMenuTest, ATapOnALockedEntryDoesNothingAndOnAnOpenOneStartsItAndCloses) {
  ASSERT_NE(Open(), nullptr);
  Tap("SingleMiniGameBlock_copy");
  EXPECT_FALSE(manager->layoutInst);
  EXPECT_TRUE(Node("MiniGameMenu")->ActiveInHierarchy());
  Tap("SingleMiniGameBlock_fish");
  EXPECT_TRUE(manager->layoutInst);
  EXPECT_EQ(manager->RunningId(), "fish");
  EXPECT_EQ(manager->stage(), tumo::MiniGameManager::Stage::Ready);
  EXPECT_FALSE(Node("MiniGameMenu")->ActiveInHierarchy());
}

TEST_F(MiniGameMenuTest, AnUnlockedGameShowsItsRowWhenTheMenuOpensAgain) {
  ASSERT_TRUE(game->Hooks().minigames.UnlockMiniGame("copy"));
  EXPECT_FALSE(game->Hooks().minigames.UnlockMiniGame("nope"));
  tumo::MiniGameMenuUI* menu = Open();
  ASSERT_NE(menu, nullptr);
  tumo::SingleMiniGameBlock* copy = menu->GetBlock("copy");
  EXPECT_FALSE(copy->Locked);
  EXPECT_EQ(SpriteOf(copy->MiniGameLogo), "copyLogo");
  EXPECT_EQ(copy->MoneyText->text, "+5 ~ +30");
  Tap("MiniGameMenuCloseButton");
  EXPECT_FALSE(Node("MiniGameMenu")->ActiveInHierarchy());
  ASSERT_NE(Open(), nullptr);
  // This is the third opening, and the menu is still open from the second; entries that piled up
  // would make the count 4 or 6.
  EXPECT_EQ(Open()->blocks.size(), 2u) << "opening again rebuilds the same entries, not more";
}

TEST(GeneralNumberTest, WholeNumbersHaveNoDecimalsAndNoExponent) {
  struct Case {
    float value;
    const char* text;
  };
  // Covers the spots where float formatting tends to slip: negative zero loses its sign, 0.1f is
  // not exact yet prints short, and 1e10f prints every digit.
  for (const Case& c : {Case{10, "10"}, Case{12.5f, "12.5"}, Case{0, "0"}, Case{0.25f, "0.25"}, Case{-0.f, "0"},
                        Case{0.1f, "0.1"}, Case{-7.75f, "-7.75"}, Case{1e6f, "1000000"}, Case{-2500000, "-2500000"},
                        Case{16777216, "16777216"}, Case{1e10f, "10000000000"}, Case{123456.5f, "123456.5"}})
    EXPECT_EQ(tumo::GeneralNumber(c.value), c.text) << c.value;
}

}  // namespace minigame_test
