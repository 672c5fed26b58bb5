// Fuzzes the command-cell parser with any bytes as the cell text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tumo::ParseFaults faults;
  const tumo::MultipleCommand cell = tumo::CSVReader::ParseCommand(text, -1, faults);
  std::size_t bytes = 0;
  for (const tumo::SingleCommand& command : cell.line) {
    if (command.op != tumo::BooleanOp::OR && command.op != tumo::BooleanOp::And) std::abort();
    bytes += command.mainCommand.command.size();
    for (const auto& p : command.mainCommand.parameters) bytes += p.size();
    for (const auto& sub : command.subCommands) {
      bytes += sub.command.size();
      for (const auto& p : sub.parameters) bytes += p.size();
    }
  }
  if (bytes > size) std::abort();  // words and parameters are pieces of the text
  // When the brackets balance, the whole text is read and the last command is OR.
  bool balanced = true;
  for (const tumo::ParseFault& fault : faults.List()) balanced = balanced && !fault.error;
  if (balanced && (cell.line.empty() || cell.line.back().op != tumo::BooleanOp::OR)) std::abort();
  return 0;
}
