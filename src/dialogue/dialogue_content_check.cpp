#include "dialogue/dialogue_content_check.h"

#include <cctype>
#include <string>

namespace tumo {

CellCheck DialogueChoiceCheck() {
  return [](const CellSite& site, const MultipleCommand& cell, const FaultReport& report) {
    if (site.table != "dialogues" || !site.column.starts_with("Choice")) return;
    for (const SingleCommand& line : cell.line) {
      std::string word = line.mainCommand.command;
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::size_t count = line.mainCommand.parameters.size();
      const std::size_t wanted = word == "text" ? 1 : (word == "icon" || word == "iconpercent") ? 2 : 0;
      if (wanted == 0)
        report(false, std::string(site.column) + ": \"" + line.mainCommand.command +
                          "\" is no answer word (text, icon, iconpercent); the button shows nothing of it");
      else if (count != wanted)
        report(false, std::string(site.column) + ": " + word + " command should have " + std::to_string(wanted) +
                          " parameters");
    }
  };
}

}  // namespace tumo
