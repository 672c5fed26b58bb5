/*
 * Runs the application's opening and each scene change as coroutines spread over many frames.
 * LoadScene and ReLoadScene pick a scene and start LoadSceneFade, which takes its turn through
 * isLoading; StartSequence uses the same path to build Home behind the splash. Services are looked
 * up through their ins() accessors, and a step whose service is missing is skipped. Old events and
 * pooled objects go before the layout is swapped, and characters are refreshed before initScene
 * sets the new scene up.
 */
#include "game/game_application_manager.h"
#include "characters/sprite_atlas_manager.h"

#include "core/enum_names.h"
#include "core/game_system.h"
#include "dialogue/dialogue_system.h"
#include "engine/core/log.h"
#include "events/event_manager.h"
#include "game/game.h"
#include "game/splash_screen.h"
#include "tutorial/scene_mask.h"
#include "widgets/object_pool.h"
#include "world/scene_manager.h"

namespace tumo {

GameApplicationManager* GameApplicationManager::ins() {
  Game* game = Game::Current();
  return game ? game->GetApplicationManager() : nullptr;
}

// Connect runs in the body, once cover is built, because it assigns MaskOn and MaskOff.
GameApplicationManager::GameApplicationManager(Game& game) : game_(game) { wiring_ = game_.Connect(*this); }

SceneStaticData* GameApplicationManager::CurrentScene() const {
  SceneManager* scenes = SceneManager::ins();
  return scenes ? scenes->CurrentLayout() : nullptr;
}

void GameApplicationManager::LoadScene(SceneId sceneId, LoadingScreenType loadingScreenType,
                                       const std::string& ShowDialogue, bool RefreshCharacterEmotion,
                                       bool RefreshCharacterSkin) {
  if (sceneId == SceneId::None) return;
  LoadSceneFade(sceneId, loadingScreenType, ShowDialogue, RefreshCharacterEmotion, RefreshCharacterSkin);
}

void GameApplicationManager::ReLoadScene(LoadingScreenType loadingScreenType, const std::string& ShowDialogue,
                                         bool RefreshCharacterEmotion, bool RefreshCharacterSkin) {
  const SceneId scene = CurrentScene() ? currentSId : SceneId::Home;
  LoadSceneFade(scene, loadingScreenType, ShowDialogue, RefreshCharacterEmotion, RefreshCharacterSkin);
}

// ShowDialogue is taken by value because the coroutine reads it after the caller's string may be
// gone.
engine::Task GameApplicationManager::LoadSceneFade(SceneId sceneId, LoadingScreenType loadingScreenType,
                                                   std::string ShowDialogue, bool RefreshCharacterEmotion,
                                                   bool RefreshCharacterSkin) {
  // Set before the wait, so it names the latest request: if B and then C are asked for during a
  // load, it is C while B is still being loaded.
  currentSId = sceneId;
  while (isLoading) co_await engine::NextFrame{};
  isLoading = true;

  const bool covered = loadingScreenType != LoadingScreenType::None;
  // The next scene's pictures are rasterized on a worker while its cover fades in.
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) {
    const auto set = atlas->SceneSpriteAtlasDict.find(sceneId);
    engine::Engine* engine = engine::Engine::Current();
    if (engine && set != atlas->SceneSpriteAtlasDict.end()) engine->PrepareSpriteSet(set->second);
  }
  if (covered && cover.MaskOn) {
    engine::Task on = cover.MaskOn(loadingScreenType);
    co_await on;
  }

  if (EventManager* events = EventManager::ins()) events->DetachAllEventInst();
  if (ObjectPool* pool = ObjectPool::ins()) pool->CleanPool();

  GameHooks& hooks = game_.Hooks();
  if (!ShowDialogue.empty() && hooks.dialogue.ScenePopup.Ready()) {
    const std::string text =
        Ask(hooks.localization.GetStringByKey, ShowDialogue, ShowDialogue);
    // A named string lives in the coroutine frame until the popup ends; a temporary would die with
    // the statement that starts it.
    const std::string nobody;
    // The text is read over the cover: the chat layer rises above the mask meanwhile.
    DialogueSystem* chat = DialogueSystem::ins();
    const int chatOrder = chat ? chat->sortOrder : 0;
    if (chat) chat->sortOrder = SceneMask::kMaskSortOrder + 1;
    engine::Task popup = hooks.dialogue.ScenePopup(text, nobody);
    co_await popup;
    // The popup may last many frames, so the layer is looked up again instead of using the old
    // pointer.
    if (DialogueSystem* still = DialogueSystem::ins()) still->sortOrder = chatOrder;
  }

  SceneManager* scenes = SceneManager::ins();
  SceneStaticData* scene = scenes ? scenes->SwapLayout(sceneId) : nullptr;
  if (GameSystem* system = GameSystem::ins()) {
    if (RefreshCharacterSkin) system->RefreshCharacterSkin();
    if (RefreshCharacterEmotion) system->RefreshCharacterEmotion();
  }
  if (scenes) scenes->initScene(scene);

  if (covered && cover.MaskOff) {
    engine::Task off = cover.MaskOff();
    co_await off;
  }
  // Cleared only after the cover is gone, which lets a waiting load begin.
  isLoading = false;
}

void GameApplicationManager::PlaceTheChild() {
  GameSystem* system = GameSystem::ins();
  SceneManager* scenes = SceneManager::ins();
  CharacterPresistentData* child = system ? system->GetCharacterData(0) : nullptr;
  if (!child || !scenes) return;
  // An occupant in whichever scene's slot counts as placed, so a saved position is kept.
  for (const auto& [sid, data] : scenes->SceneDatas)
    for (const auto& [slot, occupant] : data.SceneObjectInSlots)
      if (occupant == child->sceneObjectId) return;
  child->CurrentSceneId = SceneId::Home;
  scenes->MoveCharacterObject(SceneId::Home, kChildSlot, child->sceneObjectId);
}

engine::Task GameApplicationManager::StartSequence() {
  if (started_) co_return;
  // Set before the first co_await, so a second call made during the splash returns at once.
  started_ = true;
  SplashScreen* splash = SplashScreen::ins();
  if (splash) {
    engine::Task show = splash->ShowSplash(SplashType::HeadphoneLayer);
    co_await show;
  }
  co_await engine::Seconds{1};
  // Done before Home is loaded, so that the child is in its slot when initScene runs.
  PlaceTheChild();
  if (!CurrentScene() && !isLoading) {
    const std::string noText;
    // Not awaited: Home loads without a cover of its own while this sequence goes on to the
    // splash.
    LoadSceneFade(SceneId::Home, LoadingScreenType::None, noText, false, true);
  }
  if (splash) {
    engine::Task hide = splash->HideSplash();
    co_await hide;
  }
  if (GameSystem* system = GameSystem::ins()) system->initGame();
  if (splash) {
    engine::Task show = splash->ShowSplash(SplashType::None);
    co_await show;
  }
}

}  // namespace tumo
