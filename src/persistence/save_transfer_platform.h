#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_transfer.h"

namespace tumo {

// Where the settings' export and import meet the device. The desktop's
// (save_transfer_platform.cpp): export files lie in the player's documents
// folder ($XDG_DOCUMENTS_DIR, else the home folder) under a dated name, and
// an import offers the export files found there. The browser's
// (web/save_transfer_platform.cpp): Export hands the written file to the
// browser as a download, and ImportChoices offers what the phone's file
// picker returned, read into the page's memory.
class SaveTransferPlatform {
 public:
  static constexpr std::string_view Extension = ".tumosave";

  // "tumo-town-2026-01-05-083000.tumosave": an export's name at that local time.
  static std::string DatedName(int year, int month, int day, double daySeconds) {
    const int seconds = static_cast<int>(daySeconds);
    char text[64];
    std::snprintf(text, sizeof text, "tumo-town-%04d-%02d-%02d-%02d%02d%02d", year, month, day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text + std::string(Extension);
  }

  static std::string Folder();
  // Whether the device hands the files over itself, as a browser page does
  // (an export is a download, an import comes from the file picker), rather
  // than through the folder.
  static bool PicksFiles();
  // Opens the device's file picker, when it has one; the file chosen is in
  // ImportChoices once read.
  static void OpenPicker();
  // Exports the save at `savePath` under the dated name of the local time
  // ("-2" and on when taken); the message ends with the file's name or path.
  static SaveTransfer::Result Export(const std::string& savePath, int year, int month, int day, double daySeconds);
  // The export files of the folder, newest first (last written first, then
  // by name), or the file the picker returned.
  static std::vector<std::string> ImportChoices();
};

}  // namespace tumo
