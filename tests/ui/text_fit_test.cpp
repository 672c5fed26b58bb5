#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../core/game_fixture.h"
#include "core/enum_names.h"
#include "dialogue/chat_pop_up.h"
#include "engine/ui/label.h"
#include "localization/localization_manager.h"
#include "minigames/mini_game_menu_ui.h"
#include "tutorial/tutorial_system.h"
#include "widgets/object_pool.h"
#include "hud/player_status_ui.h"
#include "tumo_build_paths.h"

namespace {

using tumo::Language;
using tumo::ObjectType;

constexpr Language kLanguages[] = {Language::English, Language::ChineseTrad, Language::Cantonese,
                                   Language::ChineseSimp};

// Every shown label under the node whose text needs more room than its rectangle
// gives it: wider than it (a label that does not wrap) or taller.
void Overflowing(engine::Node& node, const std::string& where, std::vector<std::string>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (auto* label = dynamic_cast<engine::Label*>(&node); label && !label->text.empty()) {
    const engine::Vec2 need = label->PreferredSize();
    const bool wide = !label->wrap && need.x > label->size.x + 0.5f;
    const bool tall = need.y > label->size.y + 0.5f;
    if (wide || tall) {
      std::ostringstream line;
      line << where << ": " << label->Name() << " \"" << label->text << "\" needs " << need.x << " x " << need.y
           << " in " << label->size.x << " x " << label->size.y;
      out.push_back(line.str());
    }
  }
  for (const auto& child : node.Children()) Overflowing(*child, where, out);
}

// The HUD and its pop-ups, in every language, with the largest counters a
// player reaches.
class TextFit : public GameFixture {
 protected:
  TextFit() {
    tumo::TutorialSystem::ins()->SkipTutorial();
    hud = tumo::PlayerStatusUI::ins();
    Frames(200);
  }
  std::vector<std::string> Check(const std::string& where) {
    Frames(2);
    std::vector<std::string> out;
    Overflowing(game->Engine().Screen(), where, out);
    return out;
  }
  tumo::PlayerStatusUI* hud = nullptr;
};

TEST_F(TextFit, EveryLabelOfTheHudAndItsPopUpsFitsInEveryLanguage) {
  ASSERT_NE(hud, nullptr);
  system->SetResource("energy", 100);
  system->SetResource("money", 99999);
  system->SetResource("gold", 9999);
  const std::vector<std::pair<std::string, std::function<void()>>> screens = {
      {"HUD", [] {}},
      {"settings", [this] { hud->SettingButton(); }},
      {"store", [this] { hud->ShopButton(); }},
      {"mini-games", [this] { hud->MiniGameButton(); }},
      {"status", [this] { hud->CharacterListButton(); }},
  };
  std::vector<std::string> faults;
  for (Language language : kLanguages) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(language);
    for (const auto& [name, open] : screens) {
      open();
      for (const std::string& f : Check(tumo::EnumNameString(language) + " " + name)) faults.push_back(f);
      hud->ClosePopUp();
      if (hud->MiniGamePopup.Get()) hud->MiniGamePopup->Close();
      Frames(2);
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The keys of the localization table whose names begin with the prefix.
std::vector<std::string> KeysStartingWith(const std::string& prefix) {
  std::ifstream terms(std::string(TUMO_SOURCE_DIR) + "/assets/localization/terms.csv");
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(terms, line))
    if (line.starts_with(prefix)) keys.push_back(line.substr(0, line.find(',')));
  return keys;
}

// Every speaker's name tag, in each chat layout and every language: the names
// of the things that talk (the vending machine, the ice-cream seller, ...).
TEST_F(TextFit, EverySpeakersNameFitsItsTagInEveryLanguage) {
  const std::vector<std::string> speakers = KeysStartingWith("sceneObject_name_");
  ASSERT_GT(speakers.size(), 10u);
  tumo::ObjectPool* pool = tumo::ObjectPool::ins();
  ASSERT_NE(pool, nullptr);
  std::vector<std::string> faults;
  for (ObjectType layout : {ObjectType::ChatPopUpScene, ObjectType::ChatPopUpSceneObject, ObjectType::ChatPopUpMobile}) {
    auto* chat = pool->GetInstanceAs<tumo::ChatPopUp>(layout, &game->Engine().Screen());
    ASSERT_NE(chat, nullptr) << tumo::EnumNameString(layout);
    ASSERT_NE(chat->TalkerName, nullptr);
    for (Language language : kLanguages) {
      tumo::LocalizationManager::Instance()->ChangeLanguage(language);
      for (const std::string& key : speakers) {
        chat->TalkerName->text = tumo::LocalizationManager::Instance()->GetStringByKey(key);
        std::vector<std::string> out;
        Overflowing(*chat->TalkerName, tumo::EnumNameString(layout) + " " + tumo::EnumNameString(language), out);
        faults.insert(faults.end(), out.begin(), out.end());
      }
    }
    pool->SaveInPool(chat);
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
