#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/link_opener.h"
#include "engine/core/log.h"

namespace {

// Without a browser (headless) a link is only recorded; what is not a link
// is refused with one warning and not recorded.
TEST(LinkOpener, RecordsLinksAndRefusesOthersWithOneWarningEach) {
  engine::Log::SetEcho(false);
  engine::LogCapture logs;
  engine::LinkOpener links(false);
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://tumo-town.example/privacy", true},
      {"mailto:help@tumo-town.example", true},
      {"", false},
      {"tumo-town.example", false},            // no scheme
      {"https:", false},                       // nothing after it
      {"://tumo-town.example", false},         // an empty scheme
      {"1http://tumo-town.example", false},    // a scheme starts with a letter
      {"https://tumo town.example", false},    // a blank inside
      {"https://tumo-town.example/\n", false}, // a control character
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    logs.Clear();
    EXPECT_EQ(links.Open(c.url), c.opens);
    if (c.opens) expected.push_back(c.url);
    int warnings = 0;
    for (const engine::LogLine& line : logs.Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, c.opens ? 0 : 1);
  }
  EXPECT_EQ(links.Opened(), expected);
  engine::Log::SetEcho(true);
}

}  // namespace
