#include "tutorial/tutorial_system.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "core/enum_names.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "dialogue/dialogue_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "events/event_manager.h"
#include "events/wait_log_ui.h"
#include "events/waiting_manager.h"
#include "persistence/save_game_manager.h"
#include "tutorial/scene_mask.h"

namespace tumo {

namespace {

using engine::Log;
using engine::NextFrame;
using engine::Task;

// Arguments for PopNamingUI: step 0 passes 1, and step 1 passes 0 when the player picks choice C3.
constexpr std::int32_t kPlayerName = 0;
constexpr std::int32_t kTumoName = 1;

SceneId CurrentScene() {
  GameServices* game = GameServices::Current();
  return game ? Ask(game->Hooks().scenes.GetCurrentSceneId, SceneId::None) : SceneId::None;
}

engine::Node* ScreenNode(std::string_view name) {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->Screen().Find(name) : nullptr;
}

// The mini-games played to their results so far, all games together.
std::int32_t PlayedMiniGames() {
  GameServices* game = GameServices::Current();
  return game ? Ask(game->Hooks().minigames.MiniGameTotalPlayCount, 0) : 0;
}

}  // namespace

TutorialSystem::TutorialSystem(GameServices& game) : engine::Node("TutorialSystem"), game_(game), hooks_(game.Hooks()) {
  wiring_ = game_.Connect(*this);
  // The whole-game load ran before the tutorial existed.
  Load();
}

TutorialSystem* TutorialSystem::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetTutorialSystem() : nullptr;
}

void TutorialSystem::Save() { game_.Saves().SaveTutorialPivot(tp); }

void TutorialSystem::Load() {
  tp = game_.Saves().LoadTutorialPivot<TutorialPivot>();
  SetActive(!tp.ended);
}

// Keeps a handle to each unfinished run so that SkipTutorial can stop it. Finished runs are
// dropped here, which keeps the list short although every step adds one.
Task TutorialSystem::Own(Task task) {
  std::erase_if(runs_, [](const Task& run) { return run.Done(); });
  runs_.push_back(task);
  return task;
}

Task TutorialSystem::StartTutorial() {
  return Own([](TutorialSystem* self) -> Task {
    while (self->InTutorial) co_await NextFrame{};
    Log::Info("Tu: " + std::to_string(self->tp.pointer));
    if (self->tp.ended) co_return;
    self->InTutorial = true;
    co_await self->Own(self->DoStep(self->tp.pointer));
    self->NextTutorial();
    self->InTutorial = false;
  }(this));
}

// The pointer moves before the save, so a game closed after step 3 resumes at step 4. After the
// last step the queued run finds ended set and returns without playing anything.
void TutorialSystem::NextTutorial() {
  ++tp.pointer;
  StartTutorial();
  // The whole game, not the pivot alone: a step leans on what the steps
  // before it made (a waiting class, a registered event), and a game killed
  // later must find the step and those together.
  if (GameSystem* system = GameSystem::ins()) system->SaveAll();
  else Save();
}

void TutorialSystem::SkipTutorial() {
  RemoveArrow();
  // Each run and every step and wait nested in it: none of them may go on
  // because another one ended first.
  const std::vector<Task> runs = std::move(runs_);
  runs_.clear();
  for (Task run : runs) run.StopAlone();
  InTutorial = false;
  // A skip in the black opening must not leave the screen covered or the music paused.
  RaiseOverCover(false);
  if (covered_)
    if (SceneMask* mask = SceneMask::ins()) mask->MaskOff();
  if (musicPaused_)
    if (AudioManager* audio = AudioManager::Instance()) audio->UnPauseMusic();
  covered_ = musicPaused_ = false;
  tp.ended = true;
  Save();
}

// Only the latest event is remembered. When A starts, the running id is A and the finished id is
// empty; when A ends, the running id is empty and the finished id is A, until another event
// starts.
void TutorialSystem::RunningEvent(const std::string& EventId) {
  RunningEventId = EventId;
  LastFinishedEventId.clear();
}

void TutorialSystem::FinishedEvent(const std::string& EventId) {
  RunningEventId.clear();
  LastFinishedEventId = EventId;
}

// A node counts as being under itself. A null root matches nothing, so the answer is then false.
bool TutorialSystem::IsUnder(const engine::Node* node, const engine::Node* root) {
  for (const engine::Node* n = node; n; n = n->Parent())
    if (n == root) return true;
  return false;
}

// The target in tp is cleared because a screen element has no scene to lead to; with TargetArrow
// empty, Update leaves this arrow to the step that set it.
void TutorialSystem::SetArrow(engine::Node* obj) {
  coveredArrow_.Reset();
  tp.TargetScene = SceneId::None;
  tp.TargetArrow.clear();
  if (SceneMask* mask = SceneMask::ins()) mask->SetArrow(obj);
}

void TutorialSystem::SetArrow(SceneId sid, const std::string& ObjectName) {
  coveredArrow_.Reset();
  tp.TargetScene = sid;
  tp.TargetArrow = ObjectName;
  if (SceneMask* mask = SceneMask::ins()) mask->SetArrow(ObjectName);
}

void TutorialSystem::RemoveArrow() {
  coveredArrow_.Reset();
  tp.TargetScene = SceneId::None;
  tp.TargetArrow.clear();
  if (SceneMask* mask = SceneMask::ins()) mask->RemoveArrow();
}

void TutorialSystem::RegisterEvent(const std::string& EventId) {
  EventManager* events = EventManager::ins();
  if (!events || events->IsEventAvaliable(EventId)) return;
  // An id the table lacks is refused with a warning that names it.
  events->RegisterEvent(EventId);
}

bool TutorialSystem::HasRun(const std::string& EventId) {
  EventManager* events = EventManager::ins();
  GameSystem* system = GameSystem::ins();
  if (!events || !system || events->IsEventAvaliable(EventId)) return false;
  const EventTriggerData* row = events->FindEventTrigger(EventId);
  return row && !row->Repeatable && system->GetEventTriggerCount(EventId) > 0;
}

Task TutorialSystem::WaitForEvent(std::string EventId) {
  return Own([](TutorialSystem* self, std::string id) -> Task {
    // A step begun again after a stop does not offer the one-time event it has
    // seen through already (a stop in its middle finished it with its rewards).
    if (self->HasRun(id)) co_return;
    self->RegisterEvent(id);
    while (self->LastFinishedEventId != id) {
      if (self->RunningEventId == id) {
        self->RemoveArrow();
        self->RunningEventId.clear();
      }
      co_await NextFrame{};
    }
  }(this, std::move(EventId)));
}

Task TutorialSystem::WaitWhilePopupOpen() {
  return Own([](TutorialSystem* self) -> Task {
    while (Ask(self->hooks_.hud.IsPopupInst, false)) co_await NextFrame{};
  }(this));
}

Task TutorialSystem::DoStep(std::int32_t step) {
  switch (step) {
    case 0: co_await Own(Step0()); break;
    case 1: co_await Own(Step1()); break;
    case 2: co_await WaitForEvent("Tu_Tumo_SayB"); break;
    case 3:
      SetArrow(SceneId::Home, "phone");
      co_await WaitForEvent("Tu_Phone_Say");
      break;
    case 4:
      SetArrow(SceneId::Home, "package");
      co_await WaitForEvent("Tu_Package_Say");
      break;
    case 5:
      SetArrow(SceneId::Home, "Character_0");
      co_await WaitForEvent("Tu_Tumo_SayC");
      break;
    case 6:
      SetArrow(SceneId::Home, "oven");
      co_await WaitForEvent("Home_Breakfast");
      break;
    case 7: co_await Own(Step7()); break;
    case 8:
      SetArrow(SceneId::Home, "Character_0");
      co_await WaitForEvent("Home_AskGoToSchool");
      RegisterEvent("Tu_Tumo_GoSchool");
      break;
    case 9:
      SetArrow(SceneId::MainMenu, "battleStage");
      co_await WaitForEvent("Tu_Battle_Booking");
      RemoveArrow();
      break;
    case 10: co_await Own(Step10()); break;
    case 11: co_await Own(Step11()); break;
    case kLastStep: tp.ended = true; break;
    default: break;
  }
}

Task TutorialSystem::Step0() {
  AudioManager* audio = AudioManager::Instance();
  if (audio) audio->PauseMusic();
  musicPaused_ = audio != nullptr;
  if (SceneMask* mask = SceneMask::ins()) {
    // Set before the wait, so a skip during MaskOn also uncovers the screen.
    covered_ = true;
    co_await mask->MaskOn(LoadingScreenType::Black);
  }
  // The story and the naming are read on the black cover: their layers rise above it meanwhile.
  RaiseOverCover(true);
  co_await WaitForEvent("Tu_BlackScene_Talk");
  Tell(hooks_.hud.PopNamingUI, kTumoName);
  // Gives the naming pop-up a frame to appear; if it were not up at the first poll, the wait would
  // end at once.
  co_await NextFrame{};
  co_await WaitWhilePopupOpen();
  // Done while the screen is still black, so the package is in place when the cover lifts. Step 4
  // points at it.
  Tell(hooks_.scenes.SetSceneObjectActiveAtScene, SceneId::Home, "package", true);
  RaiseOverCover(false);
  if (SceneMask* mask = SceneMask::ins()) co_await mask->MaskOff();
  covered_ = false;
  // Fetched again because many frames may have passed since the music was paused.
  if ((audio = AudioManager::Instance())) audio->UnPauseMusic();
  musicPaused_ = false;
}

void TutorialSystem::RaiseOverCover(bool raise) {
  // Over the cover the HUD shows its pop-ups only, not its bar.
  if (raise || !raised_.empty()) Tell(hooks_.hud.SetBarShown, !raise);
  for (auto& [name, order] : raised_) {
    engine::Engine* engine = engine::Engine::Current();
    if (auto* layer = engine ? dynamic_cast<engine::Canvas*>(engine->Screen().Find(name)) : nullptr) layer->sortOrder = order;
  }
  raised_.clear();
  if (!raise) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  for (const char* name : kOverCoverLayers)
    if (auto* layer = dynamic_cast<engine::Canvas*>(engine->Screen().Find(name))) {
      raised_.emplace_back(name, layer->sortOrder);
      layer->sortOrder = SceneMask::kMaskSortOrder + 1;
    }
}

Task TutorialSystem::Step1() {
  co_await WaitForEvent("Tu_Tumo_SayA");
  DialogueSystem* dialogue = DialogueSystem::ins();
  // Taken right after the event ends, since it is the answer given in that dialogue. Without a
  // dialogue system, or with another choice, the player's name is left alone.
  const ChoiceUI::Choice choice = dialogue ? dialogue->LastChoice() : ChoiceUI::Choice::None;
  GameSystem* system = GameSystem::ins();
  switch (choice) {
    case ChoiceUI::Choice::C3:
      Tell(hooks_.hud.PopNamingUI, kPlayerName);
      co_await NextFrame{};
      co_await WaitWhilePopupOpen();
      break;
    case ChoiceUI::Choice::C2:
      if (system) system->SetPlayerName(Ask(hooks_.localization.GetStringByKey, std::string(), "dialogue_choice_parent_papa"));
      break;
    case ChoiceUI::Choice::C1:
      if (system) system->SetPlayerName(Ask(hooks_.localization.GetStringByKey, std::string(), "dialogue_choice_parent_mama"));
      break;
    default: break;
  }
}

Task TutorialSystem::Step7() {
  SetArrow(ScreenNode("TumoListButtonObj"));
  while (!Ask(hooks_.hud.IsCharacterStatusOpen, false)) co_await NextFrame{};
  RemoveArrow();
  co_await WaitForEvent("Tu_Tumo_Status");
  // The status pop-up is the HUD's open pop-up.
  engine::Node* popup = Ask(hooks_.hud.IsCharacterStatusOpen, false) ? Ask(hooks_.hud.PopupNode, nullptr) : nullptr;
  SetArrow(popup ? popup->Find("CloseButton") : nullptr);
  while (Ask(hooks_.hud.IsCharacterStatusOpen, false)) co_await NextFrame{};
  RemoveArrow();
}

Task TutorialSystem::Step10() {
  // Begun again after a stop at the fish game's results or payout: the game
  // was counted and paid, and is not asked for a second time.
  if (PlayedMiniGames() > 0) co_return;
  SetArrow(SceneId::MainMenu, "SceneButton_Home");
  while (CurrentScene() != SceneId::Home) co_await NextFrame{};
  RemoveArrow();
  co_await WaitForEvent("Tu_Want_Money");
  SetArrow(SceneId::Home, "workingDesk");
  co_await WaitForEvent("Home_WorkingDesk_Work");
  RemoveArrow();
  co_await WaitForEvent("Tu_Parttime");
  // Only a game played to its results ends the step: a run that ended
  // without them leads back to the menu's fish block.
  const std::int32_t played = PlayedMiniGames();
  while (PlayedMiniGames() == played) {
    co_await Own(GuideToFishBlock());
    while (Ask(hooks_.minigames.IsGameRunning, false)) co_await NextFrame{};
  }
}

Task TutorialSystem::GuideToFishBlock() {
  // Guide to the fish game's block while the menu is open, until a game runs.
  engine::Node* pointed = nullptr;
  while (!Ask(hooks_.minigames.IsGameRunning, false)) {
    if (Ask(hooks_.hud.IsMiniGameMenuOpen, false)) {
      engine::Node* block = Ask(hooks_.minigames.GetBlock, nullptr, "fish");
      if (block && block != pointed) SetArrow(block);
      pointed = block;
    } else if (pointed) {
      RemoveArrow();
      pointed = nullptr;
    }
    co_await NextFrame{};
  }
  RemoveArrow();
}

Task TutorialSystem::Step11() {
  WaitingManager* waiting = WaitingManager::ins();
  // Also the way on when the step is repeated after a restart and the class is no longer waiting:
  // the school loads at once.
  if (!waiting || !waiting->IsWaitingEvent("waiting_schoolClass")) {
    Tell(hooks_.loading.LoadScene, SceneId::School, LoadingScreenType::Normal, std::string(), false, true);
    co_return;
  }
  engine::Node* pointed = nullptr;
  while ((waiting = WaitingManager::ins()) && waiting->IsWaitingEvent("waiting_schoolClass")) {
    engine::Node* target = nullptr;
    if (CurrentScene() == SceneId::MainMenu) target = waiting->GetWaitLogUI("waiting_schoolClass");
    if (!target) target = ScreenNode("HomeButtonObj");
    // Set only on a change, because SetArrow forgets coveredArrow_ and would point again at an
    // element under an open pop-up.
    if (target != pointed) SetArrow(target);
    pointed = target;
    co_await NextFrame{};
  }
  RemoveArrow();
}

void TutorialSystem::Update() {
  if (tp.ended) return;
  SceneMask* mask = SceneMask::ins();
  if (!mask) return;
  // A HUD pop-up opened before the step began covers a target outside it, and
  // the arrow's button lock would keep the pop-up's close button from
  // answering: the guide waits, unlocked, until the pop-up is closed, then
  // points again (a scene guide finds its target anew, an arrow on a screen
  // element is put back).
  if (engine::Node* popup = Ask(hooks_.hud.PopupNode, static_cast<engine::Node*>(nullptr))) {
    engine::Node* followed = mask->arrowFollow.Get();
    const bool covered = followed ? !IsUnder(followed, popup) : !mask->arrowObjectName.empty();
    if (covered) {
      if (tp.TargetArrow.empty() && followed) coveredArrow_ = followed;
      mask->RemoveArrow();
    }
    guide_.clear();
    return;
  }
  if (engine::Node* waited = coveredArrow_.Get()) mask->SetArrow(waited);
  coveredArrow_.Reset();
  if (tp.TargetArrow.empty()) return;
  const SceneId current = CurrentScene();
  std::string target;
  if (tp.TargetScene == SceneId::None || current == tp.TargetScene) target = tp.TargetArrow;
  else if (current == SceneId::MainMenu) target = "SceneButton_" + std::string(EnumName(tp.TargetScene));
  // Point again when the guide changes or the arrow lost what it followed.
  const bool lost = !mask->arrowFollow.Get();
  if (!target.empty()) {
    if (lost || guide_ != target || mask->arrowObjectName != target) mask->SetArrow(target);
    guide_ = target;
    return;
  }
  if (lost || guide_ != "HomeButtonObj") mask->SetArrow(ScreenNode("HomeButtonObj"));
  guide_ = "HomeButtonObj";
}

nlohmann::json ToJson(const TutorialSystem::TutorialPivot& d) {
  return {{"pointer", d.pointer}, {"ended", d.ended}, {"TargetScene", ToJson(d.TargetScene)},
          {"TargetArrow", d.TargetArrow}};
}

// Reading stops at the first bad field, and fields read before it have already been written to d.
// The keys must match those in ToJson.
bool ReadJson(const nlohmann::json& j, TutorialSystem::TutorialPivot& d, JsonFault& fault) {
  if (!j.is_object()) return fault.Fail("expected a record");
  return ReadField(j, "pointer", d.pointer, fault) && ReadField(j, "ended", d.ended, fault) &&
         ReadField(j, "TargetScene", d.TargetScene, fault) && ReadField(j, "TargetArrow", d.TargetArrow, fault);
}

}  // namespace tumo
