#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/image.h"

namespace engine {
class Label;
}

namespace tumo {

class ConditionButton;

// The settings' export and import, over the settings pop-up. An export is
// written at once and the pop-up says where; an import lists the export
// files found (newest first, ImportFile0 on top), asks before it replaces
// the save (YesButton, NoButton), stages the chosen file and has the game
// close, so the next start opens the imported save. OkButton closes it.
class SaveTransferPopup : public engine::Image {
 public:
  static constexpr std::size_t kShownFiles = 4;

  SaveTransferPopup();

  engine::Label* Title = nullptr;
  engine::Label* Message = nullptr;
  std::array<ConditionButton*, kShownFiles> FileButtons{};
  ConditionButton* YesButton = nullptr;
  ConditionButton* NoButton = nullptr;
  ConditionButton* OkButton = nullptr;

  void ShowExport();
  void ShowImportChoices();
  void AskToReplace(std::size_t choice);
  void Replace();
  void Ok();

  // The labels as drawn, by name, while it shows.
  std::map<std::string, std::string> Texts() const;

 private:
  ConditionButton* AddButton(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                             const char* sprite);
  void Show(const char* titleKey, const std::string& message);

  std::vector<engine::Label*> labels_;
  std::array<engine::Label*, kShownFiles> fileLabels_{};
  engine::Label* yesLabel_ = nullptr;
  engine::Label* noLabel_ = nullptr;
  engine::Label* okLabel_ = nullptr;
  std::vector<std::string> choices_;
  std::string chosen_;
  bool closeGame_ = false;
};

}  // namespace tumo
