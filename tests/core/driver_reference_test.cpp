#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/game_fixture.h"
#include "engine/app/driver.h"
#include "tumo_build_paths.h"

namespace {

class DriverReference : public GameFixture {};

}  // namespace

// docs/driver.md gives each command the game answers a row of a table of its own.
TEST_F(DriverReference, DocumentsEveryCommandTheGameAnswers) {
  engine::Driver driver(game->Engine());
  game->AddDriverCommands(driver);
  std::ifstream file(std::string(TUMO_SOURCE_DIR) + "/docs/driver.md");
  ASSERT_TRUE(file) << "docs/driver.md is missing";
  std::stringstream reference;
  reference << file.rdbuf();
  const std::string text = reference.str();
  const std::vector<std::string> names = driver.CommandNames();
  EXPECT_GE(names.size(), 28u);
  for (const std::string& name : names) {
    const bool row = text.find("\n| `" + name + "` |") != std::string::npos ||
                     text.find("\n| `" + name + "`, ") != std::string::npos ||
                     text.find(", `" + name + "` |") != std::string::npos;
    EXPECT_TRUE(row) << "docs/driver.md has no row for the command " << name;
  }
}
