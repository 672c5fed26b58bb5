/*
 * Chooses the game's language and turns keys into finished text. At construction the terms are
 * loaded, then the language is settled from the saved choice, the device's locale or English.
 * GetStringByKey fetches a term and has ReplaceSpecialCharacter expand its @ tokens in a fixed
 * order; tokens that name other terms are looked up in turn, and the shared list of keys in
 * progress ends such chains. The finder helpers locate one token at a time, and MarkupKeys uses
 * them to list the keys a text refers to without expanding it.
 */
#include "localization/localization_manager.h"

#include <algorithm>
#include <cctype>

#include "content/csv_reader.h"
#include "core/game_services.h"
#include "core/game_hooks.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/resources.h"
#include "engine/core/locale.h"
#include "engine/core/log.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"
#include "persistence/save_game_manager.h"
#include "widgets/localized_texts.h"

namespace tumo {

namespace {

// A markup step that repeats its find-and-replace stops after this many finds.
constexpr int MaxRepetitions = 100;
// Terms expand keys of their own (scene objects, skins, speakers): the keys
// being expanded, so that a term that names itself, directly or through
// others, is shown unexpanded instead of looping forever.
constexpr std::size_t MaxNesting = 8;
// Used as a stack shared by nested lookups: GetStringByKey adds its key before expanding and
// removes it after. Lookups must therefore stay on one thread.
std::vector<std::string> expanding;

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for negative values, which the bytes of non-ASCII
  // text can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Looks at single bytes. In the C locale the bytes of a Chinese character are no word characters,
// so a token ends where such text follows directly.
bool IsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty text is found at every position, so the loop below might never end.
  if (from.empty()) return;
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Goes on behind the inserted text, so a replacement that holds the searched text is not
    // replaced again: "a" to "aa" ends.
    pos += to.size();
  }
}

// One found token: where it lies and what it expands to.
struct Found {
  // npos means that no token was found, and makes Repeat stop.
  std::size_t start = std::string::npos;
  std::size_t length = 0;
  std::string replacement;
};

// Runs a repeated step: find the first token, replace every occurrence of
// that exact text, at most MaxRepetitions times.
template <class Finder>
void Repeat(std::string& text, Finder find) {
  // The limit counts passes, not occurrences, since one pass replaces each copy of the found
  // token. It matters when replacements keep bringing in new tokens.
  for (int i = 0; i < MaxRepetitions; ++i) {
    Found found = find(text);
    if (found.start == std::string::npos) return;
    const std::string token = text.substr(found.start, found.length);
    // A token that expands to itself would be found again and again.
    if (token == found.replacement) return;
    ReplaceAll(text, token, found.replacement);
  }
}

// "@bold" followed directly by a bracket group; a "@bold" without one is left alone.
Found FindBold(const std::string& text) {
  constexpr std::string_view prefix = "@bold";
  for (std::size_t pos = text.find(prefix); pos != std::string::npos; pos = text.find(prefix, pos + 1)) {
    const std::string_view rest = std::string_view(text).substr(pos + prefix.size());
    const std::size_t group = CSVReader::BracketLength(rest);
    // A shorter group has no room for both brackets, and group - 2 below would wrap around.
    if (group < 2) continue;
    const std::size_t length = prefix.size() + group;
    // Where and how long in characters, not bytes, so that Chinese text reads right.
    const std::string_view view(text);
    engine::Log::Info("Start: " + std::to_string(engine::utf8::Length(view.substr(0, pos))) +
                      " Length: " + std::to_string(engine::utf8::Length(view.substr(pos, length))));
    // The brackets are dropped: in "@bold[Hi] there" the group is 4 long and the token 9, and the
    // result is "<b>Hi</b>".
    return {pos, length, "<b>" + std::string(rest.substr(1, group - 2)) + "</b>"};
  }
  return {};
}

// prefix + "[" word "]": the word of the first such token, with its place.
struct BracketWord {
  std::size_t start = std::string::npos;
  std::size_t length = 0;
  std::string word;
};
// In "@Icon[coin]!" the word runs from 6 to 10, giving start 0, length 11 and "coin". An empty
// word, a missing bracket or another character inside, as in "@Icon[a b]", is passed over and the
// search goes on.
BracketWord FindBracketWord(const std::string& text, std::string_view prefix) {
  for (std::size_t pos = text.find(prefix); pos != std::string::npos; pos = text.find(prefix, pos + 1)) {
    std::size_t end = pos + prefix.size();
    if (end >= text.size() || text[end] != '[') continue;
    const std::size_t wordStart = ++end;
    while (end < text.size() && IsWord(text[end])) ++end;
    if (end == wordStart || end >= text.size() || text[end] != ']') continue;
    return {pos, end + 1 - pos, text.substr(wordStart, end - wordStart)};
  }
  return {};
}

std::string Bold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }

SceneId CurrentScene() {
  GameServices* game = GameServices::Current();
  return game ? Ask(game->Hooks().scenes.GetCurrentSceneId, SceneId::None) : SceneId::None;
}

std::string SkinNameKey(const std::string& skin) { return "skin_name_" + skin; }

// "@scene_object_" + scene (letters and digits) + "_" + object (word characters),
// found at or after from; the replacement is the key the token names.
Found FindSceneObjectKey(const std::string& text, std::size_t from = 0) {
  constexpr std::string_view prefix = "@scene_object_";
  for (std::size_t pos = text.find(prefix, from); pos != std::string::npos; pos = text.find(prefix, pos + 1)) {
    std::size_t end = pos + prefix.size();
    // The scene takes no underscore, so the first one ends it, while the object may hold more:
    // "@scene_object_Park_old_bench." gives scene "Park" and object "old_bench", and the full stop
    // ends the token.
    const std::size_t sceneStart = end;
    while (end < text.size() && IsAlnum(text[end])) ++end;
    if (end == sceneStart || end >= text.size() || text[end] != '_') continue;
    const std::size_t sceneEnd = end++;
    const std::size_t objectStart = end;
    while (end < text.size() && IsWord(text[end])) ++end;
    if (end == objectStart) continue;
    return {pos, end - pos,
            LocalizationManager::SceneObjectKey(std::string_view(text).substr(sceneStart, sceneEnd - sceneStart),
                                                std::string_view(text).substr(objectStart, end - objectStart))};
  }
  return {};
}

// Adds the lookup and the bold tags to the plain search; MarkupKeys calls the plain one, as it
// wants the key itself.
Found FindSceneObject(const std::string& text) {
  Found found = FindSceneObjectKey(text);
  if (found.start != std::string::npos) found.replacement = Bold(LocalizationManager::KeyText(found.replacement));
  return found;
}

}  // namespace

// The terms must be loaded before InitLocalizationManager, which asks the package what languages
// it has. The save manager is held by pointer and not owned, so it must outlive this object.
LocalizationManager::LocalizationManager(GameServices& game) : saves_(&game.Saves()) {
  if (engine::Engine* engine = engine::Engine::Current()) {
    if (auto file = engine->Assets().Resolve(TermsPath)) package_.Load(*file);
  }
  registration_ = game.Connect(*this);
  InitLocalizationManager();
}

std::string LocalizationManager::KeyText(const std::string& key) { return LocalizedTexts::Text(key); }

// Can be null, so callers check it before use.
LocalizationManager* LocalizationManager::Instance() {
  GameServices* game = GameServices::Current();
  return game ? game->GetLocalizationManager() : nullptr;
}

Language LocalizationManager::DetectLanguage(const engine::Locale& locale) {
  if (locale.systemLanguage != "Chinese") return Language::English;
  const std::string id = Lower(locale.identifier);
  // Compares whole parts between '-' and '_': "zh-Hant-HK" is lowered and read as "zh", "hant" and
  // "hk". The last part sets end to the length, and start then passes it and ends the loop.
  auto hasPart = [&](std::string_view part) {
    std::size_t start = 0;
    while (start <= id.size()) {
      std::size_t end = id.find_first_of("-_", start);
      if (end == std::string::npos) end = id.size();
      if (std::string_view(id).substr(start, end - start) == part) return true;
      start = end + 1;
    }
    return false;
  };
  auto contains = [&](std::string_view code) { return id.find(code) != std::string::npos; };
  // The script is asked before the region, so "zh-Hans-HK" gives ChineseSimp in spite of its "hk".
  // With "hant" the region decides: "zh-Hant-TW" gives ChineseTrad and "zh-Hant-HK" Cantonese.
  if (hasPart("hans")) return Language::ChineseSimp;
  if (hasPart("hant")) return contains("hk") || contains("mo") ? Language::Cantonese : Language::ChineseTrad;
  return contains("hk") || contains("mo") || contains("tw") ? Language::Cantonese : Language::English;
}

void LocalizationManager::InitLocalizationManager() {
  const engine::Engine* engine = engine::Engine::Current();
  // Without an engine the locale is taken as "en-US", which leads to English.
  const engine::Locale locale = engine ? engine->DeviceLocale() : engine::Locale::FromIdentifier("en-US");
  Language language = DetectLanguage(locale);
  // A choice the player made before wins when the package still offers it.
  if (saves_ && saves_->LoadJson(SaveGameManager::KeyCurrentLanguage)) {
    // Read only when a choice is stored, so that a player who never chose keeps the device's
    // language.
    const Language chosen = saves_->LoadCurrentLanguage();
    if (package_.HasLanguage(EnumName(chosen))) language = chosen;
  }
  // English is accepted even when the package lacks it, as there is nothing further to fall back
  // to.
  if (!package_.HasLanguage(EnumName(language)) && language != Language::English) {
    engine::Log::Warning("Localization: the package has no " + EnumNameString(language) + "; using English");
    language = Language::English;
  }
  // Calls SetLanguage and not ChangeLanguage, so a detected language is not saved as if the player
  // had chosen it.
  SetLanguage(language);
  engine::Log::Info("CurrentRegion: " + locale.region);
  engine::Log::Info("CurrentLanguage: " + EnumNameString(CurrentLanguage));
}

// The field and the package's current language must change together: the rows' ticks follow the
// one, the looked-up terms the other.
void LocalizationManager::SetLanguage(Language language) {
  CurrentLanguage = language;
  package_.SetCurrentLanguage(EnumName(language));
}

// A language name in the package that matches no Language value is skipped.
std::vector<Language> LocalizationManager::GetAllLanguage() const {
  std::vector<Language> languages;
  for (const std::string& name : package_.EnabledLanguages())
    if (auto language = TryParseEnum<Language>(name)) languages.push_back(*language);
  return languages;
}

// A language the package does not offer changes nothing and is not saved. Text already on screen
// is not redrawn from here; the caller sees to that, as LanguageButton::Submit does.
void LocalizationManager::ChangeLanguage(Language language) {
  if (!package_.HasLanguage(EnumName(language))) return;
  SetLanguage(language);
  if (saves_) saves_->SaveCurrentLanguage(language);
  engine::Log::Info("CurrentLanguage = " + package_.CurrentLanguage());
}

std::string LocalizationManager::GetStringByKey(std::string_view key) {
  const std::optional<std::string_view> term = package_.GetTranslation(key);
  if (!term) {
    engine::Log::Warning("Localization key[" + std::string(key) + "] has not been found.");
    return {};
  }
  // With eight keys in progress a ninth is returned as its raw term, and so is a key that is
  // already being expanded further up.
  if (expanding.size() >= MaxNesting || std::find(expanding.begin(), expanding.end(), key) != expanding.end()) {
    engine::Log::Warning("Localization key[" + std::string(key) + "] refers to itself; left unexpanded.");
    return std::string(*term);
  }
  expanding.emplace_back(key);
  // A lookup by key knows no speaker, so "@source" stays in the text.
  std::string text = ReplaceSpecialCharacter(std::string(*term), "");
  // Must match the push above: a key left behind would be returned unexpanded from then on.
  expanding.pop_back();
  // An unwritten term is shown with its key, so that it can be found on screen.
  if (text == "TODO") return "TODO(" + std::string(key) + ")";
  return text;
}

// Parameters count from 1: with p = {"3", "Ann"}, "@param2 has @param1" becomes "@param2 has 3"
// and then "Ann has 3".
std::string LocalizationManager::UseParameter(std::string origin, const std::vector<std::string>& p) {
  for (std::size_t i = 1; i <= p.size(); ++i) {
    ReplaceAll(origin, "@param" + std::to_string(i), p[i - 1]);
    engine::Log::Info(origin);
  }
  return origin;
}

std::string LocalizationManager::ShownCharacterName(const std::string& stored) {
  // Blanks are ASCII white space, the no-break space and the ideographic space.
  std::string_view rest = stored;
  // Strips leading blanks only to see whether anything else is there. A name with one other
  // character is returned as stored, blanks included; an empty or blank one gets the default name.
  // The two special spaces take two and three bytes in UTF-8.
  while (!rest.empty()) {
    if (std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    else if (rest.starts_with("\u00A0")) rest.remove_prefix(2);
    else if (rest.starts_with("\u3000")) rest.remove_prefix(3);
    else return stored;
  }
  return KeyText(std::string(kDefaultCharacterNameKey));
}

std::string LocalizationManager::ReplaceSpecialCharacter(std::string origin, const std::string& soid) {
  if (origin.find('@') == std::string::npos) return origin;
  GameSystem* system = GameSystem::ins();
  // Names are typed by the player: each goes in as a mark that no later token
  // can match, and is put in place once every token has been expanded, so
  // the game's markup inside a name is shown as it was typed.
  std::vector<std::string> names;
  // The mark is the name's index between two \x1d characters, so the mark for 1 is not found
  // inside the one for 10. Names are numbered from 0 in each call and put in before it returns, so
  // nested lookups do not mix up their marks.
  const auto typed = [&names](const std::string& name) {
    names.push_back(engine::EscapeRichText(name));
    return "\x1d" + std::to_string(names.size() - 1) + "\x1d";
  };

  ReplaceAll(origin, "@lb", "\n");
  // Comes before the other tokens, so that those inside the group are still expanded:
  // "@bold[@player]" turns into "<b>@player</b>" first.
  Repeat(origin, FindBold);
  if (origin.find("@player") != std::string::npos)
    ReplaceAll(origin, "@player", Bold(typed(system ? system->GetPlayerName() : std::string())));
  if (!soid.empty() && origin.find("@source") != std::string::npos) {
    // The id may belong to a character or to an object: when no character has it, the name is
    // looked up as an object of the current scene.
    const CharacterPresistentData* speaker = system ? system->GetCharacterData(soid) : nullptr;
    const std::string name = speaker ? typed(ShownCharacterName(speaker->Name))
                                     : LocalizationManager::KeyText(SceneObjectKey(EnumNameString(CurrentScene()), soid));
    ReplaceAll(origin, "@source", Bold(name));
  }
  if (origin.find("@child") != std::string::npos) {
    const CharacterPresistentData* child = system ? system->GetCharacterData(0) : nullptr;
    ReplaceAll(origin, "@child", Bold(child ? typed(ShownCharacterName(child->Name)) : "<Unknown>"));
  }
  Repeat(origin, [](const std::string& text) {
    BracketWord skin = FindBracketWord(text, "@skinName");
    if (skin.start == std::string::npos) return Found{};
    return Found{skin.start, skin.length, LocalizationManager::KeyText(SkinNameKey(skin.word))};
  });
  Repeat(origin, FindSceneObject);
  Repeat(origin, [](const std::string& text) {
    BracketWord icon = FindBracketWord(text, "@Icon");
    if (icon.start == std::string::npos) return Found{};
    // "@Icon[coin]" becomes "<sprite name=coin>".
    return Found{icon.start, icon.length, "<sprite name=" + icon.word + ">"};
  });
  for (std::size_t i = 0; i < names.size(); ++i) ReplaceAll(origin, "\x1d" + std::to_string(i) + "\x1d", names[i]);
  return origin;
}

// Lists the skin keys first and then the scene object keys, each group in text order, with repeats
// kept.
std::vector<std::string> LocalizationManager::MarkupKeys(const std::string& text) {
  std::vector<std::string> keys;
  for (std::size_t from = 0;;) {
    const BracketWord skin = FindBracketWord(text.substr(from), "@skinName");
    if (skin.start == std::string::npos) break;
    keys.push_back(SkinNameKey(skin.word));
    // The skin search runs on a cut-off text, so its start counts from `from` and is added to it.
    // The scene object search below takes the whole text and returns places in it.
    from += skin.start + skin.length;
  }
  for (Found object = FindSceneObjectKey(text); object.start != std::string::npos;
       object = FindSceneObjectKey(text, object.start + object.length))
    keys.push_back(object.replacement);
  return keys;
}

// Both "@source" and the "@scene_object_" token build their keys here, so the form must match the
// package's terms: "Park" and "old_bench" give "scene_object_Park_old_bench".
std::string LocalizationManager::SceneObjectKey(std::string_view scene, std::string_view object) {
  return "scene_object_" + std::string(scene) + "_" + std::string(object);
}

}  // namespace tumo
