/*
 * Checks how the current language is chosen, changed and stored. Detection is tested alone as a
 * function from locale to language, then changes are tested on the fixture's small term table, and
 * finally the choice at start-up is tested on whole games with an overridden device locale. At
 * start-up a stored language comes first, then the device's, then English, and a language counts
 * only if the package offers it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/locale.h"
#include "localization/localization_fixture.h"
#include "persistence/save_game_manager.h"

using namespace tumo;

namespace {

struct DetectionCase {
  const char* identifier;
  Language expected;
};

// A script in the identifier is weighed before the region: zh-Hans-HK gives ChineseSimp in spite
// of HK, while zh-Hant-HK gives Cantonese. Without a script, TW, HK and MO give Cantonese, and the
// remaining cases, zh-CN among them, give English.
TEST(LanguageDetection, ChineseByScriptAndRegion) {
  const std::vector<DetectionCase> cases = {
      {"zh-Hant-TW", Language::ChineseTrad}, {"zh-Hant-HK", Language::Cantonese},
      {"zh-Hant-MO", Language::Cantonese},   {"zh-Hant", Language::ChineseTrad},
      {"zh-Hans-CN", Language::ChineseSimp}, {"zh-Hans-HK", Language::ChineseSimp},
      {"zh-TW", Language::Cantonese},        {"zh_HK.UTF-8", Language::Cantonese},
      {"zh-MO", Language::Cantonese},        {"zh-CN", Language::English},
      {"zh", Language::English},             {"en-HK", Language::English},
      {"ja-JP", Language::English},          {"fr_FR.UTF-8", Language::English},
  };
  for (const DetectionCase& c : cases)
    EXPECT_EQ(LocalizationManager::DetectLanguage(engine::Locale::FromIdentifier(c.identifier)), c.expected)
        << c.identifier;
}

class Languages : public LocalizationFixture {};

TEST_F(Languages, AllLanguagesAreTheEnabledColumnsThatAreLanguages) {
  // Klingon is enabled but is no Language, and Japanese is a Language but has 0 in the Enabled
  // row, so both drop out. The Enabled row is not counted as a term, which leaves 1.
  manager->Package().LoadText(
      "Key,English,Klingon,Cantonese,Japanese\n"
      "Enabled,1,1,1,0\n"
      "greeting,Hello,nuqneH,你好,\n",
      "test terms");
  EXPECT_EQ(manager->GetAllLanguage(), (std::vector<Language>{Language::English, Language::Cantonese}));
  EXPECT_EQ(manager->Package().TermCount(), 1u);
}

TEST_F(Languages, ChangeLanguageStoresTheChoice) {
  logs.Clear();
  manager->ChangeLanguage(Language::ChineseTrad);
  EXPECT_EQ(manager->CurrentLanguage, Language::ChineseTrad);
  EXPECT_EQ(manager->GetStringByKey("greeting"), "你好");
  EXPECT_EQ(Saves().LoadCurrentLanguage(), Language::ChineseTrad);
  EXPECT_TRUE(logs.Contains("CurrentLanguage = ChineseTrad"));
}

TEST_F(Languages, ChangeToALanguageThePackageLacksDoesNothing) {
  // Start-up lines are dropped because the last check wants no line at all. The fixture's table
  // has just English and ChineseTrad.
  logs.Clear();
  manager->ChangeLanguage(Language::Japanese);
  EXPECT_EQ(manager->CurrentLanguage, Language::English);
  EXPECT_EQ(manager->GetStringByKey("greeting"), "Hello");
  EXPECT_FALSE(Saves().LoadJson(SaveGameManager::KeyCurrentLanguage));
  EXPECT_TRUE(logs.Lines().empty());
}

// Start-up with the game's own terms (English, ChineseTrad, Cantonese,
// ChineseSimp) and a device locale.
class StartLanguage : public ::testing::Test {
 protected:
  StartLanguage() { engine::Log::SetEcho(false); }
  ~StartLanguage() override { engine::Log::SetEcho(true); }

  // The caller must keep the returned game alive, since Current reads its manager through the
  // static accessor. The locale goes into the options beforehand because the language is already
  // chosen during construction.
  std::unique_ptr<Game> Start(const std::string& locale) {
    engine::EngineOptions options = Game::TestOptions();
    options.localeOverride = locale;
    return std::make_unique<Game>(options);
  }
  static Language Current() { return LocalizationManager::Instance()->CurrentLanguage; }

  engine::LogCapture logs;
};

TEST_F(StartLanguage, DeviceLanguageWhenThePackageHasIt) {
  auto game = Start("zh-Hant-TW");
  EXPECT_EQ(Current(), Language::ChineseTrad);
  EXPECT_TRUE(logs.Contains("CurrentRegion: TW"));
  EXPECT_TRUE(logs.Contains("CurrentLanguage: ChineseTrad"));
  EXPECT_EQ(LocalizationManager::Instance()->GetStringByKey("language_title"), "語言");
}

TEST_F(StartLanguage, EnglishAfterAWarningWhenThePackageLacksTheDeviceLanguage) {
  auto game = Start("zh-Hans-CN");
  LocalizationManager* manager = LocalizationManager::Instance();
  // The new table takes away the detected ChineseSimp, and running the initialization again
  // repeats the choice against it.
  manager->Package().LoadText("Key,English,ChineseTrad\ngreeting,Hello,你好\n", "test terms");
  logs.Clear();
  manager->InitLocalizationManager();
  EXPECT_EQ(Current(), Language::English);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "the package has no ChineseSimp; using English"), 1);
  EXPECT_EQ(manager->GetStringByKey("greeting"), "Hello");
}

TEST_F(StartLanguage, TheStoredChoiceWinsWhenThePackageHasIt) {
  auto game = Start("zh-Hant-TW");
  // Differs from the device's ChineseTrad, so the result shows which of the two won.
  game->Saves().SaveCurrentLanguage(Language::ChineseSimp);
  LocalizationManager::Instance()->InitLocalizationManager();
  EXPECT_EQ(Current(), Language::ChineseSimp);
  // A stored language the package no longer offers gives way to the device's.
  game->Saves().SaveCurrentLanguage(Language::Japanese);
  LocalizationManager::Instance()->InitLocalizationManager();
  EXPECT_EQ(Current(), Language::ChineseTrad);
}

}  // namespace
