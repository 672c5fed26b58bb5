#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tumo {

class ContentChecker;

// The `tumo-content` command line: converts and checks the authored tables
// and lets authors and tests see how the parsers read a text. Answers go to
// out as JSON; the parsers' faults go to err as "warning: …" or "error: …".
class ContentTool {
 public:
  // args without the program name; returns the exit status.
  static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                 ContentChecker* checker = nullptr);
  static const char* Usage();
};

}  // namespace tumo
