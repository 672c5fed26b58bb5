#pragma once

#include <string>

namespace tumo {

// Moves a save between devices through one export file. An import never
// touches the save until the file has been checked whole and written out as
// a complete save file beside it (PATH.import); that file then takes the
// save's place by one rename, the previous save kept as PATH.backup, so a
// crash at any moment leaves a sound save. Inside a running game the import
// stops at that staged file, and the next start puts it in place before any
// part of the game opens the save.
class SaveTransfer {
 public:
  struct Result {
    bool ok = false;
    std::string message;  // one line: what was done, or why it was refused
  };

  // Writes the save at `savePath` to `file` (through FILE.partial, so no
  // half-written export ever bears the name).
  static Result Export(const std::string& savePath, const std::string& file);
  // Checks `file` and stages it as the save to be at `savePath`.
  static Result Stage(const std::string& file, const std::string& savePath);
  // Puts a staged import in the save's place; ok with an empty message when
  // none was staged. Only while no connection to the save is open.
  static Result ApplyStaged(const std::string& savePath);
  // Stage, then ApplyStaged.
  static Result Import(const std::string& file, const std::string& savePath);

  static std::string StagedPath(const std::string& savePath) { return savePath + ".import"; }
  static std::string BackupPath(const std::string& savePath) { return savePath + ".backup"; }
};

}  // namespace tumo
