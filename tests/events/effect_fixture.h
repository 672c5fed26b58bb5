#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/csv_reader.h"
#include "core/game_fixture.h"
#include "engine/task/task.h"
#include "events/trigger_effect.h"
#include "events/waiting_manager.h"

// A game with a waiting manager and fake services behind the effect hooks: a
// text of every key (a key listed in missingKeys reads empty), message pop-ups
// and dialogues that stay open until the test closes them, and a record of
// what the HUD, scenes and audio were told.
class EffectFixture : public GameFixture {
 protected:
  struct Shown {
    std::string what;  // the text of a message, or the id of a dialogue
    std::string soid;
  };

  EffectFixture() {
    game->DropEventServices();
    waiting = std::make_unique<tumo::WaitingManager>(*game);
    // No scene is loaded: the scene manager went with the event services.
    Hooks().scenes.GetCurrentSceneId = [] { return tumo::SceneId::None; };
    Hooks().localization.GetStringByKey = [this](const std::string& key) {
      for (const std::string& missing : missingKeys)
        if (missing == key) return std::string();
      return "T(" + key + ")";
    };
    Hooks().localization.UseParameter = [](const std::string& text, const std::vector<std::string>& params) {
      if (text.empty()) return text;  // as "@param" filling leaves a missing text empty
      std::string out = text;
      for (const std::string& p : params) out += " " + p;
      return out;
    };
    Hooks().dialogue.ScenePopup = [this](const std::string& text, const std::string& soid) {
      return Open(popups, text, soid);
    };
    Hooks().dialogue.Popup = [this](const std::string& id, const std::string& soid) { return Open(dialogues, id, soid); };
    Hooks().dialogue.NoticeBattleDay = [this] { return Open(dialogues, "NoticeBattleDay", ""); };
    Hooks().loading.LoadScene = [this](tumo::SceneId sid, tumo::LoadingScreenType, const std::string&, bool, bool) {
      told.push_back("LoadScene " + tumo::EnumNameString(sid));
    };
  }
  ~EffectFixture() override { waiting.reset(); }

  // Starts an effect cell for soid; the returned sequence ends with the runner.
  engine::Task Run(const std::string& cell, const std::string& soid = "") {
    return tumo::CommandToTriggerEffect(tumo::CSVReader::ParseCommand(cell, -1), soid);
  }
  // Closes the open pop-up or dialogue and lets the runner go on.
  void Close() {
    open = false;
    Frames(2);
  }
  // The child: the player's first character, made when the save has none.
  tumo::CharacterPresistentData& AddChild() {
    if (system->GetCharacterCount() == 0)
      system->AddNewCharacter(tumo::SceneId::Home, tumo::CharacterSkinId::TumoNormal, 3, 2);
    return *system->GetCharacterData(0);
  }
  void RemoveCharacters() {
    system->playerData.Characters.clear();
    system->CharacterDict.clear();
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : logs.Take())
      if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  std::unique_ptr<tumo::WaitingManager> waiting;
  std::vector<std::string> missingKeys;
  std::vector<Shown> popups;
  std::vector<Shown> dialogues;
  std::vector<std::string> told;
  bool open = false;

 private:
  engine::Task Open(std::vector<Shown>& into, std::string what, std::string soid) {
    into.push_back({what, soid});
    open = true;
    while (open) co_await engine::NextFrame{};
  }
};
