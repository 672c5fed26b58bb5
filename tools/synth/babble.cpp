#include "babble.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace synth {

namespace {

// Tumo's speaking pitch (E5) and how far a line may wander from it.
constexpr int kBasePitch = 76;
constexpr int kLowestPitch = 69;
constexpr int kHighestPitch = 88;
// A long line is spoken faster rather than cut, so that no clip outlasts this.
constexpr double kMaxSeconds = 4.0;
constexpr double kTempo = 120;
constexpr double kFastestTempo = 400;  // the fastest a score may be
// A name the game fills in is babbled as this many syllables.
constexpr int kNameSyllables = 2;

// Reads one UTF-8 code point at pos and moves past it; a broken sequence
// reads as U+FFFD and moves one byte on.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
  const bool whole = extra < 4 && pos + extra < text.size();
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (std::size_t i = 1; whole && i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) break;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
    if (i == extra) {
      pos += extra + 1;
      return cp;
    }
  }
  ++pos;
  return extra == 0 ? cp : U'\uFFFD';
}

bool IsHan(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsAsciiLetterOrDigit(char32_t c) { return c < 0x80 && std::isalnum(static_cast<int>(c)); }

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// Vowel groups, less a silent final "e" ("home", not "little"); one a digit.
int EnglishSyllables(const std::string& word) {
  std::string w;
  int digits = 0;
  for (char c : word) {
    if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
    else if (std::isalpha(static_cast<unsigned char>(c))) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  int groups = 0;
  for (std::size_t i = 0; i < w.size(); ++i)
    if (IsVowel(w[i]) && (i == 0 || !IsVowel(w[i - 1]))) ++groups;
  if (groups > 1 && w.size() > 2 && w.back() == 'e' && !IsVowel(w[w.size() - 2]) && w[w.size() - 2] != 'l') --groups;
  // A consonant left over from a contraction ("'s", "'t") is no syllable of its own.
  if (groups == 0 && w.size() > 1) groups = 1;
  return groups + digits;
}

enum class Mark { None, Short, Long, Question, Exclamation };

Mark MarkOf(char32_t c) {
  switch (c) {
    case U',': case U';': case U':': case U'，': case U'、': case U'；': case U'：': case U'—': case U'–':
      return Mark::Short;
    case U'.': case U'。': case U'…': case U'~': case U'～':
      return Mark::Long;
    case U'?': case U'？':
      return Mark::Question;
    case U'!': case U'！':
      return Mark::Exclamation;
    default:
      return Mark::None;
  }
}

class Splitter {
 public:
  std::vector<Syllable> Run(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      if (text[pos] == '@') {
        Markup(text, pos);
        continue;
      }
      if (text[pos] == '<') {
        // A rich-text tag such as <b> or <color=#fff> is not spoken.
        const std::size_t close = text.find('>', pos);
        if (close != std::string_view::npos && close - pos < 40) {
          pos = close + 1;
          continue;
        }
      }
      const char32_t c = NextCodePoint(text, pos);
      if (IsAsciiLetterOrDigit(c) || ((c == U'\'' || c == U'’') && !word_.empty())) {
        word_ += static_cast<char>(c < 0x80 ? c : '\'');
        continue;
      }
      FlushWord();
      if (IsHan(c)) {
        syllables_.push_back({});
        continue;
      }
      const Mark mark = MarkOf(c);
      if (mark != Mark::None) EndPhrase(mark);
    }
    FlushWord();
    EndPhrase(Mark::None);
    if (!syllables_.empty()) syllables_.back().pause = Pause::None;
    return std::move(syllables_);
  }

 private:
  // A markup token as the game expands it: by the longest known name that
  // follows the "@" ("@lbGo" is a line break and "Go").
  void Markup(std::string_view text, std::size_t& pos) {
    static constexpr std::array<std::string_view, 10> kTokens{
        "scene_object_", "skinName", "emotion", "player", "source", "child", "param", "bold", "Icon", "lb"};
    const std::string_view rest = text.substr(pos + 1);
    const auto token = std::find_if(kTokens.begin(), kTokens.end(), [&](std::string_view t) { return rest.starts_with(t); });
    if (token == kTokens.end()) {
      ++pos;  // a lone "@" is not spoken
      return;
    }
    pos += 1 + token->size();
    const auto skipWhile = [&](auto keep) {
      while (pos < text.size() && keep(static_cast<unsigned char>(text[pos]))) ++pos;
    };
    if (*token == "param") skipWhile([](unsigned char c) { return std::isdigit(c) != 0; });
    if (*token == "scene_object_") skipWhile([](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
    // "@emotion[Joy]", "@Icon[money]" and "@skinName[id]" carry a word that is not read out;
    // "@bold[...]" is read, so its brackets are simply passed over.
    if ((*token == "emotion" || *token == "Icon" || *token == "skinName") && pos < text.size() && text[pos] == '[') {
      const std::size_t close = text.find(']', pos);
      pos = close == std::string_view::npos ? text.size() : close + 1;
    }
    if (*token == "lb") {
      EndPhrase(Mark::Short);
    } else if (*token != "emotion" && *token != "Icon" && *token != "bold") {
      FlushWord();
      for (int i = 0; i < kNameSyllables; ++i) syllables_.push_back({.wordEnd = i == kNameSyllables - 1});
    }
  }

  void FlushWord() {
    if (word_.empty()) return;
    const int count = EnglishSyllables(word_);
    for (int i = 0; i < count; ++i) syllables_.push_back({.wordEnd = i == count - 1});
    word_.clear();
  }

  void EndPhrase(Mark mark) {
    FlushWord();
    // Marks in a row ("?!", "……") end one phrase: they add to the one just ended.
    std::size_t from = phraseStart_;
    if (from == syllables_.size()) from = lastPhraseStart_;
    if (from >= syllables_.size()) return;
    for (std::size_t i = from; i < syllables_.size(); ++i) {
      syllables_[i].question = syllables_[i].question || mark == Mark::Question;
      syllables_[i].exclamation = syllables_[i].exclamation || mark == Mark::Exclamation;
    }
    Syllable& last = syllables_.back();
    last.phraseEnd = true;
    last.wordEnd = true;
    const Pause pause = mark == Mark::Short ? Pause::Short : mark == Mark::None ? Pause::None : Pause::Long;
    last.pause = std::max(last.pause, pause);
    lastPhraseStart_ = from;
    phraseStart_ = syllables_.size();
  }

  std::vector<Syllable> syllables_;
  std::string word_;
  std::size_t phraseStart_ = 0;
  std::size_t lastPhraseStart_ = 0;
};

std::string NoteName(int pitch) {
  static constexpr std::array<const char*, 12> names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(names[static_cast<std::size_t>(pitch % 12)]) + std::to_string(pitch / 12 - 1);
}

// A small generator seeded by the text, so a line babbles the same every build.
class Wobble {
 public:
  explicit Wobble(std::string_view text) {
    for (unsigned char c : text) state_ = (state_ ^ c) * 0x100000001B3ULL;
  }
  // -1, 0, 1 or 2.
  int Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int>((state_ >> 32) % 4) - 1;
  }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ULL;
};

struct Step {
  int pitch;
  const char* length;
  double beats;
};

}  // namespace

std::vector<Syllable> SplitSyllables(std::string_view text) { return Splitter().Run(text); }

std::string BabbleScore(std::string_view text) {
  std::vector<Syllable> syllables = SplitSyllables(text);
  // A line without a syllable ("……") is a little hum.
  if (syllables.empty()) syllables.push_back({.wordEnd = true, .phraseEnd = true});

  Wobble wobble(text);
  std::vector<Step> steps;
  double beats = 0;
  std::size_t phraseStart = 0;
  for (std::size_t i = 0; i < syllables.size(); ++i) {
    if (!syllables[i].phraseEnd) continue;
    const std::size_t count = i - phraseStart + 1;
    for (std::size_t k = 0; k < count; ++k) {
      const Syllable& s = syllables[phraseStart + k];
      const std::size_t fromEnd = count - 1 - k;
      int contour;
      if (s.question) {
        // Level, then up a third and a sixth on the last two syllables.
        contour = fromEnd == 0 ? (count == 1 ? 5 : 7) : fromEnd == 1 ? 3 : 0;
      } else {
        // A statement drifts down from a little above the base and settles at the end.
        const double along = count == 1 ? 1.0 : static_cast<double>(k) / static_cast<double>(count - 1);
        contour = static_cast<int>(std::lround(2 - 4 * along)) - (fromEnd == 0 ? 1 : 0);
      }
      const int jitter = s.question && fromEnd < 2 ? 0 : wobble.Next();
      const int pitch = std::clamp(kBasePitch + contour + jitter + (s.exclamation ? 2 : 0), kLowestPitch, kHighestPitch);
      const Step step = s.phraseEnd ? Step{pitch, "8", 0.5} : s.wordEnd ? Step{pitch, "16.", 0.375} : Step{pitch, "16", 0.25};
      steps.push_back(step);
      beats += step.beats;
      if (s.pause == Pause::Short) {
        steps.push_back({-1, "16", 0.25});
        beats += 0.25;
      } else if (s.pause == Pause::Long) {
        steps.push_back({-1, "8", 0.5});
        beats += 0.5;
      }
    }
    phraseStart = i + 1;
  }

  const double seconds = beats * 60 / kTempo;
  const double tempo = std::min(kFastestTempo, std::ceil(seconds > kMaxSeconds ? kTempo * seconds / kMaxSeconds : kTempo));

  std::ostringstream score;
  score << "# Tumo babbles " << syllables.size() << " syllables.\n"
        << "tempo " << tempo << "\nrate 11025\nvolume 1\n\n"
        << "# A reedy little voice that leans into each syllable.\n"
        << "instrument voice\n"
           "  wave square\n  duty 0.3\n  adsr 0.015 0.08 0.6 0.05\n  lowpass 2200 1.6\n  highpass 180\n"
           "  vibrato 7 0.25\n  sweep 1.5 0.05\n  detune 9\n  gate 0.8\n  volume 0.26\n\n"
        << "# The breath of a consonant at the start of each syllable.\n"
        << "instrument breath\n"
           "  wave noise\n  adsr 0.001 0.02 0 0.01\n  highpass 2500\n  lowpass 5000\n  volume 0.08\n\n"
        << "track babble voice\n ";
  for (const Step& step : steps) score << ' ' << (step.pitch < 0 ? std::string("r") : NoteName(step.pitch)) << ' ' << step.length;
  score << "\n\ntrack consonants breath\n ";
  for (const Step& step : steps) score << ' ' << (step.pitch < 0 ? "r" : "C5") << ' ' << step.length;
  score << "\n";
  return score.str();
}

}  // namespace synth
