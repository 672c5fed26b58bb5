#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../core/game_fixture.h"
#include "core/enum_names.h"
#include "dialogue/chat_pop_up.h"
#include "engine/ui/label.h"
#include "events/wait_log_ui.h"
#include "localization/localization_manager.h"
#include "engine/ui/button.h"
#include "minigames/mini_game_layout.h"
#include "minigames/mini_game_manager.h"
#include "minigames/mini_game_menu_ui.h"
#include "tutorial/tutorial_system.h"
#include "widgets/object_pool.h"
#include "hud/player_status_ui.h"
#include "tumo_build_paths.h"

namespace {

using tumo::Language;
using tumo::ObjectType;
using tumo::TextSize;

constexpr Language kLanguages[] = {Language::English, Language::ChineseTrad, Language::Cantonese,
                                   Language::ChineseSimp};
constexpr TextSize kTextSizes[] = {TextSize::Normal, TextSize::Large, TextSize::Larger};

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

// Every shown button's word that comes closer than the margin to the button's
// edge: the text as set (centred in its label), against the button's rectangle.
void CrowdedWords(engine::Node& node, const std::string& where, std::vector<std::string>& out) {
  constexpr float kMargin = 24;
  if (!node.ActiveInHierarchy()) return;
  if (auto* button = dynamic_cast<engine::Button*>(&node)) {
    const engine::Rect box = button->ScreenRect();
    for (const auto& child : button->Children()) {
      auto* label = dynamic_cast<engine::Label*>(child.get());
      if (!label || !label->ActiveInHierarchy() || label->text.empty()) continue;
      const float half = std::min(label->PreferredSize().x, label->size.x) / 2;
      const float centre = label->ScreenRect().Center().x;
      if (centre - half < box.x + kMargin || centre + half > box.x + box.w - kMargin) {
        std::ostringstream line;
        line << where << ": " << label->Name() << " \"" << label->text << "\" reaches within " << kMargin
             << " px of " << button->Name() << "'s edge";
        out.push_back(line.str());
      }
    }
  }
  for (const auto& child : node.Children()) CrowdedWords(*child, where, out);
}

// Pairs of the shown boxes (images) among the node's children, and the
// children of its groups, that cover one another.
void OverlappingBoxes(engine::Node& parent, const std::string& where, std::vector<std::string>& out) {
  std::vector<engine::UiNode*> boxes;
  for (const auto& child : parent.Children()) {
    auto* ui = dynamic_cast<engine::UiNode*>(child.get());
    if (!ui || !ui->ActiveInHierarchy()) continue;
    if (dynamic_cast<engine::Image*>(ui)) boxes.push_back(ui);
    else if (!dynamic_cast<engine::Label*>(ui))
      for (const auto& inner : ui->Children())
        if (auto* box = dynamic_cast<engine::UiNode*>(inner.get()); box && box->ActiveInHierarchy()) boxes.push_back(box);
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const engine::Rect a = boxes[i]->ScreenRect(), b = boxes[j]->ScreenRect();
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      if (!apart) out.push_back(where + ": " + boxes[i]->Name() + " covers " + boxes[j]->Name());
    }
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

// ... at every text size the player can choose.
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
  for (TextSize size : kTextSizes) {
    system->SetTextSize(size);
    for (Language language : kLanguages) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(language);
    for (const auto& [name, open] : screens) {
      open();
      for (const std::string& f : Check(tumo::EnumNameString(size) + " " + tumo::EnumNameString(language) + " " + name))
        faults.push_back(f);
      hud->ClosePopUp();
      if (hud->MiniGamePopup.Get()) hud->MiniGamePopup->Close();
      Frames(2);
    }
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Each mini-game in every language: its ready stage, its pause panel and its
// results, every label fitting and every button's word clear of its edges;
// the results' score box and lines apart.
TEST_F(TextFit, EveryLabelOfTheMiniGamesFitsInEveryLanguage) {
  tumo::MiniGameManager* games = tumo::MiniGameManager::ins();
  ASSERT_NE(games, nullptr);
  games->UnlockMiniGame("copy");
  using Stage = tumo::MiniGameManager::Stage;
  auto until = [&](Stage stage) {
    for (int i = 0; i < 6000 && games->stage() != stage; ++i) Frames(1);
    return games->stage() == stage;
  };
  std::vector<std::string> faults;
  auto check = [&](const std::string& where) {
    for (const std::string& f : Check(where)) faults.push_back(f);
    CrowdedWords(game->Engine().Screen(), where, faults);
  };
  for (Language language : kLanguages) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(language);
    for (const char* id : {"fish", "copy"}) {
      const std::string where = tumo::EnumNameString(language) + " " + id;
      games->initMiniGame(id);
      ASSERT_TRUE(until(Stage::Ready)) << where;
      Frames(60);  // the goal and target lines are up
      check(where + " ready");
      tumo::MiniGameLayout* layout = games->layoutInst.Get();
      ASSERT_NE(layout, nullptr) << where;
      layout->PauseGame();
      check(where + " pause panel");
      layout->ContinueGame();
      ASSERT_TRUE(until(Stage::Results)) << where;
      Frames(30);
      check(where + " results");
      engine::Node* board = layout->Find("ResultBoard");
      ASSERT_NE(board, nullptr);
      // The score's box is a node of its own, so that the lines can keep clear of it.
      if (!board->Find("ScoreBox")) faults.push_back(where + " results: the score's box is no node of its own");
      OverlappingBoxes(*board, where + " results", faults);
      games->CloseGame();
      Frames(60);
      tumo::PlayerStatusUI::ins()->ClosePopUp();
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

// Every sentence and every answer of the dialogue table, in each chat layout
// and every language, at the largest text size: the sentence fits the chat's
// text box and the answer its button, as the pop-up shows them.
TEST_F(TextFit, EverySentenceAndAnswerFitsItsBoxAtTheLargestTextSize) {
  std::vector<std::string> sentences, answers;
  for (const std::string& key : KeysStartingWith("dialogue_"))
    (key.starts_with("dialogue_choice_") ? answers : sentences).push_back(key);
  ASSERT_GT(sentences.size(), 300u);
  ASSERT_GT(answers.size(), 50u);
  system->SetTextSize(TextSize::Larger);
  tumo::ObjectPool* pool = tumo::ObjectPool::ins();
  ASSERT_NE(pool, nullptr);
  std::vector<std::string> faults;
  for (ObjectType layout : {ObjectType::ChatPopUpScene, ObjectType::ChatPopUpSceneObject, ObjectType::ChatPopUpMobile}) {
    auto* chat = pool->GetInstanceAs<tumo::ChatPopUp>(layout, &game->Engine().Screen());
    ASSERT_NE(chat, nullptr) << tumo::EnumNameString(layout);
    EXPECT_EQ(chat->Content->ShownFontSize(), chat->Content->fontSize * 3 / 2) << "the chat text is set 1.5 times as large";
    for (Language language : kLanguages) {
      tumo::LocalizationManager::Instance()->ChangeLanguage(language);
      const std::string where = tumo::EnumNameString(layout) + " " + tumo::EnumNameString(language) + " ";
      for (const std::string& key : sentences) {
        chat->ShowSentence(tumo::LocalizationManager::Instance()->GetStringByKey(key));
        Overflowing(*chat->Content, where + key, faults);
      }
      for (const std::string& key : answers) {
        tumo::ChatChoice choice;
        choice.content = tumo::LocalizationManager::Instance()->GetStringByKey(key);
        chat->PopChoice(chat->C1Obj, chat->C1Text, &choice);
        Overflowing(*chat->C1Obj, where + key, faults);
      }
    }
    pool->SaveInPool(chat);
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// Every wait log's message, every phase it waits for and its finished text, in
// every language at the largest text size: the log grows to hold them.
TEST_F(TextFit, EveryWaitLogFitsAtTheLargestTextSize) {
  std::vector<std::string> messages = KeysStartingWith("dialogue_waiting_");
  ASSERT_GT(messages.size(), 5u);
  const std::vector<std::string> times = KeysStartingWith("waiting_");
  ASSERT_GE(times.size(), 4u);
  system->SetTextSize(TextSize::Larger);
  auto* log = game->Engine().Screen().Add<tumo::WaitLogUI>();
  std::vector<std::string> faults;
  for (Language language : kLanguages) {
    tumo::LocalizationManager::Instance()->ChangeLanguage(language);
    for (const std::string& message : messages) {
      for (const std::string& time : times) {
        log->MessageText->text = tumo::LocalizationManager::Instance()->GetStringByKey(message);
        log->TimeText->text = tumo::LocalizationManager::Instance()->GetStringByKey(time);
        log->Place({540, 960});
        Overflowing(*log, tumo::EnumNameString(language) + " " + message + " " + time, faults);
      }
    }
  }
  EXPECT_EQ(log->TimeText->ShownFontSize(), log->TimeText->fontSize * 3 / 2);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
