#include "persistence/save_transfer_platform.h"

#include <emscripten.h>

#include <filesystem>

namespace tumo {

namespace {

namespace fs = std::filesystem;

// In the page's memory, outside the save folder the page mirrors: an export
// waits here for its download, and a file the picker returned for its import.
constexpr const char* kFolder = "/transfer";
constexpr const char* kPicked = "/transfer/picked";

}  // namespace

std::string SaveTransferPlatform::Folder() { return kFolder; }

bool SaveTransferPlatform::PicksFiles() { return true; }

// The page's script shows the picker (a tap just came, so the browser lets
// it) and writes the file chosen into the folder as it is read.
void SaveTransferPlatform::OpenPicker() {
  std::error_code ec;
  fs::remove_all(kPicked, ec);
  fs::create_directories(kPicked, ec);
  EM_ASM({ Module.tumoPickFile(UTF8ToString($0)); }, kPicked);
}

SaveTransfer::Result SaveTransferPlatform::Export(const std::string& savePath, int year, int month, int day,
                                                  double daySeconds) {
  std::error_code ec;
  fs::create_directories(kFolder, ec);
  const std::string name = DatedName(year, month, day, daySeconds);
  const std::string file = std::string(kFolder) + "/" + name;
  SaveTransfer::Result result = SaveTransfer::Export(savePath, file);
  if (result.ok) {
    // The page reads the bytes before this returns; the browser keeps them as the download.
    EM_ASM({ Module.tumoDownload(UTF8ToString($0), UTF8ToString($1)); }, file.c_str(), name.c_str());
    result.message = "downloaded the save as " + name;
  }
  fs::remove(file, ec);
  return result;
}

std::vector<std::string> SaveTransferPlatform::ImportChoices() {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(kPicked, ec))
    if (entry.is_regular_file(ec)) paths.push_back(entry.path().string());
  return paths;
}

}  // namespace tumo
