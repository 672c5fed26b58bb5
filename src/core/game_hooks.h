#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/task/task.h"

namespace tumo {

struct MultipleCommand;
struct CharacterPresistentData;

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
  Count,
};

// What the player state and the day cycle ask of the services that sit above
// them (events, scene loading, dialogue, music, analytics, tutorial, store,
// ads, HUD). Game owns one; each service fills in its entries when it is made
// and clears them when it goes. An empty entry does nothing and answers
// "nothing running", 0 or false, so the day cycle runs before they exist.
struct GameHooks {
  // Gates of the phase step.
  std::function<bool()> InEvent;
  std::function<bool()> InRegisterEvent;
  std::function<bool()> IsInDialogue;
  std::function<bool()> IsLoading;
  // Critical events available plus waiting and finished waiting events.
  std::function<int()> GetCriticalEventCount;

  // Event engine.
  std::function<void(GameTime time, bool append)> RefreshEventAtTime;
  // The event table's default lock of an event.
  std::function<bool(const std::string& eventId)> GetDefaultLock;
  std::function<void()> RemoveAllWaitingEvent;
  // The condition evaluator and the effect runner, as dialogues use them.
  // Until the event engine fills them, a condition reads as met and an
  // effect as empty (it ends at once).
  std::function<bool(const MultipleCommand& commands, const std::string& eventId, bool defaultOutput,
                     CharacterPresistentData* data)>
      CommandToTriggerCondition;
  std::function<engine::Task(const MultipleCommand& commands, const std::string& objectId)> CommandToTriggerEffect;
  std::function<engine::Task(const std::string& effectString, const std::string& soid)> SetupLineEffectAsync;

  // Scene loading and the scenes.
  std::function<void(SceneId scene, LoadingScreenType screen, const std::string& showDialogue,
                     bool refreshEmotion, bool refreshSkin)>
      LoadScene;
  std::function<void(LoadingScreenType screen, const std::string& showDialogue, bool refreshEmotion,
                     bool refreshSkin)>
      ReLoadScene;
  std::function<void()> CleanAutoDisable;
  // The scene shown now (the scene manager's current scene).
  std::function<SceneId()> GetCurrentSceneId;

  // Music, analytics, ads, store, tutorial, HUD, localization.
  std::function<void(AudioId clip)> PlayMusic;
  // Plays a sound effect at a volume from 0 to 1 (the audio manager).
  std::function<void(AudioId clip, float volume)> PlaySoundEffect;
  std::function<void(GameTime time, int gameDay)> LogGameTime;
  std::function<void(const std::string& dialogueId, int choiceId, int dialogueTriggeredCount)> LogChooseDialogue;
  // Voice lines of dialogues (the audio manager).
  std::function<void(const std::string& audioId, bool stopOther)> PlayDialogue;
  std::function<void()> StopDialogue;
  std::function<void(bool played)> SetAdsPlayed;
  std::function<bool(const std::string& productId)> GetProductPurchased;
  std::function<void()> InitIAPManager;
  std::function<bool()> isTutorialEnded;
  std::function<void()> StartTutorial;
  // Whether the HUD's character status pop-up is open.
  std::function<bool()> IsCharacterStatusOpen;
  // The current language's value name; empty: the stored language.
  std::function<std::string()> CurrentLanguageName;
  // Switches the localization to the language of that value name.
  std::function<void(const std::string& languageName)> SetCurrentLanguage;

  // What effect words ask of the services built later. An empty entry logs
  // one line and the runner goes on; a pop-up that is waited for then ends at once.
  // Dialogue flows: a dialogue row spoken by soid, one finished text spoken by
  // soid (nobody when empty), the battle-day notice.
  std::function<engine::Task(const std::string& dialogueId, const std::string& soid)> Popup;
  std::function<engine::Task(const std::string& text, const std::string& soid)> ScenePopup;
  std::function<engine::Task()> NoticeBattleDay;
  // Localization: the display text of a key ("" when missing), and "@param" filling.
  std::function<std::string(const std::string& key)> GetStringByKey;
  std::function<std::string(const std::string& text, const std::vector<std::string>& params)> UseParameter;
  // Tutorial and highlight layer: the next step, the arrow on the HUD's chat-group
  // button (highlighted), and the arrow removed (highlight off).
  std::function<void()> NextTutorial;
  std::function<void()> ArrowDiscord;
  std::function<void()> RemoveArrow;
  // HUD: the store (at a product, or its start for ""), the mini-game menu,
  // the character list at an index.
  std::function<void(const std::string& productId)> ShopButton;
  std::function<void()> MiniGameButton;
  std::function<void(int index)> CharacterListButton;
  // Audio: plays a clip, stopping the others when asked.
  std::function<void(AudioId clip, bool stopOther)> PlayAudioId;
  // Scenes: the name of a scene object of the loaded scene (nothing when it has
  // none), characters leaving a scene or taking a slot, unlocks, object switches.
  std::function<std::optional<std::string>(const std::string& soid)> FindSceneObjectName;
  std::function<void(SceneId sid, const std::string& soid)> RemoveCharacterObject;
  std::function<void(SceneId sid, const std::string& slotId, const std::string& soid)> MoveCharacterObject;
  std::function<void(SceneId sid)> UnlockScene;
  std::function<void(SceneId sid, const std::string& soid, bool active)> SetSceneObjectActiveAtScene;
  // Mini-games: unlocks one and saves the records; false when it has no record.
  std::function<bool(const std::string& miniGameId)> UnlockMiniGame;
  // Store products.
  std::function<void(const std::string& productId)> EnableProduct;
  std::function<void(const std::string& productId)> DisableProduct;

  // Load and Save of each service's own records, called by LoadAll and SaveAll.
  struct Records {
    std::function<void()> Load;
    std::function<void()> Save;
  };
  std::array<Records, static_cast<std::size_t>(RecordOwner::Count)> records;

  Records& For(RecordOwner owner) { return records[static_cast<std::size_t>(owner)]; }
};

}  // namespace tumo
