// Every word that takes an integer reads it by one rule: blanks around the
// number are dropped, one sign may lead, and the value must fit 32 bits. The
// cases below run through every such row of the condition, effect and answer
// tables, in the game and in the content checker.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/csv_reader.h"
#include "dialogue/answer_words.h"
#include "dialogue/dialogue_content_check.h"
#include "effect_fixture.h"
#include "event_fixture.h"
#include "events/command_vocabulary.h"
#include "events/condition_words.h"
#include "events/effect_vocabulary.h"
#include "events/trigger_effect.h"
#include "events/waiting_records.h"

namespace {

using tumo::ParamKind;
using tumo::VocabularyWord;

// A parameter of each kind that the word accepts, so that only the number decides.
std::string Sample(const VocabularyWord& word, std::size_t index, ParamKind kind) {
  // "wait" reads its seconds in mode "0" only.
  if (word.word == "wait" && index == 4) return "0";
  switch (kind) {
    case ParamKind::Text: return "money";
    case ParamKind::Resource: return "money";
    case ParamKind::Number: return "1.5";
    case ParamKind::Scene: return "Home";
    case ParamKind::Skin: return "TumoNormal";
    case ParamKind::Emotion: return tumo::EnumNameString(tumo::CharacterEmotionId::Happy);
    case ParamKind::Audio: return tumo::EnumNameString(tumo::AudioId::bgm_morning);
    case ParamKind::Phases: return "ms";
    case ParamKind::LoadingScreen: return "Normal";
    case ParamKind::ConditionCell: return "IsWeekday";
    case ParamKind::WaitPosition: return "s[Home]:so[tv]";
    case ParamKind::EventId: return "walk";
    case ParamKind::DialogueId: return "hi";
    case ParamKind::MiniGameId: return "Copy";
    case ParamKind::ProductId: return "kq_money_100";
    case ParamKind::Integer: return "1";
  }
  return "";
}

tumo::KnownIds SampleIds() {
  tumo::KnownIds ids;
  ids.events = {"walk"};
  ids.dialogues = {"hi"};
  ids.miniGames = {"Copy"};
  ids.products = {"kq_money_100"};
  return ids;
}

// The line of a word with `number` as its parameter `slot`.
std::string LineText(const VocabularyWord& word, std::size_t slot, const std::string& number) {
  std::string text(word.word);
  for (std::size_t i = 0; i < word.parameters.size(); ++i)
    text += "[" + (i == slot ? number : Sample(word, i, word.parameters[i])) + "]";
  if (word.needsSubCommand) text += ":so[tv]";
  return text;
}

std::string Logged(engine::LogCapture& logs) {
  std::string text;
  for (const engine::LogLine& line : logs.Take()) text += line.text + "\n";
  return text;
}

// Texts the rule reads as a number, for a value c.
std::vector<std::string> AcceptedForms(std::int64_t c) {
  const std::string n = std::to_string(c);
  std::vector<std::string> forms{" " + n, n + " ", "\t" + n + "\t", "  " + n + "  "};
  if (c >= 0) {
    forms.push_back("+" + n);
    forms.push_back(" +" + n + " ");
  }
  return forms;
}

// Texts the rule refuses, for a value c.
std::vector<std::string> RefusedForms(std::int64_t c) {
  const std::string n = std::to_string(c), magnitude = std::to_string(std::llabs(c));
  return {"",         "x",          n + "x",       n + " 1",      n + ".0",     "+-" + magnitude, "- " + magnitude,
          "++" + magnitude, "0x" + magnitude, "2147483648", "-2147483649", "99999999999"};
}

// What a line does in the game, as one text to compare.
using Outcome = std::function<std::string(const std::string& line)>;

// For one number slot of a word: a value whose line does something other than
// a refused number's line, and then every form of it does the same as its
// plain decimal form, and every refused text does the same as "x".
void ExpectOneRule(const VocabularyWord& word, std::size_t slot, const Outcome& outcome) {
  const std::string refused = outcome(LineText(word, slot, "x"));
  std::optional<std::int64_t> shown;
  for (std::int64_t c : {1, 3, 0, -10, 51, 2147483647}) {
    if (outcome(LineText(word, slot, std::to_string(c))) != refused) {
      shown = c;
      break;
    }
  }
  ASSERT_TRUE(shown) << word.word << ": no value shows whether parameter " << slot << " was read";
  const std::string plain = outcome(LineText(word, slot, std::to_string(*shown)));
  for (const std::string& form : AcceptedForms(*shown))
    EXPECT_EQ(outcome(LineText(word, slot, form)), plain) << LineText(word, slot, form);
  for (const std::string& form : RefusedForms(*shown))
    EXPECT_EQ(outcome(LineText(word, slot, form)), refused) << LineText(word, slot, form);
}

// Each number slot of the rows.
template <class Rows, class Each>
int ForEachNumberSlot(const Rows& rows, Each each) {
  int slots = 0;
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.word.parameters.size(); ++i)
      if (row.word.parameters[i] == ParamKind::Integer) {
        ++slots;
        each(row.word, i);
      }
  return slots;
}

// The checker passes every accepted form and refuses every other text with one message.
void ExpectCheckerRule(const VocabularyWord& word, std::size_t slot,
                       const std::function<std::vector<std::string>(const std::string& line)>& faults) {
  for (std::int64_t c : {3, -10}) {
    for (const std::string& form : AcceptedForms(c))
      EXPECT_EQ(faults(LineText(word, slot, form)), std::vector<std::string>{}) << LineText(word, slot, form);
    for (const std::string& form : RefusedForms(c))
      EXPECT_EQ(faults(LineText(word, slot, form)),
                std::vector<std::string>{"parameter '" + form + "' of '" + std::string(word.word) + "' is no integer"})
          << LineText(word, slot, form);
  }
}

tumo::MultipleCommand Parse(const std::string& text) {
  engine::LogCapture quiet;
  return tumo::CSVReader::ParseCommand(text, -1);
}

std::vector<std::string> VocabularyFaults(const tumo::CommandVocabulary& vocabulary, const std::string& line) {
  std::vector<std::string> faults;
  vocabulary.Check(Parse(line), SampleIds(), [&](std::string message) { faults.push_back(std::move(message)); });
  return faults;
}

TEST(NumberParameters, TheCheckerReadsEveryNumberParameterByOneRule) {
  int slots = ForEachNumberSlot(tumo::ConditionWords(), [](const VocabularyWord& word, std::size_t slot) {
    ExpectCheckerRule(word, slot,
                      [](const std::string& line) { return VocabularyFaults(tumo::ConditionVocabulary(), line); });
  });
  slots += ForEachNumberSlot(tumo::EffectWords(), [](const VocabularyWord& word, std::size_t slot) {
    ExpectCheckerRule(word, slot,
                      [](const std::string& line) { return VocabularyFaults(tumo::EffectVocabulary(), line); });
  });
  slots += ForEachNumberSlot(tumo::AnswerWords(), [](const VocabularyWord& word, std::size_t slot) {
    ExpectCheckerRule(word, slot, [](const std::string& line) {
      std::vector<std::string> faults;
      const tumo::CellSite site{"dialogues", "Choice1", 2};
      tumo::DialogueChoiceCheck()(site, Parse(line), [&](bool, std::string message) {
        faults.push_back(message.substr(std::string("Choice1: ").size()));
      });
      return faults;
    });
  });
  EXPECT_GE(slots, 20);
}

// Conditions and answers change nothing, so one game serves every line.
class NumberConditionsAndAnswers : public EventFixture {
 protected:
  NumberConditionsAndAnswers() {
    SetClock("2026-01-05T09:00:00");  // a Monday
    MakeEvents("");
    system->playerData.GameDay = 3;
    system->SetResource("money", 50);
    logs.Clear();
  }
};

TEST_F(NumberConditionsAndAnswers, EveryConditionWordReadsItsNumberByOneRule) {
  const int slots = ForEachNumberSlot(tumo::ConditionWords(), [this](const VocabularyWord& word, std::size_t slot) {
    ExpectOneRule(word, slot, [this](const std::string& line) {
      const bool value = manager->CommandToTriggerCondition(Parse(line), "", true, &Child());
      return std::string(value ? "true\n" : "false\n") + Logged(logs);
    });
  });
  EXPECT_GE(slots, 10);
}

TEST_F(NumberConditionsAndAnswers, EveryAnswerWordReadsItsNumberByOneRule) {
  const int slots = ForEachNumberSlot(tumo::AnswerWords(), [this](const VocabularyWord& word, std::size_t slot) {
    ExpectOneRule(word, slot, [this](const std::string& line) {
      const tumo::MultipleCommand cell = Parse(line);
      const tumo::AnswerWord* row = tumo::FindAnswerWord(cell.line.at(0).mainCommand.command);
      const std::string soid;
      tumo::ChatChoice choice;
      tumo::AnswerBuild build{false, soid, choice};
      row->run(cell.line[0].mainCommand, build);
      return choice.content + "|" + choice.rid + "|" + std::to_string(choice.cost) + "\n" + Logged(logs);
    });
  });
  EXPECT_EQ(slots, 2);
}

// A fresh game for each line: effects change the player, the waiting events and the log.
class EffectProbe : public EffectFixture {
 public:
  void TestBody() override {}

  std::string Outcome(const std::string& line) {
    SetClock("2026-03-02T10:00:00");
    system->playerData.CurrentGameTime = tumo::GameTime::MorningStart;
    AddChild();
    logs.Clear();
    engine::Task run = Run(line);
    for (int i = 0; i < 20 && !run.Done(); ++i) {
      if (open) {
        Close();
      } else {
        Frames(1);
      }
    }
    nlohmann::json shown = nlohmann::json::array();
    for (const Shown& s : popups) shown.push_back(s.what + "@" + s.soid);
    for (const Shown& s : dialogues) shown.push_back("dialogue " + s.what + "@" + s.soid);
    return nlohmann::json{{"done", run.Done()},
                          {"player", tumo::ToJson(system->playerData)},
                          {"waiting", tumo::ToJson(waiting->WaitingEvents())},
                          {"triggers", tumo::ToJson(waiting->TriggerEvents())},
                          {"shown", shown},
                          {"told", told},
                          {"log", Logged(logs)}}
        .dump();
  }
};

TEST(NumberParameters, EveryEffectWordReadsItsNumberByOneRule) {
  const int slots = ForEachNumberSlot(tumo::EffectWords(), [](const VocabularyWord& word, std::size_t slot) {
    ExpectOneRule(word, slot, [](const std::string& line) { return EffectProbe().Outcome(line); });
    engine::Log::SetEcho(false);  // each probe's game gives the log back to the terminal
  });
  EXPECT_GE(slots, 10);
}

}  // namespace
