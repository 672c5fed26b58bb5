#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tumo {

// An authored table read into rows that remember the file line they start
// on, so every content fault can say where it is.
struct CSVTable {
  struct Row {
    std::int32_t Line = 0;  // 1-based line of the row's first character
    std::vector<std::string> cells;
  };
  std::vector<Row> rows;

  // Text whose line ends are already line feeds (CSVReader::ReadCSVfile).
  static CSVTable FromText(std::string_view text, char separator = ',');
};

}  // namespace tumo
