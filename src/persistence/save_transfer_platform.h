#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_transfer.h"

namespace tumo {

// Where the settings' export and import meet the device. This is the
// desktop's: export files lie in the player's documents folder
// ($XDG_DOCUMENTS_DIR, else the home folder) under a dated name, and an
// import offers the export files found there. A browser build gives these
// functions definitions of its own: Export hands the written file to the
// browser as a download, ImportChoices offers what the phone's file picker
// returned.
class SaveTransferPlatform {
 public:
  static constexpr std::string_view Extension = ".tumosave";

  static std::string Folder();
  // Exports the save at `savePath` into the folder, named after the local
  // time: "tumo-town-2026-01-05-083000.tumosave" ("-2" and on when taken).
  static SaveTransfer::Result Export(const std::string& savePath, int year, int month, int day, double daySeconds);
  // The export files of the folder, newest first (last written first, then by name).
  static std::vector<std::string> ImportChoices();
};

}  // namespace tumo
