/*
 * The desktop's side of moving saves: finds the folder for export files, gives a new export a name
 * not yet taken there, and lists the exports found for an import. There is no picker here, so
 * PicksFiles is false and OpenPicker does nothing.
 */
#include "persistence/save_transfer_platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tumo {

namespace fs = std::filesystem;

std::string SaveTransferPlatform::Folder() {
  for (const char* name : {"XDG_DOCUMENTS_DIR", "HOME"}) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values are passed over; when neither variable gives an absolute
    // path, the current directory serves.
    if (value && *value && fs::path(value).is_absolute()) return value;
  }
  return fs::current_path().string();
}

bool SaveTransferPlatform::PicksFiles() { return false; }

void SaveTransferPlatform::OpenPicker() {}

SaveTransfer::Result SaveTransferPlatform::Export(const std::string& savePath, int year, int month, int day,
                                                  double daySeconds) {
  const fs::path folder = Folder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path name = DatedName(year, month, day, daySeconds);
  fs::path file = folder / name;
  // If "tumo-town-2026-01-05-083000.tumosave" is taken, the next tries are
  // "tumo-town-2026-01-05-083000-2.tumosave", then "-3".
  for (int n = 2; fs::exists(file, ec); ++n)
    file = folder / (name.stem().string() + "-" + std::to_string(n) + std::string(Extension));
  return SaveTransfer::Export(savePath, file.string());
}

std::vector<std::string> SaveTransferPlatform::ImportChoices() {
  struct Found {
    fs::file_time_type written;
    std::string path;
  };
  std::vector<Found> found;
  std::error_code ec;
  // With an error code given, a folder that cannot be opened yields no entries instead of a throw,
  // so the list is empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder(), ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != Extension) continue;
    found.push_back({entry.last_write_time(ec), entry.path().string()});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // Files written at the same time are ordered by path, descending, which puts the later dated
    // name first.
    return a.written != b.written ? a.written > b.written : a.path > b.path;
  });
  std::vector<std::string> paths;
  for (Found& f : found) paths.push_back(std::move(f.path));
  return paths;
}

}  // namespace tumo
