/*
 * Turns the sentences that the child speaks into babble scores, and compares the scores on disk
 * with the texts they come from. The dialogue table gives the keys and the terms table gives the
 * texts; joined, they form a list of sentences, from which a map from score file to score text is
 * computed in memory. The command and the content check both start from that same list and map, so
 * they agree on what a score should hold. The command brings the folder in line with the map,
 * while the check only reads and reports.
 */
#include "voice_scores.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "content/content_checker.h"
#include "content/csv_reader.h"
#include "content/dialogue_data.h"
#include "dialogue/dialogue_keys.h"
#include "localization/localization_package.h"
#include "synth/babble.h"

namespace tumo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTermsCsv = "localization/terms.csv";
constexpr std::string_view kVoiceFolder = "audio/scores/dialogue";
// A file with one of these endings counts as a clip; a ".txt" score is looked for separately.
constexpr std::array<std::string_view, 3> kClipExtensions{".ogg", ".wav", ".mp3"};

struct Texts {
  std::string english;
  std::string cantonese;
};

// The English and Cantonese text of every term; empty when the file cannot be read.
std::map<std::string, Texts, std::less<>> ReadTexts(const fs::path& assets) {
  std::map<std::string, Texts, std::less<>> texts;
  const std::optional<std::string> file = CSVReader::ReadCSVfile(assets / kTermsCsv);
  if (!file) return texts;
  const CSVTable table = CSVTable::FromText(*file);
  if (table.rows.empty()) return texts;
  const std::vector<std::string>& heading = table.rows[0].cells;
  // A heading that is not found gives the index one past the last heading. The cell lookup below
  // then normally finds no such cell and yields an empty text, just as it does for a row cut
  // short.
  const auto column = [&](std::string_view name) {
    return static_cast<std::size_t>(std::find(heading.begin(), heading.end(), name) - heading.begin());
  };
  const std::size_t english = column("English"), cantonese = column("Cantonese");
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const std::vector<std::string>& cells = table.rows[r].cells;
    if (cells.empty() || cells[0].empty() || cells[0] == LocalizationPackage::EnabledRow) continue;
    const auto cell = [&](std::size_t i) { return i < cells.size() ? cells[i] : std::string(); };
    texts.emplace(cells[0], Texts{cell(english), cell(cantonese)});  // the first of a repeated key, as the game
  }
  return texts;
}

// Gives nullopt for a file that cannot be opened, which callers tell apart from an empty one.
// Binary mode keeps line endings as they are, so that comparing with a computed score is exact.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AnyClipExists(const fs::path& assets, const std::string& name) {
  return std::any_of(kClipExtensions.begin(), kClipExtensions.end(), [&](std::string_view extension) {
    return fs::is_regular_file(assets / "audio" / "dialogue" / (name + std::string(extension)));
  });
}

// The result is both the key in the score map and the path below the assets folder, so it is
// always joined with "/".
std::string ScoreFile(const std::string& clip) { return std::string(kVoiceFolder) + "/" + clip + ".txt"; }

}  // namespace

std::vector<ChildSentence> ChildSentences(const DialogueData& dialogues, const fs::path& assets) {
  const auto texts = ReadTexts(assets);
  std::vector<ChildSentence> sentences;
  std::set<std::string> seen;
  // Returns true only when a sentence was added. A key without a term and a key already taken both
  // give false, which is what ends the numbered run below.
  const auto add = [&](const std::string& key, std::int32_t line) {
    const auto found = texts.find(key);
    if (found == texts.end() || !seen.insert(key).second) return false;
    sentences.push_back({key, line, found->second.english, found->second.cantonese});
    return true;
  };
  for (const SingleDialogue& row : dialogues.datas) {
    if (row.type != SingleDialogue::Type::C) continue;
    // Its one sentence, or its numbered ones up to the first gap, as the chat pop-up reads them.
    if (add(DialogueSentenceKey(row.DialogueId), row.SourceLine)) continue;
    // With terms for numbers 0, 1 and 3, the row gives two sentences: the missing 2 stops the
    // loop. Each carries the line of the same row.
    for (int n = 0; n < kMaxSentences && add(DialogueSentenceKey(row.DialogueId, n), row.SourceLine); ++n) {
    }
  }
  return sentences;
}

// Each sentence gives two entries, so three sentences with distinct keys make six scores. An empty
// text still gets a score, since the babble falls back to a single hummed syllable.
std::map<std::string, std::string> VoiceScores(const std::vector<ChildSentence>& sentences) {
  std::map<std::string, std::string> scores;
  for (const ChildSentence& s : sentences) {
    scores[ScoreFile(s.key + "_z")] = synth::BabbleScore(s.cantonese);
    scores[ScoreFile(s.key + "_c")] = synth::BabbleScore(s.english);
  }
  return scores;
}

int WriteVoiceScores(const fs::path& assets, std::ostream& out, std::ostream& err) {
  ContentChecker reader;  // no checks: the tables as the game reads them
  const ContentChecker::Tables tables = reader.Run(assets);
  const std::map<std::string, std::string> scores = VoiceScores(ChildSentences(tables.dialogues, assets));
  // A folder that already exists is no error here, so the command can be run again and again.
  std::error_code error;
  fs::create_directories(assets / kVoiceFolder, error);
  if (error) {
    err << "error: cannot make " << (assets / kVoiceFolder).string() << "\n";
    return 1;
  }
  std::size_t written = 0, removed = 0;
  // The name is rebuilt in the form of the map's keys, or no file would match and every score
  // would be removed. Files with another extension stay.
  for (const fs::directory_entry& entry : fs::directory_iterator(assets / kVoiceFolder, error)) {
    const std::string file = std::string(kVoiceFolder) + "/" + entry.path().filename().string();
    if (entry.path().extension() == ".txt" && !scores.contains(file) && fs::remove(entry.path(), error)) ++removed;
  }
  for (const auto& [file, score] : scores) {
    if (ReadFile(assets / file) == score) continue;  // untouched, so the build renders it no more
    std::ofstream text(assets / file, std::ios::binary);
    text << score;
    if (!text) {
      err << "error: cannot write " << (assets / file).string() << "\n";
      return 1;
    }
    ++written;
  }
  out << "tumo-content: " << scores.size() << " voice scores, " << written << " written, " << removed
      << " removed\n";
  return 0;
}

void AddVoiceChecks(ContentChecker& checker) {
  checker.AddAssetsCheck([](const ContentChecker::Tables& tables, const fs::path& assets,
                            const ContentChecker::TablesFault& fault) {
    const std::vector<ChildSentence> sentences = ChildSentences(tables.dialogues, assets);
    // Computed afresh and never written, to compare with the files. It holds both suffixes of
    // every sentence, so the lookup with at() below finds its key.
    const std::map<std::string, std::string> scores = VoiceScores(sentences);
    for (const ChildSentence& s : sentences) {
      // A clip under the key itself serves every language.
      if (AnyClipExists(assets, s.key) || fs::is_regular_file(assets / ScoreFile(s.key))) continue;
      for (const std::string suffix : {"_z", "_c"}) {
        const std::string clip = s.key + suffix;
        // An existing clip settles this language, so its score may be missing or out of date
        // without a report.
        if (AnyClipExists(assets, clip)) continue;
        const std::optional<std::string> score = ReadFile(assets / ScoreFile(clip));
        if (!score)
          fault(ContentChecker::kDialoguesCsv, s.line, false,
                "sentence '" + s.key + "' of the child has no voice clip '" + clip + "' (" + ScoreFile(clip) +
                    "); run tumo-content voices");
        else if (*score != scores.at(ScoreFile(clip)))
          fault(ContentChecker::kDialoguesCsv, s.line, false,
                "voice score " + ScoreFile(clip) + " no longer follows sentence '" + s.key +
                    "'; run tumo-content voices");
      }
    }
  });
}

}  // namespace tumo
