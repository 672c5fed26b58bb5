#include "localization/language_button.h"

#include "engine/ui/label.h"
#include "localization/language_ui.h"
#include "localization/localization_manager.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"

namespace tumo {

LanguageButton::LanguageButton() : CanvasUI("LanguageButton") {
  size = RowSize;
  pivot = {0.5f, 0.5f};
  button = Add<ConditionButton>("LanguageRow");
  button->size = RowSize;
  button->color = engine::Color::Hex(0xfff4e6);
  button->onClick.Connect([this] { Submit(); });
  button->Add<ButtonSound>(AudioId::positive_click_weak);
  LanguageName = button->Add<engine::Label>("LanguageName");
  LanguageName->size = {RowSize.x - 60, RowSize.y};
  LanguageName->fontSize = 56;
  LanguageName->alignment = engine::HorizontalAlign::Center;
  LanguageName->verticalAlignment = engine::VerticalAlign::Middle;
  LanguageName->color = engine::Color::Hex(0x5a3d2b);
}

void LanguageButton::UpdateDescription() {
  LocalizationManager* manager = LocalizationManager::Instance();
  LanguageName->text = manager ? manager->GetStringByKey("language_" + EnumNameString(languageType)) : "";
}

void LanguageButton::Submit() {
  if (LocalizationManager* manager = LocalizationManager::Instance()) manager->ChangeLanguage(languageType);
  if (uiParent) uiParent->Refresh();
}

}  // namespace tumo
