#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/csv_reader.h"
#include "content/dialogue_data.h"
#include "content/event_data.h"
#include "dialogue/answer_words.h"
#include "engine/core/log.h"
#include "events/command_vocabulary.h"
#include "events/condition_words.h"
#include "events/effect_keys.h"
#include "events/effect_vocabulary.h"
#include "events/trigger_effect.h"
#include "tumo_build_paths.h"

namespace {

using tumo::MultipleCommand;
using tumo::SingleCommand;

// The words of the shipped tables that no row of the game's tables runs, as "column: word".
class ShippedWords {
 public:
  ShippedWords() {
    engine::LogCapture quiet;
    const std::filesystem::path tables = std::filesystem::path(TUMO_TEST_ASSETS) / "tables";
    events_ = tumo::EventData::Load(tables / "events.tbl");
    dialogues_ = tumo::DialogueData::Load(tables / "dialogues.tbl");
  }

  std::vector<std::string> Unknown() {
    // The event table's first record is the heading row, never an event.
    for (std::size_t i = 1; i < events_.datas.size(); ++i) {
      const tumo::EventTriggerData& e = events_.datas[i];
      Conditions("TriggerCondition", e.TriggerCondition);
      Conditions("IsSpecial", e.IsSpecial);
      Effects("TriggerEffect", e.TriggerEffect);
    }
    for (const tumo::SingleDialogue& d : dialogues_.datas) {
      Conditions("Condition", d.Condition);
      Effects("PreEffect", d.PreEffect);
      Effects("Effect", d.Effect);
      for (int i = 1; i <= 4; ++i) {
        Answers(*d.GetChoice(i));
        Effects("EffectC", *d.GetChoiceEffect(i));
      }
    }
    // The lessons that "takeClass" runs are effects the game writes itself.
    for (std::string_view lesson : tumo::kClassLessons) Effects("takeClass", Parse(lesson));
    return unknown_;
  }

  std::size_t Seen() const { return seen_; }

 private:
  static MultipleCommand Parse(std::string_view text) {
    engine::LogCapture quiet;
    return tumo::CSVReader::ParseCommand(text, -1);
  }
  // An empty cell parses as one line with an empty word: no word to run.
  static bool Empty(const SingleCommand& line) { return line.mainCommand.command.empty(); }

  void Conditions(std::string_view column, const MultipleCommand& cell) {
    for (const SingleCommand& line : cell.line) {
      if (Empty(line)) continue;
      ++seen_;
      const tumo::ConditionWord* word = tumo::FindConditionWord(line.mainCommand.command);
      if (!word) unknown_.push_back(std::string(column) + ": " + line.mainCommand.command);
      if (word && word->reads == tumo::ConditionReads::Nested)
        Conditions(column, Parse(line.mainCommand.GetParameter(0)));
    }
  }
  void Effects(std::string_view column, const MultipleCommand& cell) {
    for (const SingleCommand& line : cell.line) {
      if (Empty(line)) continue;
      ++seen_;
      if (!tumo::FindEffectWord(line.mainCommand.command))
        unknown_.push_back(std::string(column) + ": " + line.mainCommand.command);
      // A waiting event stores the effect it runs when it is collected.
      if (line.mainCommand.command == "wait") Effects("wait", Parse(line.mainCommand.GetParameter(3)));
    }
  }
  void Answers(const MultipleCommand& cell) {
    for (const SingleCommand& line : cell.line) {
      if (Empty(line)) continue;
      ++seen_;
      if (!tumo::FindAnswerWord(line.mainCommand.command)) unknown_.push_back("Choice: " + line.mainCommand.command);
    }
  }

  tumo::EventData events_;
  tumo::DialogueData dialogues_;
  std::vector<std::string> unknown_;
  std::size_t seen_ = 0;
};

TEST(WordTables, EveryWordOfTheShippedTablesIsARowOfTheGame) {
  ShippedWords words;
  EXPECT_EQ(words.Unknown(), std::vector<std::string>{});
  EXPECT_GT(words.Seen(), 100u);  // the tables were read
}

// The checker finds each word at the game's own row, and knows no other word.
template <class Row>
void ExpectVocabularyIsTheTable(const tumo::CommandVocabulary& vocabulary, std::span<const Row> rows) {
  ASSERT_EQ(vocabulary.Words().size(), rows.size()) << vocabulary.Kind();
  std::set<std::string_view> names;
  for (const Row& row : rows) {
    EXPECT_TRUE(names.insert(row.word.word).second) << "two rows for " << row.word.word;
    EXPECT_EQ(vocabulary.Find(row.word.word), &row.word) << row.word.word;
  }
}

TEST(WordTables, TheCheckersVocabulariesAreTheGamesTables) {
  ExpectVocabularyIsTheTable(tumo::ConditionVocabulary(), tumo::ConditionWords());
  ExpectVocabularyIsTheTable(tumo::EffectVocabulary(), tumo::EffectWords());
  for (const tumo::ConditionWord& row : tumo::ConditionWords())
    EXPECT_EQ(tumo::FindConditionWord(row.word.word), &row) << row.word.word;
  for (const tumo::EffectWord& row : tumo::EffectWords())
    EXPECT_EQ(tumo::FindEffectWord(row.word.word), &row) << row.word.word;
  // Answer words are read in any case, as the chat pop-up reads them.
  for (const tumo::AnswerWord& row : tumo::AnswerWords()) {
    std::string upper(row.word.word);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(tumo::FindAnswerWord(upper), &row) << upper;
  }
  EXPECT_EQ(tumo::FindAnswerWord("texts"), nullptr);
  EXPECT_EQ(tumo::FindEffectWord("dialoguen"), nullptr);  // effect words are exact
}

}  // namespace
