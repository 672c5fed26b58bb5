#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "../core/game_fixture.h"
#include "dialogue/chat_pop_up.h"
#include "localization/localization_manager.h"
#include "tumo_build_paths.h"

namespace {

namespace fs = std::filesystem;

// The greeting of a phase change is read in the scene pop-up over the loading
// cover: in every language it fits its bubble whole, and no shape of the cover
// stands where the bubble would half hide it.
class TransitGreeting : public GameFixture {
 protected:
  tumo::ChatPopUp popUp{tumo::ChatPopUp::Layout::Scene};
};

TEST_F(TransitGreeting, FitsItsBubbleInEveryLanguage) {
  for (tumo::Language language : {tumo::Language::English, tumo::Language::ChineseTrad, tumo::Language::Cantonese,
                                  tumo::Language::ChineseSimp}) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(language);
    for (const char* key : {"scene_transit_to_morning", "scene_transit_to_afternoon", "scene_transit_to_evening"}) {
      SCOPED_TRACE(key);
      popUp.Content->text = tumo::LocalizationManager::Instance()->GetStringByKey(key);
      ASSERT_FALSE(popUp.Content->text.empty());
      const engine::Vec2 need = popUp.Content->PreferredSize();
      EXPECT_LE(need.x, popUp.Content->size.x) << popUp.Content->text;
      EXPECT_LE(need.y, popUp.Content->size.y) << popUp.Content->text;
    }
  }
}

TEST_F(TransitGreeting, TheLoadingCoverKeepsTheBubblesPlaceClear) {
  engine::UiNode* bubble = dynamic_cast<engine::UiNode*>(popUp.Find("Bubble"));
  ASSERT_NE(bubble, nullptr);
  const engine::Rect box = bubble->ScreenRect();
  std::ifstream in(fs::path(TUMO_SOURCE_DIR) / "assets/sprites/CommonUI/LoadingCover.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  // Every drawn circle but the gradient glow behind everything.
  const std::regex circle(R"re(<circle cx="([\d.]+)" cy="([\d.]+)" r="([\d.]+)"(?! fill="url))re");
  int circles = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it) {
    const float cx = std::stof((*it)[1]), cy = std::stof((*it)[2]), r = std::stof((*it)[3]);
    ++circles;
    const bool apart = cx + r <= box.x || cx - r >= box.x + box.w || cy + r <= box.y || cy - r >= box.y + box.h;
    EXPECT_TRUE(apart) << it->str();
  }
  EXPECT_GE(circles, 6);
}

}  // namespace
