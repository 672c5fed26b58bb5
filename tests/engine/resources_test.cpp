/*
 * Checks how Resources turns a resource path into a file below its root folder, loads it as text
 * or JSON, and reports failures. Each test gets a fresh fixture: small files in a scratch folder,
 * a Resources rooted at the assets subfolder, and a log capture. The tests check the returned
 * value together with the exact number of log lines, so a repeated or surplus warning fails them
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "scratch_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Members are built in declaration order, before the constructor body runs. folder must come first
// because resources takes its root from it, and the files are written only once Resources exists.
struct ResourcesTest : ::testing::Test {
  ResourcesTest() {
    folder.Write("assets/scenes/Home.json", R"({"name":"Home"})");
    folder.Write("assets/minigames/fish.json", R"({"id":"fish"})");
    folder.Write("assets/audio/bgm/bgm_morning.ogg", "ogg");
    folder.Write("assets/audio/sf/click.wav", "wav");
    folder.Write("assets/audio/sf/click.mp3", "mp3");
    folder.Write("assets/audio/dialogue/line_1.mp3", "mp3");
    folder.Write("assets/sprites/ui/button.svg", "<svg/>");
    // Lies beside assets, not in it, as the target for paths that try to leave the root.
    folder.Write("secret.txt", "outside");
  }
  // canonical follows links and throws if the file is missing, so an expected path must name a
  // file that was written. Resolve has to return the same link-free form to compare equal.
  std::string Asset(const std::string& relative) { return fs::canonical(folder.Path() / "assets" / relative).string(); }
  ScratchFolder folder;
  Resources resources{folder / "assets"};
  LogCapture log;
};

TEST_F(ResourcesTest, PathsMapToTheirFolders) {
  const struct {
    const char* path;
    const char* file;
  } cases[] = {
      {"Scene/Home", "scenes/Home.json"},
      {"MiniGame/fish", "minigames/fish.json"},
      {"AudioClip/bgm/bgm_morning", "audio/bgm/bgm_morning.ogg"},
      {"AudioClip/sf/click", "audio/sf/click.wav"},  // .wav is tried before .mp3
      {"AudioClip/dialogue/line_1", "audio/dialogue/line_1.mp3"},
      {"sprites/ui/button.svg", "sprites/ui/button.svg"},
      {"sprites/./ui/button.svg", "sprites/ui/button.svg"},
  };
  for (const auto& c : cases) EXPECT_EQ(resources.Resolve(c.path), Asset(c.file)) << c.path;
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefusedWithOneWarning) {
  // The link itself lies inside assets, so its path looks harmless; only following it shows that
  // it leads out.
  fs::create_symlink(folder.Path() / "secret.txt", folder.Path() / "assets/scenes/Link.json");
  const std::string outside = (folder.Path() / "secret.txt").string();
  // "Scene/../../secret" would map to secret.json beside assets. No such file exists, yet the path
  // must be refused, not reported as missing.
  for (const std::string& path : {outside, std::string("../secret.txt"), std::string("Scene/../../secret"),
                                 std::string("Scene/Link"), std::string("")}) {
    log.Clear();
    EXPECT_EQ(resources.Resolve(path), std::nullopt) << path;
    EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
    EXPECT_FALSE(resources.Exists(path)) << path;
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused [" + path + "]"), 1) << path;
    // Resolve, LoadText and Exists share one warning for each path.
    EXPECT_EQ(log.Lines().size(), 1u) << path;
  }
}

TEST_F(ResourcesTest, MissingAndUnreadableResourcesWarnOnceNamingThePath) {
  // A folder with a layout's name: it exists but cannot be read as a file.
  fs::create_directories(folder.Path() / "assets/scenes/Folder.json");
  for (const std::string path : {"Scene/Park", "MiniGame/copy", "AudioClip/sf/none", "Scene/Folder"}) {
    log.Clear();
    // Six failed loads, by two different methods, must add up to one warning.
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_EQ(resources.LoadJson(path), std::nullopt) << path;
      EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "[" + path + "]"), 1) << path;
    EXPECT_EQ(log.Lines().size(), 1u) << path;
  }
  // Probing is quiet about what is missing.
  log.Clear();
  EXPECT_FALSE(resources.Exists("AudioClip/dialogue/line_1_z"));
  EXPECT_TRUE(resources.Exists("AudioClip/dialogue/line_1"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, LoadsTextAndJson) {
  EXPECT_EQ(resources.LoadText("sprites/ui/button.svg"), "<svg/>");
  const auto scene = resources.LoadJson("Scene/Home");
  // Stops the test here on failure, before the empty optional is dereferenced.
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ((*scene)["name"], "Home");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AMalformedLayoutNamesTheFileAndTheJsonError) {
  folder.Write("assets/scenes/Broken.json", "{\"name\": \"Park\",\n \"objects\": [1, 2,, 3]}");
  EXPECT_EQ(resources.LoadJson("Scene/Broken"), std::nullopt);
  EXPECT_EQ(resources.LoadJson("Scene/Broken"), std::nullopt);
  // The second load fails again but adds no line. ASSERT also guards the Lines()[0] below.
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string text = log.Lines()[0].text;
  EXPECT_NE(text.find(Asset("scenes/Broken.json")), std::string::npos) << text;
  EXPECT_NE(text.find("parse error"), std::string::npos) << text;
  EXPECT_NE(text.find("line 2"), std::string::npos) << text;  // nlohmann's position of the fault
  // The rest goes on as before.
  EXPECT_TRUE(resources.LoadJson("Scene/Home").has_value());
}

}  // namespace
