#include "content/command.h"

#include <string_view>

#include "content/csv_reader.h"

namespace tumo {

namespace {

const std::string kNoParameter;

// The code point of the UTF-8 sequence at s[i] and its length, or length 0
// when the bytes there are not a well-formed sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    return {0, 0};
  }
  if (i + length > s.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, length};
}

// Letters and digits beyond ASCII: every code point except the blocks of
// spaces, punctuation and symbols that authors meet in Latin and Chinese text
// (so "，" or "：" end a word the way "," and ":" do).
bool IsWordCodePoint(char32_t cp) {
  if (cp < 0x80) return false;  // ASCII is decided by the caller
  if (cp <= 0xBF) return cp == 0xAA || cp == 0xB5 || cp == 0xBA;
  if (cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, arrows, maths, shapes
  if (cp >= 0x3000 && cp <= 0x303F) return cp >= 0x3005 && cp <= 0x3007;  // CJK punctuation, not 々〆〇
  if (cp >= 0xFE10 && cp <= 0xFE6F) return false;  // vertical and small forms
  if (cp >= 0xFF00 && cp <= 0xFF0F) return false;  // full-width punctuation
  if (cp >= 0xFF1A && cp <= 0xFF20) return false;
  if (cp >= 0xFF3B && cp <= 0xFF40) return false;
  if (cp >= 0xFF5B && cp <= 0xFF65) return false;
  if (cp >= 0xFFF0 && cp <= 0xFFFF) return false;
  if (cp >= 0x1F000 && cp <= 0x1FAFF) return false;  // emoji and pictographs
  return true;
}

// Length in bytes of the run of word characters at the start of text.
std::size_t WordLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
        ++i;
        continue;
      }
      break;
    }
    auto [cp, length] = DecodeUtf8(text, i);
    if (length == 0 || !IsWordCodePoint(cp)) break;
    i += length;
  }
  return i;
}

// Reads a word and the groups right after it from the front of rest.
void ReadWordAndGroups(std::string_view& rest, SubCommand& into) {
  const std::size_t wordLength = WordLength(rest);
  into.command.assign(rest.substr(0, wordLength));
  rest.remove_prefix(wordLength);
  if (wordLength == 0) return;
  while (!rest.empty() && rest.front() == '[') {
    const std::size_t group = CSVReader::BracketLength(rest);
    if (group == 0) break;
    into.parameters.emplace_back(rest.substr(1, group - 2));
    rest.remove_prefix(group);
  }
}

}  // namespace

const std::string& SubCommand::GetParameter(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= parameters.size()) return kNoParameter;
  return parameters[static_cast<std::size_t>(i)];
}

const SubCommand* SingleCommand::GetSubCommand(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= subCommands.size()) return nullptr;
  return &subCommands[static_cast<std::size_t>(i)];
}

void CSVReader::ParseCommand(std::string_view plaintext, int Line, MultipleCommand& commands) {
  ParseFaults faults;
  ParseCommand(plaintext, Line, commands, faults);
  faults.Log();
}

void CSVReader::ParseCommand(std::string_view plaintext, int Line, MultipleCommand& commands, ParseFaults& faults) {
  std::string text;
  text.reserve(plaintext.size() + 1);
  text.append(plaintext);
  text.push_back('|');

  MultipleCommand cell;
  const std::vector<std::string_view> pieces = SplitPieces(text, Line, "|&", faults);
  cell.line.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    SingleCommand& command = cell.line.emplace_back();
    command.op = piece.back() == '&' ? BooleanOp::And : BooleanOp::OR;
    while (!piece.empty() && (piece.back() == '|' || piece.back() == '&')) piece.remove_suffix(1);

    std::string_view rest = piece;
    ReadWordAndGroups(rest, command.mainCommand);
    if (command.mainCommand.command.empty()) {
      faults.Warning(Line, "CSV Reader Line(" + std::to_string(Line) + "): Main Command should not be empty.");
    }
    while (!rest.empty() && rest.front() == ':') {
      rest.remove_prefix(1);
      SubCommand& qualifier = command.subCommands.emplace_back();
      ReadWordAndGroups(rest, qualifier);
      if (qualifier.command.empty()) {
        faults.Warning(Line, "CSV Line(" + std::to_string(Line) + "): Sub command must be follow after ':'.");
      }
    }
    // Whatever is left (blanks, stray characters) is not part of the command.
  }
  commands = std::move(cell);
}

MultipleCommand CSVReader::ParseCommand(std::string_view plaintext, int Line) {
  MultipleCommand cell;
  ParseCommand(plaintext, Line, cell);
  return cell;
}

MultipleCommand CSVReader::ParseCommand(std::string_view plaintext, int Line, ParseFaults& faults) {
  MultipleCommand cell;
  ParseCommand(plaintext, Line, cell, faults);
  return cell;
}

}  // namespace tumo
