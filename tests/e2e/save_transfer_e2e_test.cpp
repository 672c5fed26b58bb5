// A save moved by the settings' export and import rows and by the command
// line: the imported game shows the exported one's state, the gold bought
// before the export is there once, and a damaged file is refused with the
// save left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_tumo.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kFrames = R"({"cmd":"frames","n":40})";
const std::string kState = R"({"cmd":"state"})";
const std::string kHud = R"({"cmd":"hud"})";

std::string TapNode(const std::string& name) { return R"({"cmd":"tapNode","name":")" + name + "\"}"; }

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The player's documents folder for the game's runs, empty at first.
class DocumentsFolder {
 public:
  explicit DocumentsFolder(const std::string& name) : path_(TempPath(name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    ::setenv("XDG_DOCUMENTS_DIR", path_.c_str(), 1);
  }
  ~DocumentsFolder() { ::unsetenv("XDG_DOCUMENTS_DIR"); }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path_)) files.push_back(entry.path());
    return files;
  }

 private:
  std::string path_;
};

struct Command {
  int status = -1;
  std::string out, err;
};

// Runs `tumo ARGS`, its standard output and error kept apart.
Command Tumo(const std::string& args) {
  const std::string err = TempPath("tumo.err");
  Command command;
  FILE* pipe = ::popen((std::string(TUMO_BINARY) + " " + args + " 2>" + err).c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) command.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  command.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  command.err = Bytes(err);
  return command;
}

}  // namespace

// Gold is bought and the save exported from the settings on one save; a
// fresh save of another start imports it from the settings, is asked first,
// closes, and starts again as the exported game, the gold there once.
TEST(SaveTransferE2E, ExportedAndImportedThroughTheSettingsTheStateIsTheSame) {
  DocumentsFolder documents("transfer-docs");
  const std::string a = "--save " + FreshSavePath("transfer-a");
  TumoRun exporting = RunTumoPastTutorial(
      {TapNode("ShopButtonObj"), kFrames, TapNode("kq_money_500"), TapNode("ConfirmButton"), kFrames,
       TapNode("ShopCloseButton"), kFrames, TapNode("SettingButtonObj"), kFrames, TapNode("ExportButton"), kHud, kState},
      a);
  ASSERT_EQ(exporting.answers.size(), 12u);
  for (std::size_t i = 0; i < exporting.answers.size(); ++i)
    ASSERT_TRUE(exporting.answers[i]["ok"].get<bool>()) << i << " " << exporting.answers[i].dump();
  const json& exported = exporting.answers[10]["settings"]["texts"];
  ASSERT_EQ(documents.Files().size(), 1u);
  const std::string file = documents.Files()[0].string();
  EXPECT_NE(exported["TransferMessage"].get<std::string>().find(file), std::string::npos) << exported.dump();
  const json stateA = exporting.answers[11];
  ASSERT_EQ(stateA["resources"]["gold"], 500);

  const std::string b = "--save " + FreshSavePath("transfer-b") + " --clock 2026-04-20T08:00:00";
  TumoRun importing = RunTumoPastTutorial({TapNode("SettingButtonObj"), kFrames, TapNode("ImportButton"), kHud,
                                           TapNode("ImportFile0"), kHud, TapNode("YesButton"), kHud,
                                           TapNode("OkButton"), kFrames},
                                          b);
  ASSERT_EQ(importing.answers.size(), 10u);
  for (std::size_t i = 0; i < 9; ++i) ASSERT_TRUE(importing.answers[i]["ok"].get<bool>()) << i << " " << importing.answers[i].dump();
  const json& list = importing.answers[3]["settings"]["texts"];
  EXPECT_EQ(list["ImportFile0Label"], fs::path(file).filename().string()) << list.dump();
  const json& asked = importing.answers[5]["settings"]["texts"];
  EXPECT_NE(asked["TransferMessage"].get<std::string>().find("backup"), std::string::npos) << asked.dump();
  EXPECT_NE(importing.answers[7]["settings"]["texts"]["TransferMessage"].get<std::string>().find("imported"),
            std::string::npos);

  TumoRun imported = RunTumo({kState}, b);
  ASSERT_EQ(imported.answers.size(), 1u);
  json stateB = imported.answers[0];
  EXPECT_EQ(stateB["resources"]["gold"], 500);
  EXPECT_EQ(stateB["player"]["FirstTimeOpenGameTime"], stateA["player"]["FirstTimeOpenGameTime"]);
  EXPECT_EQ(stateB["player"]["Resources"], stateA["player"]["Resources"]);
  EXPECT_EQ(stateB["player"]["Characters"], stateA["player"]["Characters"]);
}

// The command line: an export imported into another save path gives the same
// state; a damaged, cut short or foreign file is refused with one line and
// exit code 1, the save byte for byte as it was.
TEST(SaveTransferE2E, TheCommandLineMovesASaveAndRefusesADamagedFile) {
  const std::string a = FreshSavePath("cli-a"), b = FreshSavePath("cli-b");
  const std::string file = TempPath("cli.tumosave");
  fs::remove(file);
  TumoRun first = RunTumoPastTutorial({kState, R"({"cmd":"quit"})"}, "--save " + a);
  ASSERT_EQ(first.answers.size(), 2u);
  const Command exported = Tumo("--export " + file + " --save " + a);
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find(file), std::string::npos);
  ASSERT_EQ(Tumo("--import " + file + " --save " + b).status, 0);
  TumoRun second = RunTumo({kState}, "--save " + b + " --clock 2026-03-02T08:00:00");
  ASSERT_EQ(second.answers.size(), 1u);
  EXPECT_EQ(second.answers[0]["player"]["FirstTimeOpenGameTime"], first.answers[0]["player"]["FirstTimeOpenGameTime"]);
  EXPECT_EQ(second.answers[0]["player"]["Characters"], first.answers[0]["player"]["Characters"]);

  const std::string good = Bytes(file);
  const std::string before = Bytes(b);
  struct Case {
    const char* name;
    std::string content;
  };
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x01;
  for (const Case& c : {Case{"damaged", flipped}, Case{"cut short", good.substr(0, good.size() / 2)},
                        Case{"foreign", "PK\x03\x04 not a save"}}) {
    SCOPED_TRACE(c.name);
    const std::string bad = TempPath("bad.tumosave");
    std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.content;
    const Command refused = Tumo("--import " + bad + " --save " + b);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(Bytes(b), before);
  }
}
