#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "engine/assets/sprite.h"

namespace tumo {

struct GameHooks;

// The game's one sprite lookup by name: every sprite the code picks comes
// from one of the sprite sets below through a cache that also remembers
// misses, so each name costs one look into its set for the life of the manager.
class SpriteAtlasManager {
 public:
  // Looks a sprite up in a set (null when the set lacks it).
  using Lookup = std::function<engine::SpritePtr(std::string_view set, std::string_view name)>;
  // Whether a sprite set exists.
  using SetExists = std::function<bool(std::string_view set)>;

  // The sets of the running engine's asset folder. With hooks, fills the
  // sprite hooks until it goes.
  explicit SpriteAtlasManager(GameHooks* hooks = nullptr);
  SpriteAtlasManager(Lookup lookup, SetExists exists, GameHooks* hooks = nullptr);
  SpriteAtlasManager(const SpriteAtlasManager&) = delete;
  SpriteAtlasManager& operator=(const SpriteAtlasManager&) = delete;

  static SpriteAtlasManager* ins();

  // The sprite set names (folders under assets/sprites/).
  std::string CharacterSpriteAtlas = "Character";
  std::string GeneralSceneSpriteAtlas = "GeneralScene";
  std::string SceneObjectAtlas = "SceneObject";
  std::string DialogIconAtlas = "DialogIcon";
  std::string CommonUIAtlas = "CommonUI";
  std::string IAPItemAtlas = "IAPItem";
  std::string MiniGameAtlas = "MiniGame";
  // One set per SceneId value ("Scene" + value name); empty: the scene has none.
  std::array<std::string, 10> SceneSpriteAtlas;

  engine::SpritePtr GetCharacterSprite(std::string_view spriteName);
  engine::SpritePtr GetSceneSprite(SceneId sid, std::string_view spriteName);
  engine::SpritePtr GetGeneralSceneSpriteAtlas(std::string_view spriteName);
  engine::SpritePtr GetSceneObject(std::string_view spriteName);
  engine::SpritePtr GetDialogIcon(std::string_view spriteName);
  engine::SpritePtr GetCommonUI(std::string_view spriteName);
  engine::SpritePtr GetIAPItem(std::string_view spriteName);
  engine::SpritePtr GetMiniGameAtlas(std::string_view spriteName);

  void InitSpriteAtlasManager();
  // Maps each scene to its set: those of SceneSpriteAtlas that exist.
  void CreateSceneSpriteAtlas();
  std::map<SceneId, std::string> SceneSpriteAtlasDict;

 private:
  engine::SpritePtr Cached(const std::string& key, std::string_view set, std::string_view name);

  Lookup lookup_;
  SetExists exists_;
  std::map<std::string, engine::SpritePtr, std::less<>> _clonedSpriteCached;
  // The sprite hooks it fills, emptied when it goes.
  HookRegistration registration_;
};

}  // namespace tumo
