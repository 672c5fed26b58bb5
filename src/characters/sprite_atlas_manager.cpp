/*
 * Turns sprite names into sprites. Each getter pairs the name with one sprite set and a key prefix
 * of its own, then goes through Cached, which asks lookup_ only on the first request and keeps the
 * answer, null included. Construction has a fixed order: scene set names are built, the existing
 * ones go into SceneSpriteAtlasDict, and only then are the hooks filled. Scene sprites take one
 * more step, falling back to the general scene set when the scene's own set lacks the name.
 */
#include "characters/sprite_atlas_manager.h"

#include <filesystem>

#include "core/game_services.h"
#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"

namespace tumo {

// Both lambdas fetch the current engine on every call instead of holding a pointer to it. The
// scene sets are checked during construction, though, so without a running engine the dictionary
// stays empty until InitSpriteAtlasManager is called again.
SpriteAtlasManager::SpriteAtlasManager(GameHooks* hooks)
    : SpriteAtlasManager(
          [](std::string_view set, std::string_view name) -> engine::SpritePtr {
            // A missing sprite is normal (skins without extras), so misses stay quiet.
            engine::Engine* engine = engine::Engine::Current();
            if (!engine || !engine->Sprites().Set(set).Has(name)) return nullptr;
            return engine->Sprites().Get(set, name);
          },
          [](std::string_view set) {
            engine::Engine* engine = engine::Engine::Current();
            return engine && std::filesystem::is_directory(std::filesystem::path(engine->Sprites().Folder()) / set);
          },
          hooks) {}

SpriteAtlasManager::SpriteAtlasManager(Lookup lookup, SetExists exists, GameHooks* hooks)
    : lookup_(std::move(lookup)), exists_(std::move(exists)) {
  // The enum value is the array index, so every SceneId value must stay below the array's size of
  // 10. None keeps an empty name, which CreateSceneSpriteAtlas skips.
  for (const auto& [id, name] : EnumTraits<SceneId>::kValues)
    if (id != SceneId::None) SceneSpriteAtlas[EnumValue(id)] = "Scene" + std::string(name);
  InitSpriteAtlasManager();
  if (!hooks) return;
  SpriteHooks& h = hooks->sprites;
  // The hooks capture this. registration_ is the last member and so is destroyed first, emptying
  // them while the cache and lookup_ they use still exist.
  registration_.Fill(h.GetSceneSprite,
                     [this](SceneId sid, std::string_view name) { return GetSceneSprite(sid, name); });
  registration_.Fill(h.GetGeneralSceneSpriteAtlas,
                     [this](std::string_view name) { return GetGeneralSceneSpriteAtlas(name); });
  registration_.Fill(h.GetSceneObject, [this](std::string_view name) { return GetSceneObject(name); });
  registration_.Fill(h.GetCommonUI, [this](std::string_view name) { return GetCommonUI(name); });
}

// Null when no game services are current, so callers test the result, as CommonUI in
// status_widgets does.
SpriteAtlasManager* SpriteAtlasManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetSpriteAtlasManager() : nullptr;
}

void SpriteAtlasManager::InitSpriteAtlasManager() { CreateSceneSpriteAtlas(); }

void SpriteAtlasManager::CreateSceneSpriteAtlas() {
  // Makes a repeated call start afresh, but the sprite cache is left alone: names already looked
  // up keep their old answer.
  SceneSpriteAtlasDict.clear();
  for (const auto& [id, name] : EnumTraits<SceneId>::kValues) {
    const std::string& set = SceneSpriteAtlas[EnumValue(id)];
    // The empty test has to come first, because joining an empty name to the sprite folder gives
    // that folder itself, which would pass as an existing set.
    if (!set.empty() && exists_(set)) SceneSpriteAtlasDict[id] = set;
  }
}

// Only the key decides a hit; set and name matter just on the first request. Two getters sharing a
// prefix would therefore hand out each other's sprites.
engine::SpritePtr SpriteAtlasManager::Cached(const std::string& key, std::string_view set, std::string_view name) {
  const auto it = _clonedSpriteCached.find(key);
  // Tests for the entry, not for a non-null sprite, so a remembered miss returns here without
  // another lookup.
  if (it != _clonedSpriteCached.end()) return it->second;
  engine::SpritePtr sprite = lookup_(set, name);
  _clonedSpriteCached.emplace(key, sprite);
  return sprite;
}

engine::SpritePtr SpriteAtlasManager::GetCharacterSprite(std::string_view spriteName) {
  return Cached("CS_" + std::string(spriteName), CharacterSpriteAtlas, spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetSceneSprite(SceneId sid, std::string_view spriteName) {
  const auto set = SceneSpriteAtlasDict.find(sid);
  // A scene without a set ends here with null; the general set is not tried for it.
  if (set == SceneSpriteAtlasDict.end()) return nullptr;
  engine::SpritePtr sprite =
      Cached("SS_" + EnumNameString(sid) + "_" + std::string(spriteName), set->second, spriteName);
  // The fallback is cached under its own "GS_" key, while the "SS_" entry stays null. A later
  // request thus costs two map searches but no lookup.
  return sprite ? sprite : GetGeneralSceneSpriteAtlas(spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetGeneralSceneSpriteAtlas(std::string_view spriteName) {
  return Cached("GS_" + std::string(spriteName), GeneralSceneSpriteAtlas, spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetSceneObject(std::string_view spriteName) {
  return Cached("SO_" + std::string(spriteName), SceneObjectAtlas, spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetDialogIcon(std::string_view spriteName) {
  return Cached("DI_" + std::string(spriteName), DialogIconAtlas, spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetCommonUI(std::string_view spriteName) {
  return Cached("CUI_" + std::string(spriteName), CommonUIAtlas, spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetIAPItem(std::string_view spriteName) {
  return Cached("IAPI_" + std::string(spriteName), IAPItemAtlas, spriteName);
}

engine::SpritePtr SpriteAtlasManager::GetMiniGameAtlas(std::string_view spriteName) {
  return Cached("MGA_" + std::string(spriteName), MiniGameAtlas, spriteName);
}

}  // namespace tumo
