/*
 * Looks texts up through the running game's localization hooks and copies them into the registered
 * labels. Refresh compares language names, so calling it every frame rewrites labels only after a
 * change.
 */
#include "widgets/localized_texts.h"

#include "core/game_services.h"
#include "engine/ui/label.h"

namespace tumo {

namespace {

LocalizationHooks* Localization() {
  GameServices* game = GameServices::Current();
  return game ? &game->Hooks().localization : nullptr;
}

}  // namespace

std::string LocalizedTexts::Text(const std::string& key) {
  LocalizationHooks* localization = Localization();
  return localization && localization->GetStringByKey ? localization->GetStringByKey(key) : std::string();
}

std::string LocalizedTexts::ShownLanguage() {
  LocalizationHooks* localization = Localization();
  return localization && localization->CurrentLanguageName ? localization->CurrentLanguageName() : std::string();
}

void LocalizedTexts::Refresh() {
  const std::string language = ShownLanguage();
  // An empty name means no localization can be asked, so the labels keep their present texts.
  if (!language.empty() && language != shownLanguage_) Write();
}

void LocalizedTexts::Write() {
  const std::string language = ShownLanguage();
  if (language.empty()) return;
  shownLanguage_ = language;
  // Labels are held as plain pointers, so each must outlive its entry here.
  for (auto& [label, key] : keys_) label->text = Text(key);
}

}  // namespace tumo
