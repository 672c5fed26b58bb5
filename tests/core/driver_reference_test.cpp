#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "core/game_fixture.h"
#include "engine/app/driver.h"
#include "tumo_build_paths.h"

namespace {

class DriverReference : public GameFixture {
 protected:
  static std::string Reference() {
    std::ifstream file(std::string(TUMO_SOURCE_DIR) + "/docs/driver.md");
    std::stringstream reference;
    reference << file.rdbuf();
    return reference.str();
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
  // The words and [bracketed options] of each invocation "tumo ...", without remarks in parentheses.
  static std::vector<std::vector<std::string>> Invocations(const std::string& synopsis) {
    static const std::regex kRemark(R"(\([^)]*\))");
    static const std::regex kToken(R"(\[[^\]]*\]|\S+)");
    const std::string plain = std::regex_replace(synopsis, kRemark, "");
    std::vector<std::vector<std::string>> invocations;
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), kToken); it != std::sregex_iterator(); ++it) {
      if (it->str() == "tumo") invocations.emplace_back();
      if (!invocations.empty()) invocations.back().push_back(it->str());
    }
    return invocations;
  }
};

}  // namespace

// docs/driver.md gives each command the game answers one row of a table, and only one.
TEST_F(DriverReference, DocumentsEveryCommandTheGameAnswersOnce) {
  engine::Driver driver(game->Engine());
  game->AddDriverCommands(driver);
  const std::string text = Reference();
  ASSERT_FALSE(text.empty()) << "docs/driver.md is missing";
  const std::vector<std::string> names = driver.CommandNames();
  EXPECT_GE(names.size(), 28u);
  for (const std::string& name : names) {
    const int rows = Count(text, "\n| `" + name + "` |") + Count(text, "\n| `" + name + "`, ") +
                     Count(text, ", `" + name + "` |");
    EXPECT_EQ(rows, 1) << "docs/driver.md rows for the command " << name;
  }
}

// The command line at the top of docs/driver.md is the program's own usage:
// the same invocations with the same options, in order.
TEST_F(DriverReference, TheCommandLineIsTheProgramsUsage) {
  const std::string text = Reference();
  const std::size_t section = text.find("## Command line");
  ASSERT_NE(section, std::string::npos);
  const std::size_t open = text.find("```\n", section);
  const std::size_t close = text.find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  const CommandRun bad = RunCommand(std::string(TUMO_BINARY) + " --no-such-option");
  ASSERT_EQ(bad.status, 2) << bad.output;
  const std::size_t usage = bad.output.find("usage:");
  ASSERT_NE(usage, std::string::npos) << bad.output;
  const auto documented = Invocations(text.substr(open + 4, close - open - 4));
  EXPECT_EQ(documented.size(), 5u);  // play, --analytics, --export, --import, --help
  EXPECT_EQ(documented, Invocations(bad.output.substr(usage + 6)));
}
