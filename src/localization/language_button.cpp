/*
 * Builds one row of the language list and acts on its tap. The constructor makes the button, name
 * and tick but writes no words; LanguageUI sets uiParent and languageType first and then calls
 * UpdateDescription. A tap runs Submit, which changes the language and has the list refresh its
 * rows.
 */
#include "localization/language_button.h"

#include "core/enum_names.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/language_ui.h"
#include "localization/localization_manager.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
#include "widgets/localized_texts.h"
#include "widgets/palette.h"

namespace tumo {

namespace {
// Gives null when there are no services or no sprite hook; the row then falls back to a plain
// colour.
engine::SpritePtr CommonSprite(const char* name) {
  GameServices* game = GameServices::Current();
  return game && game->Hooks().sprites.GetCommonUI ? game->Hooks().sprites.GetCommonUI(name) : nullptr;
}
}  // namespace

LanguageButton::LanguageButton() : CanvasUI("LanguageButton") {
  size = RowSize;
  pivot = {0.5f, 0.5f};
  button = Add<ConditionButton>("LanguageRow");
  button->size = RowSize;
  button->sprite = CommonSprite("settings_row");
  if (!button->sprite) button->color = palette::kCardCream;
  button->onClick.Connect([this] { Submit(); });
  button->Add<ButtonSound>(AudioId::positive_click_weak);
  LanguageName = button->Add<engine::Label>("LanguageName");
  LanguageName->size = {RowSize.x - 60, RowSize.y};
  LanguageName->fontSize = 56;
  LanguageName->alignment = engine::HorizontalAlign::Center;
  LanguageName->verticalAlignment = engine::VerticalAlign::Middle;
  LanguageName->color = palette::kInk;
  // The language in use is ticked, and its name set bold.
  CurrentMark = button->Add<engine::Image>("CurrentMark");
  CurrentMark->size = {80, 80};
  CurrentMark->SetLocalPosition({-RowSize.x / 2 + 80, 0});
  CurrentMark->sprite = CommonSprite("Check");
  CurrentMark->preserveAspect = true;
  CurrentMark->raycastTarget = false;
}

// Run again after a language change, as both the words and the tick may differ. Without a manager
// no row is ticked.
void LanguageButton::UpdateDescription() {
  LocalizationManager* manager = LocalizationManager::Instance();
  LanguageName->text = LocalizedTexts::Text("language_" + EnumNameString(languageType));
  const bool current = manager && manager->CurrentLanguage == languageType;
  CurrentMark->SetActive(current);
  LanguageName->bold = current;
}

void LanguageButton::Submit() {
  // The change must come before the refresh, because the rows read their names and tick from the
  // current language.
  if (LocalizationManager* manager = LocalizationManager::Instance()) manager->ChangeLanguage(languageType);
  if (uiParent) uiParent->Refresh();
}

}  // namespace tumo
