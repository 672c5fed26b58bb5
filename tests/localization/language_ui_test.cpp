/*
 * Drives the language screen on a live game: rows are built from the enabled languages, a click on
 * one changes the manager's language, and the labels are read back. It also covers the scene lock
 * held while the screen is open and the click sound of the rows.
 */
#include <gtest/gtest.h>

#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/ui/label.h"
#include "localization/language_button.h"
#include "localization/language_ui.h"
#include "localization/localization_fixture.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"

using namespace tumo;

namespace {

class LanguageScreen : public LocalizationFixture {
 protected:
  LanguageScreen() {
    // Japanese is switched off, so two rows are expected. The table must be loaded before the
    // screen is added, as the rows come from it.
    manager->Package().LoadText(
        "Key,English,ChineseTrad,Japanese\n"
        "Enabled,1,1,0\n"
        "language_English,English,英文,\n"
        "language_ChineseTrad,Traditional Chinese,繁體中文,\n"
        "language_title,Language,語言,\n",
        "test terms");
    screen = game->Engine().Screen().Add<LanguageUI>();
    Frames(1);
  }
  // Reads the labels anew on each call, so the same rows can be compared before and after a
  // switch.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (LanguageButton* row : screen->uiInsts) names.push_back(row->LanguageName->text);
    return names;
  }
  LanguageUI* screen = nullptr;
};

TEST_F(LanguageScreen, ShowsOneRowPerOfferedLanguage) {
  ASSERT_EQ(screen->uiInsts.size(), 2u);
  EXPECT_EQ(screen->uiInsts[0]->languageType, Language::English);
  EXPECT_EQ(screen->uiInsts[0]->uiParent, screen);
  EXPECT_EQ(Names(), (std::vector<std::string>{"English", "Traditional Chinese"}));
  EXPECT_EQ(screen->uiInsts[1]->Parent(), screen->Content);
}

TEST_F(LanguageScreen, ARowSwitchesTheLanguageAndEveryRowFollows) {
  screen->uiInsts[1]->button->OnPointerClick({});
  EXPECT_EQ(manager->CurrentLanguage, Language::ChineseTrad);
  EXPECT_EQ(Names(), (std::vector<std::string>{"英文", "繁體中文"}));
}

TEST_F(LanguageScreen, ClosingUnlocksAndReopeningKeepsTheRows) {
  // Taken with the screen already open, so it includes the screen's own lock. Closing gives back
  // one, and reopening must take exactly one again.
  const int locked = GameSystem::LockSceneControl;
  screen->Close();
  EXPECT_EQ(GameSystem::LockSceneControl, locked - 1);
  screen->SetActive(true);
  Frames(1);
  EXPECT_EQ(GameSystem::LockSceneControl, locked);
  EXPECT_EQ(screen->uiInsts.size(), 2u);
}

TEST_F(LanguageScreen, RowsPlayTheirClickWhileShown) {
  std::vector<std::pair<AudioId, float>> played;
  Hooks().audio.PlaySoundEffect = [&](AudioId id, float volume) { played.emplace_back(id, volume); };
  screen->uiInsts[0]->button->OnPointerClick({});
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].first, AudioId::positive_click_weak);
  EXPECT_EQ(played[0].second, 1.f);
  auto* sound = dynamic_cast<ButtonSound*>(screen->uiInsts[0]->button->Find("ButtonSound"));
  ASSERT_NE(sound, nullptr);
  // With the sound node inactive the button can still be clicked, but the count has to stay at 1.
  sound->SetActive(false);
  screen->uiInsts[0]->button->OnPointerClick({});
  EXPECT_EQ(played.size(), 1u);
}

}  // namespace
