/*
 * Turns a CSV table into terms by key and answers from the column of the current language. A load
 * fills the columns from the header row, then the terms, and ends by setting the current language
 * again, because the remembered column index belongs to the previous table. A failed load leaves
 * both tables empty but keeps the language name.
 */
#include "localization/localization_package.h"

#include "content/csv_reader.h"
#include "engine/core/log.h"

namespace tumo {

bool LocalizationPackage::Load(const std::filesystem::path& file) {
  const std::optional<std::string> text = CSVReader::ReadCSVfile(file);
  if (!text) {
    engine::Log::Warning("Localization: cannot read " + file.string());
    columns_.clear();
    terms_.clear();
    SetCurrentLanguage(current_);
    return false;
  }
  return LoadText(*text, file.string());
}

bool LocalizationPackage::LoadText(std::string_view text, const std::string& source) {
  columns_.clear();
  terms_.clear();
  const std::vector<std::vector<std::string>> rows = CSVReader::ReadCSV(text);
  if (rows.empty() || rows[0].empty() || rows[0][0] != KeyColumn) {
    engine::Log::Warning("Localization: " + source + " has no \"Key\" column");
    SetCurrentLanguage(current_);
    return false;
  }
  for (std::size_t c = 1; c < rows[0].size(); ++c) columns_.push_back({rows[0][c], true});
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (row.empty() || row[0].empty()) continue;
    // The switch row counts only right below the header; further down, the same key is stored as a
    // term.
    if (r == 1 && row[0] == EnabledRow) {
      // Cell 0 is the key, so column c sits in cell c + 1. A language without a cell in a short
      // row stays enabled.
      for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].enabled = c + 1 >= row.size() || row[c + 1] != "0";
      continue;
    }
    std::vector<std::string> cells(row.begin() + 1, row.end());
    // One cell per language keeps the index used by GetTranslation in range: missing cells become
    // empty, surplus ones are dropped.
    cells.resize(columns_.size());
    if (!terms_.emplace(row[0], std::move(cells)).second)
      engine::Log::Warning("Localization: " + source + " row " + std::to_string(r + 1) + " repeats the key " +
                           row[0] + "; the first one is kept");
  }
  SetCurrentLanguage(current_);
  return true;
}

int LocalizationPackage::ColumnOf(std::string_view name) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c].name == name) return static_cast<int>(c);
  return -1;
}

std::vector<std::string> LocalizationPackage::EnabledLanguages() const {
  std::vector<std::string> names;
  for (const Column& column : columns_)
    if (column.enabled) names.push_back(column.name);
  return names;
}

bool LocalizationPackage::HasLanguage(std::string_view name) const {
  for (std::string_view candidate : {name, name.substr(0, name.find('-'))}) {
    const int c = ColumnOf(candidate);
    if (c >= 0 && columns_[c].enabled) return true;
  }
  return false;
}

void LocalizationPackage::SetCurrentLanguage(std::string_view name) {
  current_ = std::string(name);
  currentColumn_ = ColumnOf(name);
}

std::optional<std::string_view> LocalizationPackage::GetTranslation(std::string_view key) const {
  if (currentColumn_ < 0) return std::nullopt;
  const auto it = terms_.find(key);
  if (it == terms_.end()) return std::nullopt;
  const std::string& text = it->second[currentColumn_];
  if (text.empty()) return std::nullopt;
  // The view points into terms_ and ends with the next load.
  return std::string_view(text);
}

}  // namespace tumo
