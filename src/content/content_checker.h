#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_fault.h"
#include "content/table_builder.h"

namespace tumo {

// Reads the four authored tables of an assets folder, converts them and
// collects every content fault; the build step and the checker share it.
class ContentChecker {
 public:
  struct Tables {
    EventData events;
    DialogueData dialogues;
    IAPData products;
    MiniGameData miniGames;
  };
  // Authored file and converted asset of each table, relative to the assets folder.
  static constexpr std::string_view kEventsCsv = "tables/events.csv";
  static constexpr std::string_view kDialoguesCsv = "tables/dialogues.csv";
  static constexpr std::string_view kProductsCsv = "tables/products.csv";
  static constexpr std::string_view kMiniGamesCsv = "tables/minigames.csv";
  static constexpr std::string_view kEventsAsset = "tables/events.tbl";
  static constexpr std::string_view kDialoguesAsset = "tables/dialogues.tbl";
  static constexpr std::string_view kProductsAsset = "tables/products.tbl";
  static constexpr std::string_view kMiniGamesAsset = "tables/minigames.tbl";

  // Checks of command words, added by the parts of the game that know them.
  void AddCellCheck(CellCheck check) { cellChecks_.push_back(std::move(check)); }
  // Reports a fault of an authored file (kEventsCsv and the rest, relative to the assets folder) at a line.
  using TablesFault = std::function<void(std::string_view csv, std::int32_t line, bool fatal, std::string message)>;
  // A check of the converted tables together (ids that one table names and another holds).
  using TablesCheck = std::function<void(const Tables&, const TablesFault&)>;
  // A check of what the tables name in the rest of the assets folder (terms,
  // layouts, sprites, sounds); it reports any file relative to the folder.
  using AssetsCheck = std::function<void(const Tables&, const std::filesystem::path& assets, const TablesFault&)>;
  void AddAssetsCheck(AssetsCheck check) { assetsChecks_.push_back(std::move(check)); }
  void AddTablesCheck(TablesCheck check) {
    AddAssetsCheck([check = std::move(check)](const Tables& tables, const std::filesystem::path&,
                                              const TablesFault& fault) { check(tables, fault); });
  }

  // Faults name the files as assets / "tables/events.csv"; faults of the tables
  // come first, then those of other files by file name, each in line order.
  Tables Run(const std::filesystem::path& assets);
  const std::vector<ContentFault>& Faults() const { return faults_; }
  bool AnyFatal() const;

 private:
  std::vector<CellCheck> cellChecks_;
  std::vector<AssetsCheck> assetsChecks_;
  std::vector<ContentFault> faults_;
};

}  // namespace tumo
