// The game's wiring: which service fills which hook, and which hooks it asks
// of the others. Every connection is made here, through a registration that
// its service keeps and that empties the hooks when the service goes.
#include "game/game.h"

#include "audio/audio_manager.h"
#include "core/enum_names.h"
#include "dialogue/dialogue_system.h"
#include "engine/app/engine.h"
#include "events/event_manager.h"
#include "events/trigger_effect.h"
#include "events/waiting_manager.h"
#include "game/game_application_manager.h"
#include "hud/notification_manager.h"
#include "hud/player_status_ui.h"
#include "localization/localization_manager.h"
#include "minigames/mini_game_manager.h"
#include "minigames/mini_game_menu_ui.h"
#include "store/ad_manager.h"
#include "store/iap_manager.h"
#include "tutorial/scene_mask.h"
#include "tutorial/tutorial_system.h"
#include "widgets/highlight_layer.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"

namespace tumo {

// The lambdas hold events by reference, so a hook left filled past its lifetime would call into a
// destroyed object. The caller therefore has to keep the returned registration exactly as long as
// the service itself; the other Connect overloads that capture their service follow the same rule.
HookRegistration Game::Connect(EventManager& events) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  // The flag is read when the hook is called, not copied here, so the answer follows the event
  // manager's present state.
  wiring.Fill(hooks.events.InEvent, [&events] { return events.InEvent; });
  wiring.Fill(hooks.events.InRegisterEvent, [&events] { return events.InRegisterEvent; });
  wiring.Fill(hooks.events.GetCriticalEventCount, [&events] { return events.GetCriticalEventCount(); });
  wiring.Fill(hooks.events.RefreshEventAtTime,
              [&events](GameTime time, bool append) { events.RefreshEventAtTime(time, append); });
  wiring.Fill(hooks.events.GetDefaultLock, [&events](const std::string& id) { return events.GetDefaultLock(id); });
  // Load and Save hooks are kept per RecordOwner. Each service with records fills the pair of its
  // own owner, so that one service's records are not answered by another.
  wiring.Fill(hooks.For(RecordOwner::EventManager).Load, [&events] { events.Load(); });
  wiring.Fill(hooks.For(RecordOwner::EventManager).Save, [&events] { events.Save(); });
  return wiring;
}

// Serves two kinds of record: the waiting events, which are counted and removed here, and the
// delayed trigger events, which are refreshed by game phase.
HookRegistration Game::Connect(WaitingManager& waiting) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  // This hook sits in the events group but is filled by the waiting manager, so it comes and goes
  // with that manager and not with the event engine.
  wiring.Fill(hooks.events.RemoveAllWaitingEvent, [&waiting] { waiting.RemoveAllWaitingEvent(); });
  wiring.Fill(hooks.For(RecordOwner::WaitingManager).Load, [&waiting] { waiting.Load(); });
  wiring.Fill(hooks.For(RecordOwner::WaitingManager).Save, [&waiting] { waiting.Save(); });
  // The event engine counts waiting events as critical work.
  wiring.Fill(hooks.waiting.GetWaitingEventCout, [&waiting] { return waiting.GetWaitingEventCout(); });
  // Finished events are counted apart from waiting ones, both in total and per scene, so an asker
  // must choose the count it means.
  wiring.Fill(hooks.waiting.GetFinishedEventCout, [&waiting] { return waiting.GetFinishedEventCout(); });
  wiring.Fill(hooks.waiting.GetWaitingEventCountAtScene,
              [&waiting](SceneId sid) { return waiting.GetWaitingEventCountAtScene(sid); });
  wiring.Fill(hooks.waiting.GetFinishedEventCountAtScene,
              [&waiting](SceneId sid) { return waiting.GetFinishedEventCountAtScene(sid); });
  // Only the phase is passed; the day on which a delayed event is due comes from its own record,
  // StartGameDay and DelayDay.
  wiring.Fill(hooks.waiting.RefreshTriggerEventAtTime,
              [&waiting](GameTime time) { waiting.RefreshTriggerEventAtTime(time); });
  return wiring;
}

// Most of these hooks name a scene by id and an object or slot by string, so other services can
// ask about scenes without holding a pointer into a layout.
HookRegistration Game::Connect(SceneManager& scenes) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  wiring.Fill(hooks.For(RecordOwner::SceneManager).Load, [&scenes] { scenes.Load(); });
  wiring.Fill(hooks.For(RecordOwner::SceneManager).Save, [&scenes] { scenes.Save(); });
  wiring.Fill(hooks.scenes.CleanAutoDisable, [&scenes] { scenes.CleanAutoDisable(); });
  wiring.Fill(hooks.scenes.GetCurrentSceneId, [&scenes] { return scenes.CurrentSceneId; });
  // An empty optional means that no such object was found, which keeps it distinct from an object
  // whose name is empty. The return type is spelled out because a string and nullopt would not
  // deduce to one type.
  wiring.Fill(hooks.scenes.FindSceneObjectName, [&scenes](const std::string& soid) -> std::optional<std::string> {
    if (const SceneObject* object = scenes.FindSceneObject(soid)) return object->Name();
    return std::nullopt;
  });
  wiring.Fill(hooks.scenes.RemoveCharacterObject,
              [&scenes](SceneId sid, const std::string& soid) { scenes.RemoveCharacterObject(sid, soid); });
  wiring.Fill(hooks.scenes.MoveCharacterObject,
              [&scenes](SceneId sid, const std::string& slotId, const std::string& soid) {
                scenes.MoveCharacterObject(sid, slotId, soid);
              });
  wiring.Fill(hooks.scenes.UnlockScene, [&scenes](SceneId sid) { scenes.UnlockScene(sid); });
  // The scene id goes along with the object id, so the caller states which scene's state changes
  // instead of relying on the one being shown.
  wiring.Fill(hooks.scenes.SetSceneObjectActiveAtScene, [&scenes](SceneId sid, const std::string& soid, bool active) {
    scenes.SetSceneObjectActiveAtScene(sid, soid, active);
  });
  // What the event engine asks of the loaded scene.
  wiring.Fill(hooks.scenes.FindSceneObject,
              [&scenes](const std::string& soid) -> EventSceneObject* { return scenes.FindSceneObject(soid); });
  // The last argument is handed through unchanged, so the answer rests on what the asker passes as
  // well as on the scene's state.
  wiring.Fill(hooks.scenes.IsSceneObjectActiveAtScene, [&scenes](SceneId sid, const std::string& soid, bool d) {
    return scenes.IsSceneObjectActiveAtScene(sid, soid, d);
  });
  wiring.Fill(hooks.scenes.IsSceneLocked, [&scenes](SceneId sid) { return scenes.IsSceneLocked(sid); });
  wiring.Fill(hooks.scenes.IsCharacterAtSceneSlot,
              [&scenes](SceneId sid, const std::string& slotId, const std::string& soid) {
                return scenes.IsCharacterAtSceneSlot(sid, slotId, soid);
              });
  return wiring;
}

// Fills the record pair and the questions other services ask about play. Its last connection
// depends on what is already filled at the time of the call, so the order in which services
// connect matters here.
HookRegistration Game::Connect(MiniGameManager& miniGames) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  wiring.Fill(hooks.For(RecordOwner::MiniGameManager).Load, [&miniGames] { miniGames.Load(); });
  wiring.Fill(hooks.For(RecordOwner::MiniGameManager).Save, [&miniGames] { miniGames.Save(); });
  wiring.Fill(hooks.minigames.UnlockMiniGame,
              [&miniGames](const std::string& id) { return miniGames.UnlockMiniGame(id); });
  // A game counts as running exactly while the manager's instance handle yields an object; there
  // is no separate flag to keep in step.
  wiring.Fill(hooks.minigames.IsGameRunning, [&miniGames] { return miniGames.gameInst.Get() != nullptr; });
  // Null has two sources: no menu is shown, or the shown menu returns null for this id. Callers
  // have to test the result before using the node.
  wiring.Fill(hooks.minigames.GetBlock, [&miniGames](const std::string& id) -> engine::Node* {
    MiniGameMenuUI* menu = miniGames.ShownMenu();
    return menu ? menu->GetBlock(id) : nullptr;
  });
  // A play count is one of the event engine's conditions and a tutorial step's wait.
  wiring.Fill(hooks.minigames.MiniGameTotalPlayCount, [&miniGames] { return miniGames.MiniGameTotalPlayCount(); });
  // The score is read from CurrentScore at the time of the call, so a later game's score replaces
  // the earlier one in the answer.
  wiring.Fill(hooks.minigames.MiniGameLastScore, [&miniGames] { return miniGames.CurrentScore; });
  // Without the HUD, the menu button opens the menu through the manager itself.
  if (!hooks.hud.MiniGameButton) wiring.Fill(hooks.hud.MiniGameButton, [&miniGames] { miniGames.OpenMenu(); });
  return wiring;
}

// Takes calls in both directions of the tutorial's flow: others start it, advance it and ask
// whether it has ended, and the two event hooks report progress to it.
HookRegistration Game::Connect(TutorialSystem& tutorial) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  wiring.Fill(hooks.tutorial.isTutorialEnded, [&tutorial] { return tutorial.isTutorialEnded(); });
  wiring.Fill(hooks.tutorial.StartTutorial, [&tutorial] { tutorial.StartTutorial(); });
  wiring.Fill(hooks.tutorial.NextTutorial, [&tutorial] { tutorial.NextTutorial(); });
  wiring.Fill(hooks.For(RecordOwner::TutorialSystem).Load, [&tutorial] { tutorial.Load(); });
  wiring.Fill(hooks.For(RecordOwner::TutorialSystem).Save, [&tutorial] { tutorial.Save(); });
  // The tutorial hears of events starting and ending.
  wiring.Fill(hooks.tutorial.TutorialRunningEvent, [&tutorial](const std::string& id) { tutorial.RunningEvent(id); });
  // Both event hooks pass the event's id, which lets the tutorial tell the event it waits for from
  // the rest.
  wiring.Fill(hooks.tutorial.TutorialFinishedEvent, [&tutorial](const std::string& id) { tutorial.FinishedEvent(id); });
  return wiring;
}

// Lets other services ask whether an ad can play, show one by reward type and set the played flag,
// without including the ad manager.
HookRegistration Game::Connect(AdManager& ads) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  wiring.Fill(hooks.ads.SetAdsPlayed, [&ads](bool played) { ads.SetAdsPlayed(played); });
  wiring.Fill(hooks.ads.CanPlay, [&ads] { return ads.CanPlay(); });
  wiring.Fill(hooks.ads.ShowAd, [&ads](RewardAdType type) { ads.ShowAd(type); });
  wiring.Fill(hooks.For(RecordOwner::AdManager).Load, [&ads] { ads.Load(); });
  wiring.Fill(hooks.For(RecordOwner::AdManager).Save, [&ads] { ads.Save(); });
  return wiring;
}

// Products are named by string id throughout, so askers need neither the store's table nor its
// types.
HookRegistration Game::Connect(IAPManager& store) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  wiring.Fill(hooks.store.GetProductPurchased,
              [&store](const std::string& id) { return store.GetProductPurchased(id); });
  // Starting the store is itself a hook, so another service can choose the moment without knowing
  // the IAPManager.
  wiring.Fill(hooks.store.InitIAPManager, [&store] { store.InitIAPManager(); });
  wiring.Fill(hooks.store.EnableProduct, [&store](const std::string& id) { store.EnableProduct(id); });
  wiring.Fill(hooks.store.DisableProduct, [&store](const std::string& id) { store.DisableProduct(id); });
  wiring.Fill(hooks.store.RestorePurchases, [&store] { store.RestorePurchases(); });
  wiring.Fill(hooks.For(RecordOwner::IAPManager).Load, [&store] { store.Load(); });
  wiring.Fill(hooks.For(RecordOwner::IAPManager).Save, [&store] { store.Save(); });
  return wiring;
}

// Only the record pair is filled. The manager's regular work does not come through a hook: a frame
// step added in Game's constructor calls its Update.
HookRegistration Game::Connect(NotificationManager& notifications) {
  GameHooks& hooks = Hooks();
  HookRegistration wiring;
  wiring.Fill(hooks.For(RecordOwner::NotificationManager).Load, [&notifications] { notifications.Load(); });
  wiring.Fill(hooks.For(RecordOwner::NotificationManager).Save, [&notifications] { notifications.Save(); });
  return wiring;
}

// Fills the sound hooks only, with no Load or Save pair for audio.
HookRegistration Game::Connect(AudioManager& audio) {
  AudioHooks& hooks = Hooks().audio;
  HookRegistration wiring;
  wiring.Fill(hooks.PlayMusic, [&audio](AudioId clip) { audio.PlayMusic(clip); });
  wiring.Fill(hooks.PlaySoundEffect, [&audio](AudioId clip, float volume) { audio.PlaySoundEffect(clip, volume); });
  // Dialogue clips are named by a string id, while music, effects and PlayAudioId take an AudioId,
  // so the two kinds of id cannot be swapped by mistake.
  wiring.Fill(hooks.PlayDialogue,
              [&audio](const std::string& audioId, bool stopOther) { audio.PlayDialogue(audioId, stopOther); });
  wiring.Fill(hooks.StopDialogue, [&audio] { audio.StopDialogue(); });
  wiring.Fill(hooks.PlayAudioId, [&audio](AudioId clip, bool stopOther) { audio.PlayAudioId(clip, stopOther); });
  return wiring;
}

// Two of these lambdas also capture the game, since the arrow needs its screen tree and highlight
// layer; they must not outlive either object.
HookRegistration Game::Connect(SceneMask& mask) {
  SceneMaskHooks& hooks = Hooks().arrow;
  HookRegistration wiring;
  // The arrow on the HUD's chat-group button, with the button highlighted.
  wiring.Fill(hooks.ArrowDiscord, [this, &mask] {
    // The button is searched by node name on each call, so a HUD made after this connection is
    // found too. Renaming the node would end the search in null.
    engine::Node* button = Engine().Screen().Find("DiscordButtonObj");
    // Without the button nothing changes: neither the highlight nor an arrow set earlier is
    // touched.
    if (!button) return;
    if (highlight_) highlight_->Highlight(button);
    mask.SetArrow(button);
  });
  // Undoes both halves of ArrowDiscord. The highlight is guarded separately, so the arrow is
  // removed even when there is no highlight layer.
  wiring.Fill(hooks.RemoveArrow, [this, &mask] {
    if (highlight_) highlight_->LowLight();
    mask.RemoveArrow();
  });
  wiring.Fill(hooks.UpdateArrow, [&mask] { mask.UpdateArrow(); });
  return wiring;
}

HookRegistration Game::Connect(PlayerStatusUI& hud) {
  HudHooks& hooks = Hooks().hud;
  HookRegistration wiring;
  // Both tests count: IsPopupInst says that a popup is up, PopupType says which. With the
  // mini-game menu up, this hook answers false, IsMiniGameMenuOpen true and IsPopupInst true.
  wiring.Fill(hooks.IsCharacterStatusOpen,
              [&hud] { return hud.IsPopupInst() && hud.PopupType == ObjectType::CharacterStatusUI; });
  wiring.Fill(hooks.ShopButton, [&hud](const std::string& productId) { hud.ShopButton(productId); });
  wiring.Fill(hooks.MiniGameButton, [&hud] { hud.MiniGameButton(); });
  wiring.Fill(hooks.CharacterListButton, [&hud](int index) { hud.CharacterListButton(index); });
  // The hook carries a plain number so that its signature does not need TutorialNamingUI. The cast
  // checks no range, so callers must pass the value of an existing WhosName.
  wiring.Fill(hooks.PopNamingUI,
              [&hud](std::int32_t whos) { hud.PopNamingUI(static_cast<TutorialNamingUI::WhosName>(whos)); });
  wiring.Fill(hooks.CheckButton, [&hud] { hud.CheckButton(); });
  wiring.Fill(hooks.IsPopupInst, [&hud] { return hud.IsPopupInst(); });
  wiring.Fill(hooks.IsMiniGameMenuOpen,
              [&hud] { return hud.IsPopupInst() && hud.PopupType == ObjectType::MiniGameMenu; });
  // The written return type hands the popup out as a plain engine::Node pointer, so askers need
  // not know its class.
  wiring.Fill(hooks.PopupNode, [&hud]() -> engine::Node* { return hud.PopupInst.Get(); });
  wiring.Fill(hooks.SetBarShown, [&hud](bool shown) { hud.SetBarShown(shown); });
  return wiring;
}

// Works both ways: the loading hooks let others ask for a load, and the cover gives the manager
// its way to the scene mask.
HookRegistration Game::Connect(GameApplicationManager& application) {
  LoadingHooks& hooks = Hooks().loading;
  HookRegistration wiring;
  wiring.Fill(hooks.IsLoading, [&application] { return application.isLoading; });
  // The hook starts the load and returns without a task to await. A caller that needs to know when
  // it is over has to ask IsLoading.
  wiring.Fill(hooks.LoadScene,
              [&application](SceneId scene, LoadingScreenType screen, const std::string& text, bool emotion,
                             bool skin) { application.LoadScene(scene, screen, text, emotion, skin); });
  wiring.Fill(hooks.ReLoadScene, [&application](LoadingScreenType screen, const std::string& text, bool emotion,
                                                bool skin) { application.ReLoadScene(screen, text, emotion, skin); });
  // The loading cover is the scene mask's.
  application.cover.MaskOn = [](LoadingScreenType type) {
    // The mask is looked up on each call, so the cover captures nothing that could go stale. These
    // two functions are set directly and not through wiring, which means the registration does not
    // empty them.
    SceneMask* mask = SceneMask::ins();
    // LoadSceneFade awaits whatever comes back, so an empty task stands in when there is no mask.
    return mask ? mask->MaskOn(type) : engine::Task();
  };
  application.cover.MaskOff = [] {
    SceneMask* mask = SceneMask::ins();
    return mask ? mask->MaskOff() : engine::Task();
  };
  return wiring;
}

// Gives other services the chat without its header. The popup results are returned to the asker,
// who decides whether to wait for them.
HookRegistration Game::Connect(DialogueSystem& dialogue) {
  DialogueHooks& hooks = Hooks().dialogue;
  HookRegistration wiring;
  wiring.Fill(hooks.IsInDialogue, [&dialogue] { return dialogue.IsInDialogue(); });
  wiring.Fill(hooks.Popup,
              [&dialogue](const std::string& id, const std::string& soid) { return dialogue.Popup(id, soid); });
  // LoadSceneFade awaits this task while the screen is covered, and passes an empty soid because
  // no scene object is speaking.
  wiring.Fill(hooks.ScenePopup, [&dialogue](const std::string& text, const std::string& soid) {
    return dialogue.ScenePopup(text, soid);
  });
  wiring.Fill(hooks.NoticeBattleDay, [&dialogue] { return dialogue.NoticeBattleDay(); });
  return wiring;
}

HookRegistration Game::Connect(LocalizationManager& localization) {
  LocalizationHooks& hooks = Hooks().localization;
  HookRegistration wiring;
  // The language goes out as its enum name, the same form in which SetCurrentLanguage takes it, so
  // a name read here can be passed back.
  wiring.Fill(hooks.CurrentLanguageName, [&localization] { return EnumNameString(localization.CurrentLanguage); });
  wiring.Fill(hooks.SetCurrentLanguage, [&localization](const std::string& name) {
    // A name that is no Language leaves CurrentLanguage as it was, while the package below
    // receives the name in either case.
    if (auto language = TryParseEnum<Language>(name)) localization.CurrentLanguage = *language;
    localization.Package().SetCurrentLanguage(name);
  });
  wiring.Fill(hooks.GetStringByKey,
              [&localization](const std::string& key) { return localization.GetStringByKey(key); });
  // Captures nothing: the result depends only on the text and the parameters, not on the current
  // language.
  wiring.Fill(hooks.UseParameter, [](const std::string& text, const std::vector<std::string>& params) {
    return LocalizationManager::UseParameter(text, params);
  });
  return wiring;
}

// Game's constructor calls this last, after the HUD is added, because the store button's fallback
// is decided once, by whether that hook is filled at this moment. The registration belongs to the
// game, and its lambdas capture nothing.
void Game::ConnectServices() {
  GameHooks& hooks = Hooks();
  // The running event manager, which a test may have put in place of the game's.
  connections_.Fill(
      hooks.events.CommandToTriggerCondition, [](const MultipleCommand& commands, const std::string& eventId,
                                                 bool defaultOutput, CharacterPresistentData* data) {
        // With no event manager the condition cannot be judged, so the caller's defaultOutput is
        // the answer.
        EventManager* events = EventManager::ins();
        return events ? events->CommandToTriggerCondition(commands, eventId, defaultOutput, data) : defaultOutput;
      });
  connections_.Fill(hooks.events.CommandToTriggerEffect,
                    [](const MultipleCommand& commands, const std::string& objectId) {
                      // The same function that Game's constructor gives the event manager as its
                      // effect runner, so effects run alike on both paths.
                      return CommandToTriggerEffect(commands, objectId);
                    });
  connections_.Fill(hooks.events.SetupLineEffectAsync, [](const std::string& effectString, const std::string& soid) {
    // The result is returned to the dialogue flow, which can then wait for the line's effect.
    return SetupLineEffectAsync(effectString, soid);
  });
  connections_.Fill(hooks.events.ChangeResource, [](const std::string& resourceId, std::int32_t amount) {
    return ChangeResourceEffect(resourceId, amount);
  });
  connections_.Fill(hooks.events.FillEnergyPercent, [](std::int32_t percent) { return FillEnergyPercentEffect(percent); });
  // The HUD's store button opens the store; a game without the HUD opens it through the store itself.
  if (!hooks.hud.ShopButton)
    connections_.Fill(hooks.hud.ShopButton, [](const std::string& productId) {
      // The store is looked up at the press, so a press without one does nothing.
      if (IAPManager* store = IAPManager::ins()) store->OpenShop(productId);
    });
}

}  // namespace tumo
