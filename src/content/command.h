#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tumo {

// How a command joins the value of the command after it in a cell.
enum class BooleanOp : std::int32_t {
  None = 0,  // never produced by the parser
  OR = 1,
  And = 2,
};

// A word with its bracketed parameters: "changeResource[money][-10]".
struct SubCommand {
  std::string command;
  std::vector<std::string> parameters;

  // The i-th parameter, or "" when there is none.
  const std::string& GetParameter(int i = 0) const;
  bool operator==(const SubCommand&) const = default;
};

// One command of a cell: the main word, its ":" qualifiers, and the operator
// written after it ("|" is OR, "&" is And; the last command of a cell is OR).
struct SingleCommand {
  SubCommand mainCommand;
  std::vector<SubCommand> subCommands;
  BooleanOp op = BooleanOp::OR;

  // The i-th qualifier, or nullptr when there is none.
  const SubCommand* GetSubCommand(int i = 0) const;
  bool operator==(const SingleCommand&) const = default;
};

// One command cell of a content table, parsed by CSVReader::ParseCommand.
struct MultipleCommand {
  std::vector<SingleCommand> line;

  bool operator==(const MultipleCommand&) const = default;
};

}  // namespace tumo
