#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tumo {

// One fault a parser found in a field or a cell: the whole line the game logs
// for it, the table row it came from (-1 for text from outside a table), and
// whether the game logs it as an error (unbalanced brackets) or a warning.
struct ParseFault {
  std::int32_t line = -1;
  bool error = false;
  std::string message;

  bool operator==(const ParseFault&) const = default;
};

// The faults of one or more parses, in the order they were found. The
// parsers fill it; the game's callers log it, the content checker lists it.
class ParseFaults {
 public:
  void Warning(std::int32_t line, std::string message) { faults_.push_back({line, false, std::move(message)}); }
  void Error(std::int32_t line, std::string message) { faults_.push_back({line, true, std::move(message)}); }

  const std::vector<ParseFault>& List() const { return faults_; }
  bool empty() const { return faults_.empty(); }
  std::size_t size() const { return faults_.size(); }
  void Clear() { faults_.clear(); }

  // Writes each fault to the game's log at its level, in order.
  void Log() const;

 private:
  std::vector<ParseFault> faults_;
};

}  // namespace tumo
