/*
 * Runs the tumo binary with help flags and bad options, checking exit status and printed text;
 * every case is its own run.
 */
#include <gtest/gtest.h>

#include <string>

#include "command_run.h"
#include "tumo_build_paths.h"

TEST(CommandLineEndToEnd, HelpPrintsTheUsageAndABadOptionIsRefusedWithIt) {
  const struct {
    const char* options;
    int status;
    const char* says;  // besides the usage
  } cases[] = {
      {"--help", 0, ""},
      {"-h", 0, ""},
      {"--headless --help", 0, ""},
      {"--bogus", 2, "unknown option --bogus"},
      {"--seed", 2, "--seed needs a number"},
  };
  for (const auto& c : cases) {
    // Standard input is empty, so a run that reads it meets end of file instead of waiting.
    const CommandRun run = RunCommand(std::string(TUMO_BINARY) + " " + c.options + " </dev/null");
    EXPECT_EQ(run.status, c.status) << c.options << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: tumo"), std::string::npos) << c.options << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << "\n" << run.output;
    if (c.status == 0) {
      EXPECT_EQ(run.output.find("unknown option"), std::string::npos) << c.options;
    }
  }
}

TEST(CommandLineEndToEnd, HelpGoesToStandardOutput) {
  // Standard error is discarded, so usage text printed there would fail the check below.
  const CommandRun run = RunCommand(std::string(TUMO_BINARY) + " --help 2>/dev/null");
  EXPECT_EQ(run.status, 0);
  // Searching back from position 0 matches only at the very start, so any output before the usage
  // fails.
  EXPECT_EQ(run.output.rfind("usage: tumo", 0), 0u) << run.output;
}
