#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/game_types.h"
#include "core/hook.h"
#include "engine/assets/sprite.h"
#include "engine/task/task.h"

namespace engine {
class Node;
}

namespace tumo {

struct MultipleCommand;
struct CharacterPresistentData;
class EventSceneObject;

// The services whose records GameSystem loads and saves with its own, in the
// order LoadAll and SaveAll visit them.
enum class RecordOwner : std::size_t {
  SceneManager,
  EventManager,
  WaitingManager,
  MiniGameManager,
  IAPManager,
  AdManager,
  TutorialSystem,
  NotificationManager,
  Count,
};

// What the player state and the day cycle, the effect words and the screens
// ask of the services that sit above them, grouped by the service that fills
// each group. Game owns one; each service fills in its group when it is made
// and empties it when it goes. An empty entry does nothing and answers
// "nothing running", 0 or false, so the day cycle runs before they exist;
// asked through Ready(), it logs once which service is missing.

// Filled by the event engine: EventManager (gates, refresh, default locks),
// WaitingManager (RemoveAllWaitingEvent), and the game on its behalf (the
// condition evaluator and the effect runner, as dialogues use them; until
// they are filled a condition reads as met and an effect as empty).
struct EventEngineHooks {
  static constexpr const char* kService = "Event engine";
  Hook<bool()> InEvent{kService, "InEvent"};
  Hook<bool()> InRegisterEvent{kService, "InRegisterEvent"};
  // Critical events available plus waiting and finished waiting events.
  Hook<int()> GetCriticalEventCount{kService, "GetCriticalEventCount"};
  Hook<void(GameTime time, bool append)> RefreshEventAtTime{kService, "RefreshEventAtTime"};
  // The event table's default lock of an event.
  Hook<bool(const std::string& eventId)> GetDefaultLock{kService, "GetDefaultLock"};
  Hook<void()> RemoveAllWaitingEvent{kService, "RemoveAllWaitingEvent"};
  Hook<bool(const MultipleCommand& commands, const std::string& eventId, bool defaultOutput,
            CharacterPresistentData* data)>
      CommandToTriggerCondition{kService, "CommandToTriggerCondition"};
  Hook<engine::Task(const MultipleCommand& commands, const std::string& objectId)> CommandToTriggerEffect{
      kService, "CommandToTriggerEffect"};
  Hook<engine::Task(const std::string& effectString, const std::string& soid)> SetupLineEffectAsync{
      kService, "SetupLineEffectAsync"};
  // The effect words "changeResource" and "fillEnergyPercent" for callers that hold the values.
  Hook<engine::Task(const std::string& resourceId, std::int32_t amount)> ChangeResource{kService, "ChangeResource"};
  Hook<engine::Task(std::int32_t percent)> FillEnergyPercent{kService, "FillEnergyPercent"};
};

// Filled by the dialogue system: whether a chat pop-up is open, a dialogue row
// spoken by soid, one finished text spoken by soid (nobody when empty), the
// battle-day notice.
struct DialogueHooks {
  static constexpr const char* kService = "Dialogue system";
  Hook<bool()> IsInDialogue{kService, "IsInDialogue"};
  Hook<engine::Task(const std::string& dialogueId, const std::string& soid)> Popup{kService, "Popup"};
  Hook<engine::Task(const std::string& text, const std::string& soid)> ScenePopup{kService, "ScenePopup"};
  Hook<engine::Task()> NoticeBattleDay{kService, "NoticeBattleDay"};
};

// Filled by scene loading (the application manager).
struct LoadingHooks {
  static constexpr const char* kService = "Scene loading";
  Hook<bool()> IsLoading{kService, "IsLoading"};
  Hook<void(SceneId scene, LoadingScreenType screen, const std::string& showDialogue, bool refreshEmotion,
            bool refreshSkin)>
      LoadScene{kService, "LoadScene"};
  Hook<void(LoadingScreenType screen, const std::string& showDialogue, bool refreshEmotion, bool refreshSkin)>
      ReLoadScene{kService, "ReLoadScene"};
};

// Filled by the scene manager: the per-phase flags, the scene shown now, the
// name of a scene object of the loaded scene (nothing when it has none),
// characters leaving a scene or taking a slot, unlocks, object switches; and
// what the event engine asks of the loaded scene: its object of an id (null
// when it has none), whether an object is shown, a scene locked, a character
// in a slot.
struct SceneHooks {
  static constexpr const char* kService = "Scene manager";
  Hook<void()> CleanAutoDisable{kService, "CleanAutoDisable"};
  Hook<SceneId()> GetCurrentSceneId{kService, "GetCurrentSceneId"};
  Hook<std::optional<std::string>(const std::string& soid)> FindSceneObjectName{kService, "FindSceneObjectName"};
  Hook<EventSceneObject*(const std::string& soid)> FindSceneObject{kService, "FindSceneObject"};
  Hook<bool(SceneId sid, const std::string& soid, bool defaultActive)> IsSceneObjectActiveAtScene{
      kService, "IsSceneObjectActiveAtScene"};
  Hook<bool(SceneId sid)> IsSceneLocked{kService, "IsSceneLocked"};
  Hook<bool(SceneId sid, const std::string& slotId, const std::string& soid)> IsCharacterAtSceneSlot{
      kService, "IsCharacterAtSceneSlot"};
  Hook<void(SceneId sid, const std::string& soid)> RemoveCharacterObject{kService, "RemoveCharacterObject"};
  Hook<void(SceneId sid, const std::string& slotId, const std::string& soid)> MoveCharacterObject{
      kService, "MoveCharacterObject"};
  Hook<void(SceneId sid)> UnlockScene{kService, "UnlockScene"};
  Hook<void(SceneId sid, const std::string& soid, bool active)> SetSceneObjectActiveAtScene{
      kService, "SetSceneObjectActiveAtScene"};
};

// Filled by the waiting manager: the waiting events and the finished ones
// (of the whole game or of one scene), and the delayed trigger events'
// refresh at a phase.
struct WaitingHooks {
  static constexpr const char* kService = "Waiting manager";
  Hook<std::int32_t()> GetWaitingEventCout{kService, "GetWaitingEventCout"};
  Hook<std::int32_t()> GetFinishedEventCout{kService, "GetFinishedEventCout"};
  Hook<std::int32_t(SceneId sid)> GetWaitingEventCountAtScene{kService, "GetWaitingEventCountAtScene"};
  Hook<std::int32_t(SceneId sid)> GetFinishedEventCountAtScene{kService, "GetFinishedEventCountAtScene"};
  Hook<void(GameTime time)> RefreshTriggerEventAtTime{kService, "RefreshTriggerEventAtTime"};
};

// Filled by the audio manager: music, sound effects at a volume from 0 to 1,
// voice lines of dialogues, and a clip that may stop the others.
struct AudioHooks {
  static constexpr const char* kService = "Audio manager";
  Hook<void(AudioId clip)> PlayMusic{kService, "PlayMusic"};
  Hook<void(AudioId clip, float volume)> PlaySoundEffect{kService, "PlaySoundEffect"};
  Hook<void(const std::string& audioId, bool stopOther)> PlayDialogue{kService, "PlayDialogue"};
  Hook<void()> StopDialogue{kService, "StopDialogue"};
  Hook<void(AudioId clip, bool stopOther)> PlayAudioId{kService, "PlayAudioId"};
};

// Filled by the analytics manager.
struct AnalyticsHooks {
  static constexpr const char* kService = "Analytics";
  Hook<void(GameTime time, int gameDay)> LogGameTime{kService, "LogGameTime"};
  Hook<void(const std::string& dialogueId, int choiceId, int dialogueTriggeredCount)> LogChooseDialogue{
      kService, "LogChooseDialogue"};
  Hook<void(const std::string& eventId, GameTime time, int gameDay)> LogCriticalEvent{kService, "LogCriticalEvent"};
  Hook<void(const std::string& miniGameId, int score)> LogFinishedMiniGame{kService, "LogFinishedMiniGame"};
  // After the purchase is granted: the product, GetTotalEventTriggerCount() and the game day.
  Hook<void(const std::string& productId, std::int64_t totalEventTriggeredCount, int gameDay)> LogPurchaseIAP{
      kService, "LogPurchaseIAP"};
  Hook<void(int currentEnergy, std::int64_t totalEventTriggeredCount, int gameDay, GameTime time)> LogShowAd{
      kService, "LogShowAd"};
};

// Filled by the ad manager (rewarded videos): the phase's ad used or not,
// whether it may still play, and a video asked for (the scene's ad button).
struct AdHooks {
  static constexpr const char* kService = "Ad manager";
  Hook<void(bool played)> SetAdsPlayed{kService, "SetAdsPlayed"};
  Hook<bool()> CanPlay{kService, "CanPlay"};
  Hook<void(RewardAdType type)> ShowAd{kService, "ShowAd"};
};

// Filled by the store (the in-app purchase manager).
struct StoreHooks {
  static constexpr const char* kService = "Store";
  Hook<bool(const std::string& productId)> GetProductPurchased{kService, "GetProductPurchased"};
  Hook<void()> InitIAPManager{kService, "InitIAPManager"};
  Hook<void(const std::string& productId)> EnableProduct{kService, "EnableProduct"};
  Hook<void(const std::string& productId)> DisableProduct{kService, "DisableProduct"};
  // Asks the purchase service for the products bought earlier (the settings' restore button).
  Hook<void()> RestorePurchases{kService, "RestorePurchases"};
};

// Filled by the HUD: whether its character status pop-up is open, the store
// (at a product, or its start for ""), the mini-game menu, the character list
// at an index, the naming pop-up (whose name: a TutorialNamingUI::WhosName
// value, which this layer cannot name), and the home button following the
// scene just set up.
struct HudHooks {
  static constexpr const char* kService = "HUD";
  Hook<bool()> IsCharacterStatusOpen{kService, "IsCharacterStatusOpen"};
  Hook<void(const std::string& productId)> ShopButton{kService, "ShopButton"};
  Hook<void()> MiniGameButton{kService, "MiniGameButton"};
  Hook<void(int index)> CharacterListButton{kService, "CharacterListButton"};
  // Whether any HUD pop-up is open, and whether it is the mini-game menu.
  Hook<bool()> IsPopupInst{kService, "IsPopupInst"};
  Hook<bool()> IsMiniGameMenuOpen{kService, "IsMiniGameMenuOpen"};
  // The open pop-up's node (null when none), and the bar shown or hidden
  // while the pop-ups stay (the tutorial's black cover shows the pop-ups only).
  Hook<engine::Node*()> PopupNode{kService, "PopupNode"};
  Hook<void(bool shown)> SetBarShown{kService, "SetBarShown"};
  // The naming pop-up for the player's name (0) or the child's (1).
  Hook<void(std::int32_t whosName)> PopNamingUI{kService, "PopNamingUI"};
  Hook<void()> CheckButton{kService, "CheckButton"};
};

// Filled by the tutorial: whether it has ended, its start, its next step,
// and the events it hears of starting and ending.
struct TutorialHooks {
  static constexpr const char* kService = "Tutorial";
  Hook<bool()> isTutorialEnded{kService, "isTutorialEnded"};
  Hook<void()> StartTutorial{kService, "StartTutorial"};
  Hook<void()> NextTutorial{kService, "NextTutorial"};
  Hook<void(const std::string& EventId)> TutorialRunningEvent{kService, "TutorialRunningEvent"};
  Hook<void(const std::string& EventId)> TutorialFinishedEvent{kService, "TutorialFinishedEvent"};
};

// Filled by the scene mask: the pointer arrow on the HUD's chat-group button
// (highlighted), the arrow removed (highlight off), and the arrow looking
// again for the scene object it waits for (the scene's objects changed).
struct SceneMaskHooks {
  static constexpr const char* kService = "Scene mask";
  Hook<void()> ArrowDiscord{kService, "ArrowDiscord"};
  Hook<void()> RemoveArrow{kService, "RemoveArrow"};
  Hook<void()> UpdateArrow{kService, "UpdateArrow"};
};

// Filled by the localization: the current language's value name (empty: the
// stored language), a switch to the language of a value name, the display
// text of a key ("" when missing), and "@param" filling.
struct LocalizationHooks {
  static constexpr const char* kService = "Localization";
  Hook<std::string()> CurrentLanguageName{kService, "CurrentLanguageName"};
  Hook<void(const std::string& languageName)> SetCurrentLanguage{kService, "SetCurrentLanguage"};
  Hook<std::string(const std::string& key)> GetStringByKey{kService, "GetStringByKey"};
  Hook<std::string(const std::string& text, const std::vector<std::string>& params)> UseParameter{
      kService, "UseParameter"};
};

// Filled by the sprite atlas: the sprite lookups the scene layouts use (a
// scene's own set, the sets shared by every scene, the common UI set); null
// when the set lacks the name.
struct SpriteHooks {
  static constexpr const char* kService = "Sprite atlas";
  Hook<engine::SpritePtr(SceneId sid, std::string_view spriteName)> GetSceneSprite{kService, "GetSceneSprite"};
  Hook<engine::SpritePtr(std::string_view spriteName)> GetGeneralSceneSpriteAtlas{kService,
                                                                                   "GetGeneralSceneSpriteAtlas"};
  Hook<engine::SpritePtr(std::string_view spriteName)> GetSceneObject{kService, "GetSceneObject"};
  Hook<engine::SpritePtr(std::string_view spriteName)> GetCommonUI{kService, "GetCommonUI"};
};

// Filled by the mini-game manager: unlocks one and saves the records (false
// when it has no record), the running game, the menu's blocks, the games
// played to their results (all games together).
struct MiniGameHooks {
  static constexpr const char* kService = "Mini-game manager";
  Hook<bool(const std::string& miniGameId)> UnlockMiniGame{kService, "UnlockMiniGame"};
  // Whether a mini-game is running (from its start to the end of its results).
  Hook<bool()> IsGameRunning{kService, "IsGameRunning"};
  // The open menu's block of a mini-game, or null.
  Hook<engine::Node*(const std::string& miniGameId)> GetBlock{kService, "GetBlock"};
  Hook<std::int32_t()> MiniGameTotalPlayCount{kService, "MiniGameTotalPlayCount"};
  // The score of the game played last (0 before any).
  Hook<std::int32_t()> MiniGameLastScore{kService, "MiniGameLastScore"};
};

// The hooks of one game, by group, and the records each service loads and saves.
struct GameHooks {
  EventEngineHooks events;
  DialogueHooks dialogue;
  LoadingHooks loading;
  SceneHooks scenes;
  WaitingHooks waiting;
  AudioHooks audio;
  AnalyticsHooks analytics;
  AdHooks ads;
  StoreHooks store;
  HudHooks hud;
  TutorialHooks tutorial;
  SceneMaskHooks arrow;
  LocalizationHooks localization;
  SpriteHooks sprites;
  MiniGameHooks minigames;

  // Load and Save of each service's own records, called by LoadAll and
  // SaveAll; a service the game has not made has none, and is passed by.
  struct Records {
    Hook<void()> Load{"Records", "Load"};
    Hook<void()> Save{"Records", "Save"};
  };
  std::array<Records, static_cast<std::size_t>(RecordOwner::Count)> records;

  Records& For(RecordOwner owner) { return records[static_cast<std::size_t>(owner)]; }

  // The group of type G, for code that names hooks by member pointer.
  template <class G>
  G& Group() {
    if constexpr (std::is_same_v<G, EventEngineHooks>) return events;
    else if constexpr (std::is_same_v<G, DialogueHooks>) return dialogue;
    else if constexpr (std::is_same_v<G, LoadingHooks>) return loading;
    else if constexpr (std::is_same_v<G, SceneHooks>) return scenes;
    else if constexpr (std::is_same_v<G, WaitingHooks>) return waiting;
    else if constexpr (std::is_same_v<G, AudioHooks>) return audio;
    else if constexpr (std::is_same_v<G, AnalyticsHooks>) return analytics;
    else if constexpr (std::is_same_v<G, AdHooks>) return ads;
    else if constexpr (std::is_same_v<G, StoreHooks>) return store;
    else if constexpr (std::is_same_v<G, HudHooks>) return hud;
    else if constexpr (std::is_same_v<G, TutorialHooks>) return tutorial;
    else if constexpr (std::is_same_v<G, SceneMaskHooks>) return arrow;
    else if constexpr (std::is_same_v<G, LocalizationHooks>) return localization;
    else if constexpr (std::is_same_v<G, SpriteHooks>) return sprites;
    else return minigames;
  }
};

}  // namespace tumo
