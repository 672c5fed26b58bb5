#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/csv_reader.h"
#include "content/csv_table.h"
#include "content/table_builder.h"
#include "core/game_fixture.h"
#include "dialogue/chat_pop_up.h"
#include "dialogue/dialogue_system.h"
#include "engine/app/engine.h"
#include "localization/localization_manager.h"

// A game with a dialogue table made from CSV rows and localization terms set
// by the test, with hooks that write down what the dialogues ask for.
class DialogueFixture : public GameFixture {
 protected:
  static constexpr const char* kHeading =
      "DialogueId,MustPickTriggerCount,Type,Condition,PreEffect,Effect,Choice1,Choice2,Choice3,Choice4,"
      "EffectC1,EffectC2,EffectC3,EffectC4\n";

  DialogueFixture() {
    dialogue = tumo::DialogueSystem::ins();
    Hooks().analytics.LogChooseDialogue = [this](const std::string& id, int choice, int count) {
      calls.push_back("analytics " + id + " " + std::to_string(choice) + " " + std::to_string(count));
    };
    Hooks().events.CommandToTriggerEffect = [this](const tumo::MultipleCommand& commands, const std::string& soid) {
      if (!commands.line.empty() && !commands.line[0].mainCommand.command.empty())
        calls.push_back("effect " + commands.line[0].mainCommand.command + " " + soid);
      return engine::Task{};
    };
    Hooks().events.SetupLineEffectAsync = [this](const std::string& line, const std::string&) {
      calls.push_back("line " + line);
      return engine::Task{};
    };
    // A price is recorded as the effect line it stands for.
    Hooks().events.ChangeResource = [this](const std::string& resourceId, std::int32_t amount) {
      calls.push_back("line changeResource[" + resourceId + "][" + std::to_string(amount) + "]");
      return engine::Task{};
    };
  }

  // Replaces the table with these rows (no heading).
  void Table(const std::string& rows) {
    tumo::TableBuilder builder("dialogues.csv", nullptr);
    dialogue->dialogues = builder.BuildDialogues(tumo::CSVTable::FromText(std::string(kHeading) + rows));
  }
  // Sets an English term; the package holds only the terms the test set.
  void Term(const std::string& key, const std::string& text) {
    terms[key] = text;
    std::string table = "Key,English\n";
    for (const auto& [k, v] : terms) {
      std::string quoted;
      for (char c : v) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      table += k + ",\"" + quoted + "\"\n";
    }
    tumo::LocalizationManager* localization = tumo::LocalizationManager::Instance();
    ASSERT_TRUE(localization->Package().LoadText(table, "test terms"));
    localization->Package().SetCurrentLanguage("English");
  }

  tumo::ChatPopUp* PopUp() { return dialogue->OpenPopUp(); }
  // Presses and releases at a point, a frame each, like a finger's tap.
  void TapAt(engine::Vec2 p) {
    game->Engine().GetInput().Press(p);
    Frames(1);
    game->Engine().GetInput().Release(p);
    Frames(1);
  }
  void Tap() { TapAt({540, 300}); }
  void TapNode(engine::UiNode* node) { TapAt(node->ScreenRect().Center()); }
  // Taps until the pop-up shows its answers (or closes), at most n times.
  void TapUntilChoices(int n = 10) {
    for (int i = 0; i < n && PopUp() && PopUp()->ShownChoices().empty(); ++i) {
      Tap();
      Frames(2);
    }
  }

  tumo::DialogueSystem* dialogue = nullptr;
  std::vector<std::string> calls;
  std::map<std::string, std::string> terms;
};
