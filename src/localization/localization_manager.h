#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "localization/localization_package.h"

namespace engine {
struct Locale;
}

namespace tumo {

class GameServices;
struct LocalizationHooks;
class SaveGameManager;

// The game's display language and the road from a localization key to the
// text on screen: the key's term in the current language, then the game's
// markup (bold spans, names, skins, scene objects, inline icons, line breaks)
// expanded. Reached through Instance().
class LocalizationManager {
 public:
  // Where the terms are read from, under the asset folder.
  static constexpr std::string_view TermsPath = "localization/terms.csv";

  // Reads the terms of the asset folder and chooses the language (see
  // InitLocalizationManager); the game connects the localization hooks until it goes.
  // The player's choice is read from and stored in the game's saves.
  explicit LocalizationManager(GameServices& game);
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // The running game's manager, or null.
  static LocalizationManager* Instance();
  // LocalizedTexts::Text, for the callers that name the manager.
  static std::string KeyText(const std::string& key);
  // The name text shows for a character: the stored name, or the default name
  // of the language when it is empty or only blanks.
  static std::string ShownCharacterName(const std::string& stored);
  static constexpr std::string_view kDefaultCharacterNameKey = "character_default_name";

  // The language the device asks for: Chinese by script and region, else English.
  static Language DetectLanguage(const engine::Locale& locale);
  // Chooses the start language: the player's stored choice when the package
  // has it, else the device's language, else English (logged).
  void InitLocalizationManager();

  Language CurrentLanguage = Language::English;

  // The package's enabled languages that are Language values, in its order.
  std::vector<Language> GetAllLanguage() const;
  // Switches to the language and stores the choice; nothing when the package lacks it.
  void ChangeLanguage(Language language);
  // The display text of a key: its term with the markup expanded; empty
  // (after a warning) for a missing key; "TODO(key)" for an untranslated term.
  std::string GetStringByKey(std::string_view key);
  // Fills "@param1", "@param2", ... with the values, in ascending order.
  static std::string UseParameter(std::string origin, const std::vector<std::string>& p);
  // Expands the markup; `soid` is the speaking scene object, used by "@source".
  static std::string ReplaceSpecialCharacter(std::string origin, const std::string& soid = "");
  // The keys that the text's markup looks up whoever speaks: skin names
  // ("@skinName[...]") and scene object names ("@scene_object_..."), in order.
  static std::vector<std::string> MarkupKeys(const std::string& text);
  // "scene_object_" + scene + "_" + object: the name of a scene object, which
  // "@source" shows for a speaker that is no character.
  static std::string SceneObjectKey(std::string_view scene, std::string_view object);

  LocalizationPackage& Package() { return package_; }

 private:
  void SetLanguage(Language language);

  LocalizationPackage package_;
  SaveGameManager* saves_ = nullptr;
  // The hooks the game connected for it; last, so they are emptied before the rest of the manager goes.
  HookRegistration registration_;
};

}  // namespace tumo
