/*
 * Keeps registered labels in step with the display language: Refresh compares the manager's
 * language with the one last written and calls Write only when they differ; without a manager the
 * labels stay as they are.
 */
#include "localization/localized_texts.h"

#include "engine/ui/label.h"
#include "localization/localization_manager.h"

namespace tumo {

void LocalizedTexts::Refresh() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  if (localization && localization->CurrentLanguage != shownLanguage_) Write();
}

void LocalizedTexts::Write() {
  LocalizationManager* localization = LocalizationManager::Instance();
  if (!localization) return;
  shownLanguage_ = localization->CurrentLanguage;
  for (auto& [label, key] : keys_) label->text = localization->GetStringByKey(key);
}

}  // namespace tumo
