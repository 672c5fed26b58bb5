/*
 * Splits delimited text into rows of strings and turns single cells into typed values. File bytes
 * first lose a leading byte order mark and get plain "\n" line ends, since ParseRow ends a row
 * only there; it finds the field limits and AddCSVtoken cuts and unquotes each field. Most parsers
 * come as a pair: one records problems in a ParseFaults, the other wraps it with a local list and
 * logs that. A cell that does not parse gives a default value and a fault, so reading goes on. The
 * bracket functions find groups and separators by nesting depth.
 */
#include "content/csv_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/log.h"

namespace tumo {

namespace {

std::string LinePrefix(int Line) { return "CSV Line(" + std::to_string(Line) + "): "; }

// A fixed ASCII test, unlike std::isspace, does not depend on the locale and accepts negative char
// values, which UTF-8 bytes can be.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text, empty when there is nothing but blanks.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Drops one leading "+" (from_chars takes only "-"); false when another sign follows it.
bool StripPlus(std::string_view& text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would lose its plus and then parse as -5.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  // Refuses both an empty text and a lone "+".
  return !text.empty();
}

// Copies a field, turning every pair of double quotes into one, and drops the
// outer quotes of a quoted field afterwards (so `""` reads as one quote).
std::string UnquoteField(std::string_view raw) {
  std::size_t quote = raw.find('"');
  // Without a quote there is nothing to undo, so the field is copied once as it is.
  if (quote == std::string_view::npos) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  std::size_t from = 0;
  while (quote != std::string_view::npos) {
    // For the raw field "a""b" the passes append the opening quote, then a and one quote of the
    // pair, then b and the closing quote; dropping the outer two leaves a"b.
    out.append(raw.substr(from, quote + 1 - from));  // up to and including the quote
    from = quote + 1;
    if (from < raw.size() && raw[from] == '"') ++from;  // the second quote of a pair
    quote = raw.find('"', from);
  }
  out.append(raw.substr(from));
  // The size test keeps a field that is a single quote, which would otherwise count as both its
  // own front and back.
  if (out.size() > 1 && out.front() == '"' && out.back() == '"') {
    out.pop_back();
    out.erase(out.begin());
  }
  return out;
}

}  // namespace

std::optional<std::string> CSVReader::ReadCSVfile(const std::filesystem::path& Path, std::string_view encoding) {
  // Another encoding name only causes a warning; the bytes are handled the same way.
  if (encoding != "utf-8" && encoding != "UTF-8" && encoding != "utf8") {
    engine::Log::Warning("CSV Reader: encoding " + std::string(encoding) + " is read as UTF-8 (" +
                         Path.string() + ")");
  }
  // Opening at the end lets tellg give the size, so the buffer is allocated once.
  std::ifstream file(Path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file.seekg(0);
  // An empty file reads successfully as an empty text, which callers can tell from nullopt for a
  // file that cannot be read.
  if (!file.read(bytes.data(), size)) return std::nullopt;
  return TextFromFileBytes(std::move(bytes));
}

std::string CSVReader::TextFromFileBytes(std::string bytes) {
  // A mark left in place would become part of the first cell, so its text would no longer match.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  return NormalizeLineEnds(std::move(bytes));
}

// Turns "\r\n" and a lone "\r" into "\n", inside quoted fields as well: the six bytes of
// "a\r\nb\rc" become the five of "a\nb\nc".
std::string CSVReader::NormalizeLineEnds(std::string text) {
  // In place: a line end never grows, so the write position trails the read position.
  char* data = text.data();
  const std::size_t size = text.size();
  const void* hit = std::memchr(data, '\r', size);
  // Text that already has plain line ends goes back without any bytes being moved.
  if (!hit) return text;
  std::size_t write = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
  std::size_t read = write;
  while (read < size) {
    // data[read] is a carriage return.
    data[write++] = '\n';
    ++read;
    if (read < size && data[read] == '\n') ++read;
    const void* next = std::memchr(data + read, '\r', size - read);
    const std::size_t end = next ? static_cast<std::size_t>(static_cast<const char*>(next) - data) : size;
    // Source and target can overlap once a pair has shrunk, so memcpy would not do here.
    std::memmove(data + write, data + read, end - read);
    write += end - read;
    // Leaves read on the next carriage return or at the end, which is what the top of the loop
    // relies on.
    read = end;
  }
  text.resize(write);
  return text;
}

std::vector<std::vector<std::string>> CSVReader::ReadCSV(std::string_view Text, char Separator) {
  ParseFaults faults;
  std::vector<std::vector<std::string>> rows = ReadCSV(Text, Separator, faults);
  faults.Log();
  return rows;
}

std::vector<std::vector<std::string>> CSVReader::ReadCSV(std::string_view Text, char Separator, ParseFaults& faults) {
  std::vector<std::vector<std::string>> rows;
  // Positions are 32-bit, so a longer text is refused whole instead of being read in part.
  if (Text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    faults.Error(-1, "CSV Reader: text of " + std::to_string(Text.size()) + " bytes is too long to read");
    return rows;
  }
  // At most one row a line. Fields gather in one reused list and each row is
  // then made at its exact size: one allocation a row, no growing.
  rows.reserve(static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n')) + 1);
  std::int32_t position = 0;
  const auto length = static_cast<std::int32_t>(Text.size());
  std::vector<std::string> fields;
  // Each call moves position forward, so the loop ends. A newline at the very end adds no row,
  // while a blank line gives a row with one empty field.
  while (position < length) {
    fields.clear();
    ParseRow(Text, position, Separator, fields);
    // The strings are moved out, and clearing the list keeps its capacity for the next row.
    rows.emplace_back(std::make_move_iterator(fields.begin()), std::make_move_iterator(fields.end()));
  }
  return rows;
}

// Reads one row from iStart and leaves iStart at the beginning of the next, so repeated calls walk
// through a text.
std::vector<std::string> CSVReader::ParseCSVline(std::string_view Line, std::int32_t& iStart, char Separator) {
  std::vector<std::string> tokens;
  ParseRow(Line, iStart, Separator, tokens);
  return tokens;
}

// Appends the fields of one row and sets iStart just past it. Quotes are only tracked here to find
// the field limits; they stay in the raw text until AddCSVtoken removes them.
void CSVReader::ParseRow(std::string_view Line, std::int32_t& iStart, char Separator,
                         std::vector<std::string>& tokens) {
  if (iStart < 0 || Line.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    // Moving the start to the end, without adding fields, stops a caller that loops until the text
    // is used up.
    iStart = static_cast<std::int32_t>(std::min<std::size_t>(Line.size(), std::numeric_limits<std::int32_t>::max()));
    return;
  }
  const auto length = static_cast<std::int32_t>(Line.size());
  const char* text = Line.data();
  std::int32_t i = iStart;
  std::int32_t wordStart = i;
  bool inQuotes = false;
  while (i < length) {
    if (inQuotes) {
      // Jump to the next quote: everything else inside quotes is field text.
      const void* hit = std::memchr(text + i, '"', static_cast<std::size_t>(length - i));
      if (!hit) {
        // A quote that is never closed takes the rest of the text into this field, separators and
        // newlines included.
        i = length;
        break;
      }
      i = static_cast<std::int32_t>(static_cast<const char*>(hit) - text);
      // A quote not followed by another one closes the quoted part.
      if (i + 1 >= length || text[i + 1] != '"') {
        inQuotes = false;
      } else if (i + 2 < length && text[i + 2] == '"') {
        // Three quotes in a row are taken as an escaped pair and the closing quote. In "a""",b the
        // scan lands on the third, leaves the quoted part, and the comma then ends a field that
        // reads a".
        i += 2;
        inQuotes = false;
      } else {
        // Steps onto the second quote of a pair, and the increment below then passes it, so the
        // pair does not close the field.
        i += 1;
      }
    } else {
      const char c = text[i];
      // Only reached outside quotes, so a quoted field may span several lines.
      if (c == '\n') {
        AddCSVtoken(tokens, Line, i, wordStart);
        iStart = i + 1;
        return;
      }
      if (c == Separator) {
        AddCSVtoken(tokens, Line, i, wordStart);
      } else if (c == '"') {
        inQuotes = true;
      }
    }
    ++i;
  }
  // Without a final newline, a last field counts only if it has bytes: "a," gives one field,
  // whereas "a,\n" gives two, the second empty.
  if (i > wordStart) AddCSVtoken(tokens, Line, i, wordStart);
  iStart = i;
}

void CSVReader::AddCSVtoken(std::vector<std::string>& tokens, std::string_view Line, std::int32_t iEnd,
                            std::int32_t& iWordStart) {
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(Line.size(), std::numeric_limits<std::int32_t>::max()));
  // Clamping keeps begin and end ordered and inside the text, so substr cannot throw.
  const std::int32_t begin = std::clamp(iWordStart, 0, length);
  const std::int32_t end = std::clamp(iEnd, begin, length);
  tokens.push_back(UnquoteField(Line.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin))));
  // Skips the separator or newline at iEnd, so the next field starts right after it.
  iWordStart = iEnd + 1;
}

std::optional<std::int32_t> CSVReader::TryParseInt(std::string_view plaintext) {
  std::string_view text = Trim(plaintext);
  if (!StripPlus(text)) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The whole text must be used, so "12a" and "1.5" are refused, and so is 2147483648, which does
  // not fit in 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> CSVReader::TryParseFloat(std::string_view plaintext) {
  std::string_view text = Trim(plaintext);
  if (!StripPlus(text)) return std::nullopt;
  // Only plain numbers: no "inf" or "nan", which would poison chances and rewards.
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Refuses leftovers such as the second point in "1.2.3", and values beyond the range of float
  // such as "1e50".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::int32_t CSVReader::ParseInt(std::string_view plaintext, int Line) {
  ParseFaults faults;
  const std::int32_t value = ParseInt(plaintext, Line, faults);
  faults.Log();
  return value;
}

float CSVReader::ParseFloat(std::string_view plaintext, int Line) {
  ParseFaults faults;
  const float value = ParseFloat(plaintext, Line, faults);
  faults.Log();
  return value;
}

std::int32_t CSVReader::ParseInt(std::string_view plaintext, int Line, ParseFaults& faults) {
  // The optional keeps a real 0 apart from a failed parse, which also returns 0 but records a
  // warning.
  if (const std::optional<std::int32_t> value = TryParseInt(plaintext)) return *value;
  faults.Warning(Line, LinePrefix(Line) + "Invalid integer string \" " + std::string(plaintext) + " \".");
  return 0;
}

float CSVReader::ParseFloat(std::string_view plaintext, int Line, ParseFaults& faults) {
  if (const std::optional<float> value = TryParseFloat(plaintext)) return *value;
  faults.Warning(Line, LinePrefix(Line) + "Invalid float string.");
  return 0;
}

bool CSVReader::ParseBoolean(std::string_view plaintext, int Line) {
  ParseFaults faults;
  const bool value = ParseBoolean(plaintext, Line, faults);
  faults.Log();
  return value;
}

// Compares the cell exactly, without trimming, so " 1" is reported and reads as false.
bool CSVReader::ParseBoolean(std::string_view plaintext, int Line, ParseFaults& faults) {
  if (plaintext == "0") return false;
  if (plaintext == "1") return true;
  faults.Warning(Line, LinePrefix(Line) + "Only accept 0 or 1 for Boolean Type.");
  return false;
}

GameTime CSVReader::ParseGameTime(std::string_view plaintext, int Line) {
  ParseFaults faults;
  const GameTime value = ParseGameTime(plaintext, Line, faults);
  faults.Log();
  return value;
}

// Joins the phases named between bars: "ms|ae" gives MorningStart and AfternoonEnd together.
// Pieces are compared exactly, and an empty cell counts as one unknown piece, so it gives None and
// a warning.
GameTime CSVReader::ParseGameTime(std::string_view plaintext, int Line, ParseFaults& faults) {
  static constexpr std::array<std::pair<std::string_view, GameTime>, 8> kWords{{
      {"ms", GameTime::MorningStart},
      {"me", GameTime::MorningEnd},
      {"as", GameTime::AfternoonStart},
      {"ae", GameTime::AfternoonEnd},
      {"es", GameTime::EveningStart},
      {"ee", GameTime::EveningEnd},
      {"gg", GameTime::MiniGameEnd},
      {"tu", GameTime::Tutorial},
  }};
  GameTime set = GameTime::None;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = plaintext.find('|', start);
    const std::string_view piece = plaintext.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    bool known = false;
    if (piece == "all") {
      set = GameTimeStart | GameTimeEnd;
      known = true;
    } else {
      for (const auto& [word, phase] : kWords) {
        if (piece == word) {
          set |= phase;
          known = true;
          break;
        }
      }
    }
    // An unknown word does not undo the others: "ms|xx" still gives MorningStart.
    if (!known) faults.Warning(Line, LinePrefix(Line) + "Wrong Trigger Time Type [" + std::string(piece) + "].");
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return set;
}

// Names a single phase only; a combined set matches no case and gives "-", as do None, MiniGameEnd
// and Tutorial.
std::string CSVReader::ParseGameTimeStr(GameTime gameTime) {
  switch (gameTime) {
    case GameTime::MorningStart: return "ms";
    case GameTime::MorningEnd: return "me";
    case GameTime::AfternoonStart: return "as";
    case GameTime::AfternoonEnd: return "ae";
    case GameTime::EveningStart: return "es";
    case GameTime::EveningEnd: return "ee";
    default: return "-";
  }
}

ProductSize CSVReader::ParseProductType(std::string_view plaintext, int Line) {
  ParseFaults faults;
  const ProductSize value = ParseProductType(plaintext, Line, faults);
  faults.Log();
  return value;
}

// Takes the name or its number; anything else is reported and counts as Normal.
ProductSize CSVReader::ParseProductType(std::string_view plaintext, int Line, ParseFaults& faults) {
  if (plaintext == "Normal" || plaintext == "0") return ProductSize::Normal;
  if (plaintext == "Large" || plaintext == "1") return ProductSize::Large;
  faults.Warning(Line, LinePrefix(Line) + "Invalid Product Type [" + std::string(plaintext) + "].");
  return ProductSize::Normal;
}

// Counts nesting to find the bracket that closes the first one: "[a[b]]c" gives 6, the length of
// "[a[b]]". The result is 0 when the text does not start with "[" or the group never closes.
std::size_t CSVReader::BracketLength(std::string_view plaintext) {
  if (plaintext.empty() || plaintext.front() != '[') return 0;
  std::size_t depth = 1;
  for (std::size_t i = 1; i < plaintext.size(); ++i) {
    if (plaintext[i] == '[') {
      ++depth;
    } else if (plaintext[i] == ']' && --depth == 0) {
      return i + 1;
    }
  }
  return 0;
}

std::optional<std::string> CSVReader::ParseBracket(std::string_view plaintext) {
  const std::size_t length = BracketLength(plaintext);
  if (length == 0) return std::nullopt;
  return std::string(plaintext.substr(0, length));
}

// Cuts after each separator outside brackets and keeps the separator on its piece. With "|" as
// separator, "a|[b|c]|d" gives "a|" and "[b|c]|"; the "d" has no separator after it and is not
// returned, so a caller that needs the tail appends one. The pieces are views, valid only while
// the text lives.
std::vector<std::string_view> CSVReader::SplitPieces(std::string_view plaintext, int Line,
                                                     std::string_view spiltChars, ParseFaults& faults) {
  std::array<bool, 256> isSplit{};
  // The cast matters because a negative char would index outside the table.
  for (char c : spiltChars) isSplit[static_cast<unsigned char>(c)] = true;
  std::vector<std::string_view> pieces;
  std::int64_t depth = 0;
  std::size_t pieceStart = 0;
  for (std::size_t i = 0; i < plaintext.size(); ++i) {
    const char c = plaintext[i];
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    }
    if (depth == 0 && isSplit[static_cast<unsigned char>(c)]) {
      pieces.push_back(plaintext.substr(pieceStart, i + 1 - pieceStart));
      pieceStart = i + 1;
    }
  }
  // Unbalanced brackets are reported, but the pieces found so far are still returned.
  if (depth > 0) {
    faults.Error(Line, "CSV Line(" + std::to_string(Line) + "): Open Bracket more than close Bracket");
  } else if (depth < 0) {
    faults.Error(Line, "CSV Line(" + std::to_string(Line) + "): Open Bracket less than close Bracket");
  }
  return pieces;
}

std::vector<std::string> CSVReader::ParseSpilt(std::string_view plaintext, int Line, std::string_view spiltChars) {
  ParseFaults faults;
  std::vector<std::string> pieces = ParseSpilt(plaintext, Line, spiltChars, faults);
  faults.Log();
  return pieces;
}

std::vector<std::string> CSVReader::ParseSpilt(std::string_view plaintext, int Line, std::string_view spiltChars,
                                               ParseFaults& faults) {
  std::vector<std::string> pieces;
  // Copies each view into a string of its own, so the result may outlive the text.
  for (std::string_view piece : SplitPieces(plaintext, Line, spiltChars, faults)) pieces.emplace_back(piece);
  return pieces;
}

}  // namespace tumo
