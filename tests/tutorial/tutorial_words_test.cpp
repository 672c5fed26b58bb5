#include <gtest/gtest.h>

#include <string>

#include "../core/game_fixture.h"
#include "core/enum_names.h"
#include "localization/localization_manager.h"

namespace {

using tumo::Language;

class TutorialWords : public GameFixture {};

// The tutorial's lines that tell the player what to tap, and the words on the
// thing they mean: in every language the line names it as the screen shows it.
TEST_F(TutorialWords, TheTutorialNamesTheButtonsItAsksForAsTheyAreLabelled) {
  struct Case { const char* line; const char* label; };
  const Case cases[] = {
      {"dialogue_tu_parttime_0_1", "hud_button_minigame"},  // the HUD's mini-game button
      {"dialogue_tu_parttime_0_1", "minigame_title_fish"},  // the fish game's entry in its menu
  };
  tumo::LocalizationManager* words = tumo::LocalizationManager::Instance();
  for (Language language : {Language::English, Language::ChineseTrad, Language::Cantonese, Language::ChineseSimp}) {
    words->ChangeLanguage(language);
    for (const Case& c : cases) {
      const std::string line = words->GetStringByKey(c.line), label = words->GetStringByKey(c.label);
      ASSERT_FALSE(label.empty()) << c.label;
      EXPECT_NE(line.find(label), std::string::npos)
          << tumo::EnumNameString(language) << ": \"" << line << "\" does not name \"" << label << "\"";
    }
  }
}

}  // namespace
