#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/command.h"
#include "content/parse_faults.h"
#include "content/single_iap_data.h"
#include "core/game_types.h"

namespace tumo {

// Reads the authored comma-separated tables and parses single fields into
// the game's types. Every parser reports a bad field as one fault naming the
// row (`Line`, -1 for text from outside a table) and returns a default. The
// forms that take a ParseFaults add their faults to it; the others log them.
class CSVReader {
 public:
  // The whole file with its line ends made line feeds (a UTF-8 byte-order
  // mark is dropped). Nothing when the file cannot be read; the caller decides
  // what that means. Only UTF-8 is read; another encoding is logged and the
  // bytes are taken as they are.
  static std::optional<std::string> ReadCSVfile(const std::filesystem::path& Path,
                                                std::string_view encoding = "utf-8");
  // File bytes as the reader sees them: without a UTF-8 byte-order mark, line ends normalised.
  static std::string TextFromFileBytes(std::string bytes);
  // Carriage return + line feed, then a lone carriage return, become a line feed.
  static std::string NormalizeLineEnds(std::string text);

  static std::vector<std::vector<std::string>> ReadCSV(std::string_view Text, char Separator = ',');
  static std::vector<std::vector<std::string>> ReadCSV(std::string_view Text, char Separator, ParseFaults& faults);
  // The fields of the row starting at iStart; iStart moves past the row.
  static std::vector<std::string> ParseCSVline(std::string_view Line, std::int32_t& iStart, char Separator = ',');
  // Appends the field that runs from iWordStart up to iEnd (excluded) and
  // moves iWordStart past the separator.
  static void AddCSVtoken(std::vector<std::string>& tokens, std::string_view Line, std::int32_t iEnd,
                          std::int32_t& iWordStart);

  // The one integer rule of the content: blanks around the number are
  // dropped, one sign ("+" or "-") may lead, then decimal digits only; the
  // value must fit 32 bits. Nothing otherwise, and nothing is logged.
  static std::optional<std::int32_t> TryParseInt(std::string_view plaintext);
  // The same rule for a decimal number with an optional fraction and exponent;
  // "inf", "nan" and values beyond a float are refused.
  static std::optional<float> TryParseFloat(std::string_view plaintext);
  // TryParseInt for a table cell: a refused text logs the invalid-integer warning and gives 0.
  static std::int32_t ParseInt(std::string_view plaintext, int Line);
  // TryParseFloat for a table cell: a refused text logs the invalid-float warning and gives 0.
  static float ParseFloat(std::string_view plaintext, int Line);
  // Only "0" and "1".
  static bool ParseBoolean(std::string_view plaintext, int Line);
  // A set of phases written as short names joined by "|": "ms|ee", "all|tu".
  static GameTime ParseGameTime(std::string_view plaintext, int Line);
  // The short name of one phase ("ms"), "-" for anything else.
  static std::string ParseGameTimeStr(GameTime gameTime);
  static ProductSize ParseProductType(std::string_view plaintext, int Line);
  // The leading "[...]" group with its outer brackets, or nothing when the
  // text does not start with "[" or the group does not close.
  static std::optional<std::string> ParseBracket(std::string_view plaintext);
  // Splits after every character of spiltChars that stands outside brackets;
  // each piece keeps its split character, the rest after the last one is dropped.
  static std::vector<std::string> ParseSpilt(std::string_view plaintext, int Line, std::string_view spiltChars);
  // Parses a command cell into a fresh MultipleCommand (defined in command.cpp).
  static void ParseCommand(std::string_view plaintext, int Line, MultipleCommand& commands);
  static MultipleCommand ParseCommand(std::string_view plaintext, int Line = -1);

  // The parsers above with their faults handed back instead of logged.
  static std::int32_t ParseInt(std::string_view plaintext, int Line, ParseFaults& faults);
  static float ParseFloat(std::string_view plaintext, int Line, ParseFaults& faults);
  static bool ParseBoolean(std::string_view plaintext, int Line, ParseFaults& faults);
  static GameTime ParseGameTime(std::string_view plaintext, int Line, ParseFaults& faults);
  static ProductSize ParseProductType(std::string_view plaintext, int Line, ParseFaults& faults);
  static std::vector<std::string> ParseSpilt(std::string_view plaintext, int Line, std::string_view spiltChars,
                                             ParseFaults& faults);
  static void ParseCommand(std::string_view plaintext, int Line, MultipleCommand& commands, ParseFaults& faults);
  static MultipleCommand ParseCommand(std::string_view plaintext, int Line, ParseFaults& faults);

  // ParseCSVline appending to a given field list (ReadCSV reuses one list for every row).
  static void ParseRow(std::string_view Line, std::int32_t& iStart, char Separator, std::vector<std::string>& tokens);
  // The view-based split behind ParseSpilt: the pieces point into plaintext.
  static std::vector<std::string_view> SplitPieces(std::string_view plaintext, int Line,
                                                   std::string_view spiltChars, ParseFaults& faults);
  // The length of the leading bracket group, or 0 when there is none.
  static std::size_t BracketLength(std::string_view plaintext);
};

}  // namespace tumo
