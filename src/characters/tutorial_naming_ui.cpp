/*
 * Asks for one name in a pop-up and stores it for the player or the first child. init picks whose
 * name it is, which decides both the title and where Submit writes; OnOpen then empties the field
 * for a fresh entry. Clicking the button and submitting from the field both end in Submit.
 */
#include "characters/tutorial_naming_ui.h"

#include "characters/character_name.h"
#include "characters/naming_layer.h"
#include "characters/status_widgets.h"
#include "core/game_system.h"
#include "engine/ui/input_field.h"
#include "localization/localization_manager.h"
#include "widgets/palette.h"

namespace tumo {

using namespace status_widgets;

TutorialNamingUI::TutorialNamingUI() : StatusPopupUI("TutorialNamingUI") {
  auto* shade = Add<engine::Image>("Shade");
  shade->Stretch();
  shade->color = engine::Color::Hex(0x2a2238, 0.55f);
  auto* box = Place<engine::Image>(this, {90, 560, 900, 600}, "NamingPanel");
  box->sprite = CommonUI("naming_panel");
  if (!box->sprite) box->color = palette::kPanelCream;
  // The title sits in the box's header band.
  AskNameTitle = Text(box, "AskNameTitle", {40, 8, 820, 108}, 52, engine::HorizontalAlign::Center);
  AskNameTitle->bold = true;
  field = MakeNameField(box, {100, 190, 700, 130});
  field->onValueChanged.Connect([this](const std::string& v) { OnValueChange(v); });
  // The field can submit while the button is disabled, so the button's state is tested here to
  // keep an empty name out.
  field->onSubmit.Connect([this](const std::string&) {
    if (SubmitButton->interactable) Submit();
  });
  SubmitButton = IconButton<engine::Button>(box, "SubmitButton", {340, 380, 220, 140}, "naming_submit",
                                            AudioId::positive_click_strong);
  SubmitButton->onClick.Connect([this] { Submit(); });
}

void TutorialNamingUI::init(WhosName whos) {
  whosName = whos;
  AskNameTitle->text =
      LocalizationManager::KeyText(whos == WhosName::TumoName ? "tumo_ask_name_title" : "player_ask_name_title");
}

void TutorialNamingUI::OnOpen() {
  field->Placeholder().text = LocalizationManager::KeyText("character_name_placeholder");
  // Sets the text without raising onValueChanged, so OnValueChange does not run and the button has
  // to be disabled by hand below.
  field->SetTextWithoutNotify("");
  SubmitButton->interactable = false;
  field->Focus();
}

void TutorialNamingUI::OnValueChange(const std::string& v) { SubmitButton->interactable = !v.empty(); }

void TutorialNamingUI::Submit() {
  GameSystem* system = GameSystem::ins();
  // Without a game system nothing is stored, yet the pop-up still closes, so whoever waits for it
  // is not held up.
  if (system) {
    const std::string name = CleanName(field->Text());
    if (whosName == WhosName::TumoName) {
      // Index 0 is the first child; if there is none, the name is dropped and the save still runs.
      if (CharacterPresistentData* child = system->GetCharacterData(0)) child->Name = name;
    } else {
      system->SetPlayerName(name);
    }
    system->SavePlayerData();
  }
  Close();
}

}  // namespace tumo
