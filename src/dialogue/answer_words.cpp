/*
 * Builds the text and price of a dialogue answer from the lines of its cell. A word is looked up
 * in one table, and the function in its row adds to the AnswerBuild passed along: text is appended
 * line by line, while a later price replaces an earlier one. A line with the wrong number of
 * parameters adds nothing.
 */
#include "dialogue/answer_words.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "content/csv_reader.h"
#include "core/game_system.h"
#include "dialogue/dialogue_keys.h"
#include "engine/core/int32_range.h"
#include "engine/core/log.h"
#include "localization/localization_manager.h"

namespace tumo {

namespace {

using engine::Log;

std::string SpriteTag(const std::string& rid) { return "<sprite name=" + rid + ">"; }

bool EqualsInAnyCase(std::string_view a, std::string_view b) {
  // Equal sizes let one index run over both texts. The cast below is needed because tolower is
  // undefined for a negative char.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void Text(const SubCommand& line, AnswerBuild& build) {
  if (line.parameters.size() != 1) {
    Log::Warning("text command should have 1 parameters");
    return;
  }
  const std::string text = LocalizationManager::KeyText(DialogueChoiceKey(line.parameters[0]));
  build.choice.content += build.richText ? text : LocalizationManager::ReplaceSpecialCharacter(text, build.soid);
}

// The icon of resource p[0], then the signed price when it is not 0.
void AddPrice(const SubCommand& line, AnswerBuild& build, std::int32_t cost) {
  build.choice.rid = line.parameters[0];
  build.choice.cost = cost;
  // A price of -10 puts -10 after the icon, and 10 gets no plus sign. A price of 0 is still stored
  // but shows the icon alone.
  if (cost != 0) build.choice.content += (build.richText ? " " : "") + std::to_string(cost);
}

void Icon(const SubCommand& line, AnswerBuild& build) {
  if (line.parameters.size() != 2) {
    Log::Warning("icon command should have 2 parameters");
    return;
  }
  build.choice.content += SpriteTag(line.parameters[0]);
  // An amount that isn't a number leaves the icon in place without a price.
  if (const std::optional<std::int32_t> amount = CSVReader::TryParseInt(line.parameters[1]))
    AddPrice(line, build, *amount);
}

void IconPercent(const SubCommand& line, AnswerBuild& build) {
  if (build.richText) return;
  if (line.parameters.size() != 2) {
    Log::Warning("icon command should have 2 parameters");
    return;
  }
  build.choice.content += SpriteTag(line.parameters[0]);
  const std::optional<std::int32_t> percent = CSVReader::TryParseInt(line.parameters[1]);
  if (!percent) return;
  GameSystem* system = GameSystem::ins();
  // Held in 64 bits so that multiplying by the percent isn't done in 32. For 155 and -10 the
  // product is -1550, and a hundredth of it is -15.5 before rounding.
  const std::int64_t have = system ? system->GetResource(line.parameters[0]) : 0;
  // In single precision, halves rounded to even: -10 % of 155 is -16. A
  // share beyond the whole amounts costs the nearest one.
  const float exact = static_cast<float>(have * *percent) * 0.01f;
  AddPrice(line, build, engine::RoundToInt32(exact));
}

const std::vector<AnswerWord>& Table() {
  using K = ParamKind;
  // Built at the first call and kept for the rest of the run, so the span and the row pointers
  // handed out stay valid.
  static const std::vector<AnswerWord> words = {
      {{"text", {K::Text}}, Text},
      {{"icon", {K::Resource, K::Integer}}, Icon},
      {{"iconpercent", {K::Resource, K::Integer}}, IconPercent},
  };
  return words;
}

}  // namespace

std::span<const AnswerWord> AnswerWords() { return Table(); }

const AnswerWord* FindAnswerWord(std::string_view word) {
  for (const AnswerWord& row : Table())
    if (EqualsInAnyCase(row.word.word, word)) return &row;
  return nullptr;
}

}  // namespace tumo
