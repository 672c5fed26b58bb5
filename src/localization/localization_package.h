#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tumo {

// The translated terms of the game, read from a table with a "Key" column and
// one column per language named by its Language value name. An optional row
// keyed "Enabled" right below the header holds "1" or "0" per language: a
// language marked "0" keeps its terms but is not offered. An empty cell means
// the term has no translation in that language.
class LocalizationPackage {
 public:
  static constexpr std::string_view KeyColumn = "Key";
  static constexpr std::string_view EnabledRow = "Enabled";

  // Replaces the terms with those of the file; false (after a warning naming
  // the file) when it cannot be read or has no "Key" column.
  bool Load(const std::filesystem::path& file);
  // Replaces the terms with those of a table's text; `source` names it in warnings.
  bool LoadText(std::string_view text, const std::string& source);

  // Names of the enabled languages, in column order.
  std::vector<std::string> EnabledLanguages() const;
  // Whether an enabled language has that name, or that name without a region
  // part after a "-" ("English-US" finds "English").
  bool HasLanguage(std::string_view name) const;
  // Sets the current language by name (any name is kept; lookups in a
  // language the table lacks find nothing).
  void SetCurrentLanguage(std::string_view name);
  const std::string& CurrentLanguage() const { return current_; }
  // The term's text in the current language; nothing when the key or the
  // language is unknown or the cell is empty.
  std::optional<std::string_view> GetTranslation(std::string_view key) const;
  std::size_t TermCount() const { return terms_.size(); }

 private:
  struct Column {
    std::string name;
    bool enabled = true;
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int ColumnOf(std::string_view name) const;

  std::vector<Column> columns_;
  std::unordered_map<std::string, std::vector<std::string>, StringHash, std::equal_to<>> terms_;
  std::string current_;
  int currentColumn_ = -1;
};

}  // namespace tumo
