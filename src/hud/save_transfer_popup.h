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
// written at once and the pop-up says where (in a browser: the name it was
// downloaded as); an import lists the export files found (newest first,
// ImportFile0 on top), or in a browser opens the phone's file picker and
// waits for the file chosen; it asks before it replaces the save (YesButton,
// NoButton), stages the chosen file and has the game close, so the next
// start opens the imported save (a browser page starts again by itself).
// OkButton closes it.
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
  // Asks the device's picker for the file to import, and waits for it.
  void OpenPicker();
  void AskToReplace(std::size_t choice);
  void Replace();
  void Ok();

  // The labels as drawn, by name, while it shows.
  std::map<std::string, std::string> Texts() const;

  // While the picker is open: asks to replace the save with the file once chosen.
  void Update() override;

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
  bool picking_ = false;
};

}  // namespace tumo
