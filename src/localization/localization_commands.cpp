/*
 * Lets scripts read display texts, expand markup and read or switch the language through the
 * driver. Each handler first makes sure that a localization manager exists, then checks its
 * arguments with StringArgument, and answers with a JSON object or a failure text. The manager is
 * looked up on each call, so the commands can be registered before a game runs.
 */
#include "localization/localization_commands.h"

#include <string>
#include <vector>

#include "engine/app/driver.h"
#include "localization/localization_manager.h"

namespace tumo {

namespace {

using engine::DriverReply;
using nlohmann::json;

DriverReply NoGame() { return DriverReply::Fail("no game is running"); }

// The string argument `name`, or nothing when it is missing (an error when it is not a string).
bool StringArgument(const json& args, const char* name, std::string& out, bool required, std::string& error) {
  const auto it = args.find(name);
  // A missing optional argument counts as success and leaves out as the caller set it, which is
  // empty for the callers here.
  if (it == args.end()) {
    if (required) error = std::string("wants ") + name + ": a string";
    return !required;
  }
  if (!it->is_string()) {
    error = std::string(name) + " must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

void RegisterLocalizationCommands(engine::Driver& driver) {
  driver.AddCommand("text", [](const json& args) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return NoGame();
    std::string key, error;
    // The command's name is put in front, giving "text wants key: a string" for a missing key.
    if (!StringArgument(args, "key", key, true, error)) return DriverReply::Fail("text " + error);
    std::string text = manager->GetStringByKey(key);
    if (const auto it = args.find("params"); it != args.end()) {
      if (!it->is_array()) return DriverReply::Fail("text params must be a list of strings");
      std::vector<std::string> params;
      for (const json& value : *it) {
        // One value that is not a string fails the whole command; nothing is converted.
        if (!value.is_string()) return DriverReply::Fail("text params must be a list of strings");
        params.push_back(value.get<std::string>());
      }
      // The values go in after GetStringByKey has expanded the markup, so markup inside a value is
      // shown as it is.
      text = LocalizationManager::UseParameter(std::move(text), params);
    }
    return DriverReply::Ok({{"text", text}});
  });

  driver.AddCommand("markup", [](const json& args) {
    // ReplaceSpecialCharacter is static, but it reads the terms of skins and scene objects through
    // the running manager.
    if (!LocalizationManager::Instance()) return NoGame();
    std::string text, soid, error;
    if (!StringArgument(args, "text", text, true, error) || !StringArgument(args, "soid", soid, false, error))
      return DriverReply::Fail("markup " + error);
    // Without soid the speaker is empty, and "@source" stays in the text.
    return DriverReply::Ok({{"text", LocalizationManager::ReplaceSpecialCharacter(text, soid)}});
  });

  driver.AddCommand("language", [](const json& args) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return NoGame();
    std::string name, error;
    if (!StringArgument(args, "set", name, false, error)) return DriverReply::Fail("language " + error);
    // A missing or empty "set" only reads the language.
    if (!name.empty()) {
      const auto language = TryParseEnum<Language>(name);
      if (!language) return DriverReply::Fail("unknown Language " + name);
      manager->ChangeLanguage(*language);
    }
    // ChangeLanguage does nothing for a language the package lacks. The reply names the language
    // in force, so a script can compare it with the one it asked for.
    return DriverReply::Ok({{"language", EnumNameString(manager->CurrentLanguage)}});
  });
}

}  // namespace tumo
