/*
 * Turns the text of a score into a Score and a list of errors. ParseScore splits the text into
 * lines and feeds their words to a Parser, which applies settings at once but only stores the
 * words of tracks and patterns. Finish then expands repeats and patterns and gives the notes their
 * times, so a track may use a pattern written further down, while an instrument must stand above
 * the track that names it. Errors are gathered instead of ending the parse, and are put in line
 * order at the end.
 */
#include "score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace synth {

namespace {

// A word keeps the line it was written on, so that errors found during expansion still point
// there.
struct Token {
  std::string text;
  int line = 0;
};

// A track's or a pattern's notes as written, before repeats and patterns are expanded.
struct Sequence {
  std::string name;
  int line = 0;
  std::vector<Token> tokens;
};

// The words of a line up to a word that starts with '#' (a comment; "C#4" is a note).
std::vector<std::string> Words(std::string_view line) {
  // Reading with >> splits at any white space, which also drops the carriage return of a Windows
  // line ending, and never yields an empty word. Later code relies on that when it looks at a
  // word's first character.
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) {
    if (word.front() == '#') break;
    words.push_back(word);
  }
  return words;
}

// The whole text must be the number: "4x" is refused, and so is "+4", as from_chars takes no plus
// sign.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A written length ("4", "8.", "8t", "2~8") in beats, a quarter note being one.
std::optional<double> Length(std::string_view text) {
  // Adds up the parts between the ties: "2~8" is 2 + 0.5 = 2.5 beats, "8." is 0.5 * 1.5 = 0.75,
  // and "8t" is a third of a beat.
  double beats = 0;
  while (!text.empty()) {
    const size_t tie = text.find('~');
    std::string_view part = text.substr(0, tie);
    text = tie == std::string_view::npos ? std::string_view{} : text.substr(tie + 1);
    // A tie with nothing after it must be caught here, or the loop would end and "4~" would pass
    // as "4".
    if (tie != std::string_view::npos && text.empty()) return std::nullopt;
    double factor = 1;
    // Only one mark is taken off a part, so "4.." fails below at the dot that is left.
    if (!part.empty() && (part.back() == '.' || part.back() == 't')) {
      factor = part.back() == '.' ? 1.5 : 2.0 / 3.0;
      part.remove_suffix(1);
    }
    int division = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), division);
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    if (division != 1 && division != 2 && division != 4 && division != 8 && division != 16 && division != 32)
      return std::nullopt;
    beats += 4.0 / division * factor;
  }
  return beats > 0 ? std::optional<double>(beats) : std::nullopt;
}

// A note name ("C4", "F#3", "Bb2") as a MIDI number.
std::optional<int> Pitch(std::string_view text) {
  // Semitones above C, because octave numbers change at C: A and B are the top of their octave.
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  int semitone = kLetters[text[0] - 'A'];
  text.remove_prefix(1);
  if (text[0] == '#' || text[0] == 'b') {
    semitone += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  // The size is tested first, since "C#" leaves nothing to look at here.
  if (text.size() != 1 || text[0] < '0' || text[0] > '8') return std::nullopt;
  // C4 gives (4 + 1) * 12 + 0 = 60 and A4 gives 69. Cb4 is 59, a semitone below C4, as the flat is
  // not wrapped within the octave.
  return (text[0] - '0' + 1) * 12 + semitone;
}

// One number of an instrument setting: the member it is stored in and the limits it must keep,
// both included.
struct Field {
  double Instrument::*member;
  double low;
  double high;
};
// The fields stand in the order in which their numbers are written, and their count is how many
// numbers the setting takes.
struct InstrumentKey {
  std::string_view name;
  std::vector<Field> fields;
};

// The settings that are plain numbers. InstrumentLine checks and stores them from this table
// alone; wave and the two filters have code of their own there.
const std::vector<InstrumentKey>& InstrumentKeys() {
  static const std::vector<InstrumentKey> keys{
      {"adsr",
       {{&Instrument::attack, 0, 10},
        {&Instrument::decay, 0, 10},
        {&Instrument::sustain, 0, 1},
        {&Instrument::release, 0, 10}}},
      {"volume", {{&Instrument::volume, 0, 4}}},
      {"pan", {{&Instrument::pan, -1, 1}}},
      {"gate", {{&Instrument::gate, 0.01, 4}}},
      {"duty", {{&Instrument::duty, 0.05, 0.95}}},
      {"detune", {{&Instrument::detuneCents, 0, 100}}},
      {"vibrato", {{&Instrument::vibratoRate, 0, 20}, {&Instrument::vibratoDepth, 0, 12}}},
      {"sweep", {{&Instrument::sweepSemitones, -48, 48}, {&Instrument::sweepSeconds, 0.001, 10}}},
      {"echo", {{&Instrument::echoBeats, 0.0625, 8}, {&Instrument::echoFeedback, 0, 0.9}}},
  };
  return keys;
}

const std::map<std::string_view, Wave> kWaves{
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},   {"noise", Wave::Noise},
};

// A number as an author would write it: 0.5, 20, 22050.
std::string Text(double value) {
  // A stream leaves out trailing zeros, where std::to_string would write 0.500000.
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Range(double low, double high) { return Text(low) + " to " + Text(high); }

// Takes the lines in order through Line, then Finish once, which moves the result out and leaves
// the parser spent.
class Parser {
 public:
  explicit Parser(std::string_view file) { result_.score.file = file; }

  void Line(int line, const std::vector<std::string>& words) {
    if (words.empty()) return;
    // The three block words are looked for before the block is, so they start a new block wherever
    // they begin a line, even among notes.
    const std::string& key = words[0];
    if (key == "instrument") return StartInstrument(line, words);
    if (key == "track") return StartTrack(line, words);
    if (key == "pattern") return StartPattern(line, words);
    switch (block_) {
      case Block::Header:
        return HeaderLine(line, words);
      case Block::Instrument:
        return InstrumentLine(line, words);
      case Block::Notes:
        // Notes may be spread over lines freely, since only the order of the words counts.
        for (const std::string& word : words) current_->tokens.push_back({word, line});
        return;
    }
  }

  // Needs all lines to have been read, as a pattern may be defined below the track that uses it.
  ParseResult Finish(int lastLine) {
    Score& score = result_.score;
    for (size_t t = 0; t < trackSequences_.size(); ++t) {
      const Sequence& written = trackSequences_[t];
      std::vector<Token> flat;
      std::vector<std::string> patternStack;
      Expand(written.tokens, flat, patternStack);
      Track& track = score.tracks[t];
      Play(flat, track);
      // Triplets are thirds of a beat and do not add up exactly, so a hair over the length is
      // allowed.
      if (score.lengthBeats > 0 && track.lengthBeats > score.lengthBeats + 1e-9)
        Error(written.line, "track '" + track.name + "' lasts " + Text(track.lengthBeats) +
                                " beats, longer than the score's length of " + Text(score.lengthBeats));
    }
    // This is also true when there are no tracks, so that case has to be tested first below. An
    // otherwise silent score is reported only when nothing else went wrong, since an earlier error
    // may be why the notes are missing.
    const bool silent =
        std::all_of(score.tracks.begin(), score.tracks.end(), [](const Track& t) { return t.notes.empty(); });
    if (score.tracks.empty())
      Error(std::max(lastLine, 1), "the score has no tracks");
    else if (silent && errors_.empty())
      Error(trackSequences_.front().line, "the score plays no notes");
    // Without a length setting the longest track decides, trailing rests included.
    if (score.lengthBeats == 0)
      for (const Track& track : score.tracks) score.lengthBeats = std::max(score.lengthBeats, track.lengthBeats);
    // Expansion finds its errors after all lines were read, so they are out of order until here. A
    // stable sort keeps errors of one line in the order they were found.
    std::stable_sort(errors_.begin(), errors_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, message] : errors_)
      result_.errors.push_back(score.file + ":" + std::to_string(line) + ": " + message);
    return std::move(result_);
  }

 private:
  enum class Block { Header, Instrument, Notes };

  void Error(int line, const std::string& message) { errors_.emplace_back(line, message); }

  // The count includes the keyword itself.
  bool NameLine(int line, const std::vector<std::string>& words, size_t count, const char* usage) {
    if (words.size() == count) return true;
    Error(line, std::string("expected '") + usage + "'");
    return false;
  }

  void StartInstrument(int line, const std::vector<std::string>& words) {
    block_ = Block::Instrument;
    if (!NameLine(line, words, 2, "instrument NAME")) return;
    auto& instruments = result_.score.instruments;
    // A second instrument of the same name is still added, so that the lines below set it and
    // leave the first one alone.
    if (FindInstrument(words[1]) >= 0) Error(line, "instrument '" + words[1] + "' is defined twice");
    instruments.push_back(Instrument{});
    instruments.back().name = words[1];
  }

  void StartTrack(int line, const std::vector<std::string>& words) {
    block_ = Block::Notes;
    // The sequence and the track are added together, before the line is checked, so that both
    // lists stay parallel and the notes below have a place even if the line is wrong.
    trackSequences_.push_back({"", line, {}});
    current_ = &trackSequences_.back();
    result_.score.tracks.push_back(Track{});
    if (!NameLine(line, words, 3, "track NAME INSTRUMENT")) return;
    Track& track = result_.score.tracks.back();
    track.name = current_->name = words[1];
    track.instrument = FindInstrument(words[2]);
    // The index 0 only replaces the -1; the error is what tells the caller not to render.
    if (track.instrument < 0) {
      Error(line, "unknown instrument '" + words[2] + "'");
      track.instrument = 0;
    }
  }

  void StartPattern(int line, const std::vector<std::string>& words) {
    block_ = Block::Notes;
    // Stays in use if the name line is wrong, so that the notes below do not end up in the block
    // before.
    current_ = &scratch_;
    if (!NameLine(line, words, 2, "pattern NAME")) return;
    if (patterns_.contains(words[1])) Error(line, "pattern '" + words[1] + "' is defined twice");
    current_ = &patterns_[words[1]];
    *current_ = {words[1], line, {}};
  }

  // Gives the first instrument of that name, or -1.
  int FindInstrument(const std::string& name) const {
    const auto& instruments = result_.score.instruments;
    for (size_t i = 0; i < instruments.size(); ++i)
      if (instruments[i].name == name) return static_cast<int>(i);
    return -1;
  }

  // The value of a one-number setting, or nothing with an error.
  std::optional<double> OneNumber(int line, const std::vector<std::string>& words, double low, double high) {
    if (words.size() != 2) {
      Error(line, "'" + words[0] + "' takes one number");
      return std::nullopt;
    }
    const auto value = Number(words[1]);
    if (!value || *value < low || *value > high) {
      Error(line, "'" + words[0] + "' must be a number from " + Range(low, high) + ", not '" + words[1] + "'");
      return std::nullopt;
    }
    return value;
  }

  // A wrong line leaves the setting as it was, and a repeated setting replaces the one before.
  void HeaderLine(int line, const std::vector<std::string>& words) {
    Score& score = result_.score;
    const std::string& key = words[0];
    if (key == "tempo") {
      if (auto v = OneNumber(line, words, 20, 400)) score.tempo = *v;
    } else if (key == "volume") {
      if (auto v = OneNumber(line, words, 0, 4)) score.volume = *v;
    } else if (key == "length") {
      // The lower limit keeps 0 free to mean that no length was given.
      if (auto v = OneNumber(line, words, 0.25, 10000)) score.lengthBeats = *v;
    } else if (key == "rate") {
      auto v = OneNumber(line, words, 11025, 44100);
      // A rate such as 30000 passes the range and is refused here. An empty value has been
      // reported already, so nothing is added.
      if (v && *v != 11025 && *v != 22050 && *v != 44100)
        Error(line, "'rate' must be 11025, 22050 or 44100");
      else if (v)
        score.rate = static_cast<int>(*v);
    } else if (key == "channels") {
      auto v = OneNumber(line, words, 1, 2);
      if (v && *v != 1 && *v != 2)
        Error(line, "'channels' must be 1 or 2");
      else if (v)
        score.channels = static_cast<int>(*v);
    } else if (key == "loop") {
      if (words.size() == 2 && (words[1] == "on" || words[1] == "off"))
        score.loop = words[1] == "on";
      else
        Error(line, "'loop' must be 'on' or 'off'");
    } else {
      Error(line,
            "unknown setting '" + key + "' (before the first block: tempo, rate, channels, volume, loop, length)");
    }
  }

  void InstrumentLine(int line, const std::vector<std::string>& words) {
    Instrument& instrument = result_.score.instruments.back();
    const std::string& key = words[0];
    if (key == "wave") {
      // A wrong number of words is treated like an unknown wave.
      const auto wave = words.size() == 2 ? kWaves.find(words[1]) : kWaves.end();
      if (wave == kWaves.end())
        Error(line, "'wave' must be sine, square, triangle, saw or noise");
      else
        instrument.wave = wave->second;
      return;
    }
    if (key == "lowpass" || key == "highpass") {
      Filter& filter = key == "lowpass" ? instrument.lowpass : instrument.highpass;
      const auto cutoff = words.size() >= 2 ? Number(words[1]) : std::nullopt;
      // Without a third word the resonance stays as it is, 0.7071 unless an earlier line set it.
      const auto q = words.size() == 3 ? Number(words[2]) : std::optional<double>(filter.q);
      if (words.size() < 2 || words.size() > 3 || !cutoff || !q || *cutoff < 20 || *cutoff > 20000 || *q < 0.3 ||
          *q > 10) {
        Error(line, "'" + key + "' takes a cutoff from 20 to 20000 Hz and maybe a resonance from 0.3 to 10");
        return;
      }
      filter = {*cutoff, *q};
      return;
    }
    const auto& keys = InstrumentKeys();
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const InstrumentKey& k) { return k.name == key; });
    if (found == keys.end()) {
      Error(line, "unknown instrument setting '" + key + "'");
      return;
    }
    if (words.size() != found->fields.size() + 1) {
      Error(line, "'" + key + "' takes " + std::to_string(found->fields.size()) + " number(s)");
      return;
    }
    // Numbers are stored one by one, so those before a wrong one have already been set when the
    // error is reported.
    for (size_t i = 0; i < found->fields.size(); ++i) {
      const Field& field = found->fields[i];
      const auto value = Number(words[i + 1]);
      if (!value || *value < field.low || *value > field.high) {
        Error(line, "'" + key + "': '" + words[i + 1] + "' must be a number from " + Range(field.low, field.high));
        return;
      }
      instrument.*field.member = *value;
    }
  }

  // Copies tokens to `out` with repeats unrolled and patterns put in place.
  void Expand(const std::vector<Token>& in, std::vector<Token>& out, std::vector<std::string>& patternStack) {
    // Works by recursion: a repeat's body and a pattern's words are each expanded in turn, so
    // nested repeats multiply. "[ [ C4 4 ] ]x3" plays C4 six times. A bracket must be a word of
    // its own, apart from the xN after a closing one.
    for (size_t i = 0; i < in.size(); ++i) {
      const Token& token = in[i];
      if (token.text == "[") {
        const size_t close = MatchingClose(in, i);
        if (close == in.size()) {
          Error(token.line, "'[' is never closed");
          return;
        }
        const int times = RepeatCount(in[close]);
        // The body without its brackets, as the call below expands a whole list.
        const std::vector<Token> body(in.begin() + static_cast<long>(i) + 1, in.begin() + static_cast<long>(close));
        for (int n = 0; n < times; ++n) Expand(body, out, patternStack);
        // Goes on after the closing bracket, since the body is already done.
        i = close;
      } else if (token.text.front() == ']') {
        // Brackets must balance within each track or pattern, because each is expanded on its own.
        Error(token.line, "'" + token.text + "' closes no '['");
      } else if (token.text.front() == '@') {
        const std::string name = token.text.substr(1);
        const auto pattern = patterns_.find(name);
        if (pattern == patterns_.end()) {
          Error(token.line, "unknown pattern '" + name + "'");
        } else if (std::find(patternStack.begin(), patternStack.end(), name) != patternStack.end()) {
          Error(token.line, "pattern '" + name + "' is used inside itself");
        } else {
          // Holds only the patterns being expanded at this moment: a pattern may be used many
          // times in a row, but not from within itself, which would never end.
          patternStack.push_back(name);
          Expand(pattern->second.tokens, out, patternStack);
          patternStack.pop_back();
        }
      } else {
        out.push_back(token);
      }
    }
  }

  // Finds the bracket that closes the one at open, or the list's size if there is none. In "[ C4 4
  // [ E4 4 ] ]x3" the depth goes 1, 2, 1, 0 and the result is "]x3".
  static size_t MatchingClose(const std::vector<Token>& in, size_t open) {
    int depth = 0;
    for (size_t i = open; i < in.size(); ++i) {
      if (in[i].text == "[")
        ++depth;
      else if (in[i].text.front() == ']' && --depth == 0)
        return i;
    }
    return in.size();
  }

  // "]" repeats twice, "]x3" three times.
  int RepeatCount(const Token& close) {
    if (close.text == "]") return 2;
    int times = 0;
    // Skips the bracket and the x, which is checked below. The lone "]" has returned by now, so at
    // least two characters are left.
    const std::string_view count = std::string_view(close.text).substr(2);
    auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), times);
    if (close.text.size() < 3 || close.text[1] != 'x' || ec != std::errc() || ptr != count.data() + count.size() ||
        times < 1 || times > 64) {
      Error(close.line, "'" + close.text + "' must be ']' or ']xN' with N from 1 to 64");
      // One pass still expands the body, so errors inside it are found too.
      return 1;
    }
    return times;
  }

  // Turns a track's expanded words into timed notes.
  void Play(const std::vector<Token>& tokens, Track& track) {
    // These hold until the track changes them. Patterns are already unrolled here, so a volume set
    // inside one goes on after it ends.
    double beat = 0, volume = 1, pan = 0;
    int transpose = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
      const Token& token = tokens[i];
      const Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
      const std::string& word = token.text;
      if (word == "volume" || word == "pan" || word == "transpose") {
        const double low = word == "volume" ? 0 : word == "pan" ? -1 : -48;
        const double high = word == "volume" ? 4 : word == "pan" ? 1 : 48;
        // A missing or unreadable number becomes a value below the range, so the one test below
        // catches it as well.
        const double value = (next ? Number(next->text) : std::nullopt).value_or(low - 1);
        const bool whole = word != "transpose" || value == std::floor(value);
        if (value < low || value > high || !whole) {
          Error(token.line,
                "'" + word + "' needs a" + (word == "transpose" ? " whole" : "") + " number from " + Range(low, high));
        } else if (word == "volume") {
          volume = value;
        } else if (word == "pan") {
          pan = value;
        } else {
          transpose = static_cast<int>(value);
        }
        // The word after a setting is skipped even if it was wrong, or it would be read as a note.
        ++i;
        continue;
      }
      const auto beats = next ? Length(next->text) : std::nullopt;
      if (!beats) {
        Error(token.line, "'" + word + "' needs a length after it (1, 2, 4, 8, 16 or 32, maybe with '.', 't' or '~')");
        // Only this word is skipped: in "C4 E4 4" the C4 is reported and E4 still gets its length.
        continue;
      }
      ++i;
      if (word == "r") {
        beat += *beats;
        continue;
      }
      size_t start = 0;
      // The equals sign lets the empty name after a final plus be seen: "C4+" reaches start 3, its
      // size, and is reported. Plain "C4" also moves to 3, past its size of 2, and stops.
      while (start <= word.size()) {
        const size_t plus = std::min(word.find('+', start), word.size());
        const std::string name = word.substr(start, plus - start);
        // The range is checked after transposing: B8 is 119, and 12 more makes 131, over the limit
        // of 127.
        const auto pitch = Pitch(name);
        if (!pitch)
          Error(token.line, "'" + name + "' is not a note (like C4, F#3, Bb2), a rest 'r' or a setting");
        else if (*pitch + transpose < 0 || *pitch + transpose > 127)
          Error(token.line, "'" + name + "' transposed is out of range");
        else
          track.notes.push_back({beat, *beats, *pitch + transpose, volume, pan});
        start = plus + 1;
      }
      // Moves on once for the whole chord, whose notes share one start.
      beat += *beats;
    }
    track.lengthBeats = beat;
  }

  ParseResult result_;
  std::vector<std::pair<int, std::string>> errors_;  // by line, once all are found
  Block block_ = Block::Header;
  std::deque<Sequence> trackSequences_;  // parallel to the score's tracks
  std::map<std::string, Sequence> patterns_;
  Sequence scratch_;  // the notes of a pattern whose name line was wrong
  // Where Line puts the words of notes; null until the first track or pattern.
  Sequence* current_ = nullptr;
};

}  // namespace

ParseResult ParseScore(std::string_view text, std::string_view file) {
  Parser parser(file);
  int line = 0;
  while (!text.empty()) {
    // The last line may lack a newline; the search then finds nothing and the line runs to the end
    // of the text.
    const size_t end = std::min(text.find('\n'), text.size());
    // Blank and comment lines are counted too, so that the numbers in errors match the file.
    parser.Line(++line, Words(text.substr(0, end)));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return parser.Finish(line);
}

ParseResult LoadScore(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ParseResult result;
    result.score.file = path;
    result.errors.push_back(path + ":1: cannot be read");
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScore(text.str(), path);
}

}  // namespace synth
