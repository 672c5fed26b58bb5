#include "events/trigger_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "content/csv_reader.h"
#include "core/enum_names.h"
#include "core/game_services.h"
#include "core/game_constant.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "events/effect_keys.h"
#include "events/event_links.h"
#include "events/event_manager.h"
#include "events/waiting_manager.h"

namespace tumo {

namespace {

using engine::Log;
using engine::Task;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Null while no game services are running, so callers test it before they reach for a hook.
GameHooks* Hooks() {
  GameServices* game = GameServices::Current();
  return game ? &game->Hooks() : nullptr;
}

// The hook when the service behind it is there; otherwise one line saying the
// word went without it (and, the first time, the hook's warning naming the service).
template <class G, class F>
const F* Service(F G::*entry, std::string_view word) {
  GameHooks* hooks = Hooks();
  // The member pointer's class selects the hook group, so a caller names just the entry, such as
  // &DialogueHooks::Popup. The result points into the live hooks and is no copy: fetch it for each
  // use and don't store it.
  if (hooks && (hooks->Group<G>().*entry).Ready()) return &(hooks->Group<G>().*entry);
  Log::Info("Effect '" + std::string(word) + "': its service is not running; nothing shown");
  return nullptr;
}

void InvalidFormat(std::string_view word) {
  Log::Warning("Invalid format for command '" + std::string(word) + "'.");
}

// Gives the localized text for a key, with the parameters filled in when there are any. If that
// second hook isn't ready, the text is returned with its parameters unfilled. An empty result is
// normal, and ChangeResource acts on it.
std::string TextOfKey(const std::string& key, std::vector<std::string> params) {
  GameHooks* hooks = Hooks();
  if (!hooks || !hooks->localization.GetStringByKey.Ready()) {
    Log::Info("Effect text [" + key + "]: no localization is running; the text is empty");
    return "";
  }
  std::string text = hooks->localization.GetStringByKey(key);
  if (!params.empty() && hooks->localization.UseParameter.Ready())
    text = hooks->localization.UseParameter(text, params);
  return text;
}

// The text of the increase key with n, of the decrease key with -n, or "" for 0.
std::string SignedText(const std::string& increaseKey, const std::string& decreaseKey, std::int64_t n) {
  if (n > 0) return TextOfKey(increaseKey, {std::to_string(n)});
  // The message shows the size without a sign, since the decrease key already says the direction.
  // As n is 64 bits wide, even the lowest 32-bit amount can be negated.
  if (n < 0) return TextOfKey(decreaseKey, {std::to_string(-n)});
  return "";
}

// A message pop-up, waited for; a game without the dialogue flows shows none.
Task ScenePopup(const std::string& text, const std::string& soid, std::string_view word) {
  // Without the service an empty Task is returned, which leaves nothing to wait for. The calling
  // word carries on and still makes its change.
  const auto* popup = Service(&DialogueHooks::ScenePopup, word);
  return popup ? (*popup)(text, soid) : Task{};
}

Task DialoguePopup(const std::string& dialogueId, const std::string& soid, std::string_view word) {
  const auto* popup = Service(&DialogueHooks::Popup, word);
  return popup ? (*popup)(dialogueId, soid) : Task{};
}

// Calls a hook whose result isn't needed. When the service is missing, Service logs that and the
// call is dropped.
template <class... Args, class G, class F>
void Tell(F G::*entry, std::string_view word, Args&&... args) {
  if (const F* f = Service(entry, word)) (*f)(std::forward<Args>(args)...);
}

// Takes a 64-bit value so that callers can add two 32-bit numbers first and limit the sum
// afterwards, without overflow.
std::int32_t Clamp(std::int64_t v, std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, hi));
}

// The character at index 0, or null without a game system. Call it again after each co_await
// instead of keeping the pointer, because the character data may have changed meanwhile.
CharacterPresistentData* Child() {
  GameSystem* system = GameSystem::ins();
  return system ? system->GetCharacterData(0) : nullptr;
}

// Saves before listeners are told. It uses the game system without a check, so a caller must
// already know that it exists; a non-null Child() shows that.
void SaveAndNotify() {
  GameSystem::ins()->SavePlayerData();
  GameSystem::OnCharacterDataChanged.Raise();
}

// How refused lines are told. The general warning is the default; some words
// name the value first, some say nothing.
void TellGeneral(EffectLine l, LineFault) { InvalidFormat(l.word()); }

void TellNothing(EffectLine, LineFault) {}

void TellNotInteger(EffectLine l, LineFault fault) {
  if (fault.parameter) Log::Warning("Parameter for " + l.word() + " must be integer");
  InvalidFormat(l.word());
}

void TellCountBug(EffectLine l, LineFault fault) {
  if (!fault.parameter) Log::Warning("Bug");
  InvalidFormat(l.word());
}

// A value name that names nothing ends the line with its own warning alone.
template <NamedEnum T>
void TellUnnamed(EffectLine l, LineFault fault) {
  if (!fault.parameter) return InvalidFormat(l.word());
  Log::Warning(std::string(EnumTraits<T>::kName) + ": [" + l.param(static_cast<int>(*fault.parameter)) +
               "] does not existed.");
}

// The skin is named only when there is a child to wear it.
void TellUnknownSkin(EffectLine l, LineFault fault) {
  if (fault.parameter && Child()) Log::Warning("CharacterSkinId[" + l.param(0) + "] not found");
  InvalidFormat(l.word());
}

void TellUnknownScene(EffectLine l, LineFault fault) {
  if (fault.parameter) Log::Warning("Scene(" + l.param(0) + ") does not exist.");
  InvalidFormat(l.word());
}

using Line = EffectLine;

// The child a character word works on; the general warning when there is none.
CharacterPresistentData* ChildFor(Line l) {
  CharacterPresistentData* child = Child();
  if (!child) InvalidFormat(l.word());
  return child;
}

// --- Dialogue, tutorial and screen words ---

Task Nothing(Line) { return {}; }

Task Dialogue(Line l) { return DialoguePopup(l.param(0), l.objectId, l.word()); }

Task DialogueByChild(Line l) {
  const CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  return DialoguePopup(l.param(0), child->sceneObjectId, l.word());
}

// A word without parameters that tells one service.
template <auto Entry>
Task Notice(Line l) {
  Tell(Entry, l.word());
  return {};
}

Task OpenIAPPanel(Line l) {
  Tell(&HudHooks::ShopButton, l.word(), std::string());
  return {};
}

// A word with one text parameter that tells one service.
template <auto Entry>
Task WithId(Line l) {
  Tell(Entry, l.word(), l.param(0));
  return {};
}

Task PlayAudio(Line l) {
  Tell(&AudioHooks::PlayAudioId, l.word(), l.Enum<AudioId>(0), true);
  return {};
}

// The load is not waited for: the next line runs while the scene loads.
Task GoScene(Line l) {
  Tell(&LoadingHooks::LoadScene, l.word(), l.Enum<SceneId>(0), LoadingScreenType::Normal, std::string(), false,
       true);
  return {};
}

// --- Resource words ---

HeldChanges& Held() { return GameSystem::ins()->heldChanges; }

// A resource change of a message: the one held for this message when there is
// one (the end of a mini-game holds its payout before its messages show),
// else a change held now.
HeldChanges::Ticket HoldResourceChange(const std::string& id, std::int32_t amount) {
  if (const std::optional<HeldChanges::Ticket> awaited = Held().Adopt(id, amount)) return *awaited;
  return Held().Hold([id, amount] {
    if (GameSystem* system = GameSystem::ins()) system->ChangeResource(id, amount);
  });
}

// Shows the message, then makes the change it announces. The change is held
// meanwhile, so that a game stopped before the message closes makes it when
// it saves (and the close then makes nothing).
Task AfterPopup(std::string text, std::string soid, HeldChanges::Ticket ticket, std::string_view word) {
  co_await ScenePopup(text, soid, word);
  if (GameSystem* system = GameSystem::ins()) system->heldChanges.Make(ticket);
}

constexpr std::string_view kChangeResource = "changeResource";
constexpr std::string_view kFillEnergyPercent = "fillEnergyPercent";

// "changeResource", the word and its typed entry.
Task ChangeResourceBy(const std::string& id, std::int32_t amount) {
  if (amount == 0 || id.empty()) return {};
  const SignedKeys keys = ResourceKeys(id);
  const std::string text = SignedText(keys.increase, keys.decrease, amount);
  const HeldChanges::Ticket ticket = HoldResourceChange(id, amount);
  if (text.empty()) {
    Held().Make(ticket);
    return {};
  }
  return AfterPopup(text, "", ticket, kChangeResource);
}

Task ChangeResource(Line l) { return ChangeResourceBy(l.param(0), l.Int(1)); }

Task SetResource(Line l) {
  GameSystem::ins()->SetResource(l.param(0), l.Int(1));
  return {};
}

// "fillEnergyPercent", the word and its typed entry.
Task FillEnergyBy(std::int32_t percent) {
  if (percent == 0) co_return;
  const std::string energy(GameConstant::RIdEnergy);
  // percent × max / 100 is exact in a double, so halves are true halves;
  // nearbyint rounds them to the even neighbour.
  const double exact = static_cast<double>(percent) * GameSystem::ins()->GetMaxResource(energy) / 100.0;
  const std::int32_t v = Clamp(static_cast<std::int64_t>(std::nearbyint(std::clamp(exact, -2147483648.0, 2147483647.0))),
                               std::numeric_limits<std::int32_t>::min(), kIntMax);
  const SignedKeys keys = ResourceKeys(energy);
  const std::string text = SignedText(keys.increase, keys.decrease, v);
  co_await AfterPopup(text, "", HoldResourceChange(energy, v), kFillEnergyPercent);
}

Task FillEnergyPercent(Line l) { return FillEnergyBy(l.Int(0)); }

// --- Character words ---

// Happiness and score: added and clamped to 1..5, no pop-up.
template <std::int32_t CharacterPresistentData::*Field>
Task ChangeGrade(Line l) {
  CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  child->*Field = Clamp(static_cast<std::int64_t>(child->*Field) + l.Int(0), 1, 5);
  SaveAndNotify();
  return {};
}

// IQ, looks and battle points: the child announces the change, then it is made.
template <std::int32_t CharacterPresistentData::*Field>
Task ChangeStat(Line l, SignedKeys keys) {
  const CharacterPresistentData* child = ChildFor(l);
  if (!child) co_return;
  const std::int32_t n = l.Int(0);
  const std::string soid = child->sceneObjectId;
  const std::string text = SignedText(keys.increase, keys.decrease, n);
  const HeldChanges::Ticket ticket = Held().Hold([n] {
    if (CharacterPresistentData* after = Child()) {
      after->*Field = Clamp(static_cast<std::int64_t>(after->*Field) + n, 0, kIntMax);
      SaveAndNotify();
    }
  });
  co_await AfterPopup(text, soid, ticket, l.word());
}

// Binds the field to its message keys and returns ChangeStat's task, so the waiting happens there.
// ChangeLook and ChangeBattlePoint work the same way.
Task ChangeIq(Line l) {
  return ChangeStat<&CharacterPresistentData::Intelligent>(l, StatKeys("characterChangeIq"));
}
Task ChangeLook(Line l) {
  return ChangeStat<&CharacterPresistentData::LookValue>(l, StatKeys("characterChangeLook"));
}
Task ChangeBattlePoint(Line l) {
  return ChangeStat<&CharacterPresistentData::BattlePoint>(l, StatKeys("characterChangeBattlePoint"));
}

Task ChangeSkin(Line l) {
  const CharacterPresistentData* child = ChildFor(l);
  if (!child) co_return;
  const CharacterSkinId skin = l.Enum<CharacterSkinId>(0);
  const std::string soid = child->sceneObjectId;
  const std::string text = TextOfKey(ChangeSkinKey(EnumNameString(skin)), {child->Name});
  const HeldChanges::Ticket ticket = Held().Hold([skin] {
    CharacterPresistentData* after = Child();
    if (!after) return;
    after->CurrentSkinId = skin;
    after->DefaultSkinTime = GameSystem::ins()->DurationToNextSameTime();
    UpdateCharacterInst(*after);
    SaveAndNotify();
  });
  co_await AfterPopup(text, soid, ticket, l.word());
}

// A skin earned for good: the child tells of it, then it joins the skin list
// (raising the new-skin sign). A skin already earned is not told again.
Task UnlockSkin(Line l) {
  const CharacterPresistentData* child = ChildFor(l);
  if (!child) co_return;
  const CharacterSkinId skin = l.Enum<CharacterSkinId>(0);
  if (GameSystem::ins()->IsSkinUnlocked(skin)) co_return;
  const std::string soid = child->sceneObjectId;
  const std::string text = TextOfKey(UnlockSkinKey(EnumNameString(skin)), {child->Name});
  const HeldChanges::Ticket ticket = Held().Hold([skin] {
    GameSystem::ins()->UnlockSkin(skin);
    SaveAndNotify();
  });
  co_await AfterPopup(text, soid, ticket, l.word());
}

Task ChangeEmotion(Line l) {
  CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  child->Emotion = l.Enum<CharacterEmotionId>(0);
  UpdateCharacterInst(*child);
  SaveAndNotify();
  return {};
}

Task AddCharacterDiary(Line l) {
  CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  child->AddNewDiaryData(DiaryData::CreateDiaryData(DiaryKey(l.param(0))));
  SaveAndNotify();
  return {};
}

Task AddCharacterStatus(Line l) {
  CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  std::vector<std::string>& status = child->CharacterStatus;
  if (std::find(status.begin(), status.end(), l.param(0)) == status.end()) status.push_back(l.param(0));
  GameSystem::ins()->SavePlayerData();
  return {};
}

Task RemoveCharacterStatus(Line l) {
  CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  std::vector<std::string>& status = child->CharacterStatus;
  status.erase(std::remove(status.begin(), status.end(), l.param(0)), status.end());
  GameSystem::ins()->SavePlayerData();
  return {};
}

Task ChangeSceneSlots(Line l) {
  CharacterPresistentData* child = ChildFor(l);
  if (!child) return {};
  const SceneId sid = l.Enum<SceneId>(0);
  Log::Info("To Scene: " + EnumNameString(sid));
  Tell(&SceneHooks::RemoveCharacterObject, l.word(), child->CurrentSceneId, child->sceneObjectId);
  child->CurrentSceneId = sid;
  const SubCommand* slot = l.command.GetSubCommand(0);
  if (slot && slot->parameters.size() == 1) {
    Tell(&SceneHooks::MoveCharacterObject, l.word(), child->CurrentSceneId, slot->parameters[0],
         child->sceneObjectId);
    // Walked into the scene the player stands in: its waiting event (the afternoon talk) comes along.
    if (EventManager* events = EventManager::ins()) events->MarkArrivedCharacter(child->sceneObjectId, sid);
  }
  GameSystem::ins()->SavePlayerData();
  return {};
}

Task AddNewCharacter(Line l) {
  const CharacterSkinId skin = l.Enum<CharacterSkinId>(0);
  const SceneId sid = l.Enum<SceneId>(1);
  const std::int32_t happy = l.Int(2);
  const std::int32_t score = l.Int(3);
  const std::string text = TextOfKey(std::string(kNewCharacterKey), {});
  const HeldChanges::Ticket ticket = Held().Hold([sid, skin, happy, score] {
    GameSystem::ins()->AddNewCharacter(sid, skin, happy, score);
  });
  co_await AfterPopup(text, "", ticket, l.word());
  GameSystem* system = GameSystem::ins();
  if (system) Tell(&HudHooks::CharacterListButton, l.word(), system->GetCharacterCount() - 1);
}

// --- World, store, mini-game and schedule words ---

Task UnlockScene(Line l) {
  const std::string text = TextOfKey(std::string(kNewSceneUnlockKey), {l.param(0)});
  const HeldChanges::Ticket ticket =
      Held().Hold([sid = l.Enum<SceneId>(0), word = l.word()] { Tell(&SceneHooks::UnlockScene, word, sid); });
  co_await AfterPopup(text, "", ticket, l.word());
}

Task SetSceneObjectActive(Line l) {
  const bool value = CSVReader::ParseBoolean(l.param(2), -1);
  Tell(&SceneHooks::SetSceneObjectActiveAtScene, l.word(), l.Enum<SceneId>(0), l.param(1), value);
  return {};
}

Task UnlockMiniGame(Line l) {
  const auto* unlock = Service(&MiniGameHooks::UnlockMiniGame, l.word());
  if (unlock && !(*unlock)(l.param(0))) {
    Log::Warning("MiniGame with Id(" + l.param(0) + ") does not exist.");
    InvalidFormat(l.word());
  }
  return {};
}

template <bool Locked>
Task ToggleLock(Line l) {
  GameSystem::ins()->ToggleEventLock(l.param(0), Locked);
  return {};
}

Task TriggerEvent(Line l) {
  WaitingManager* waiting = WaitingManager::ins();
  if (!waiting) {
    Log::Info("Effect 'TriggerEvent': no waiting manager is running; nothing scheduled");
    return {};
  }
  FindEventTrigger(l.param(0));  // only tells the author when the id is missing
  const GameTime time = CSVReader::ParseGameTime(l.param(1), -1);
  waiting->CreateTriggerEvent(waiting->AutoEventTriggerId(), l.Int(2), time, l.param(0));
  return {};
}

// "wait[name][seconds][position][effect][mode]": a real-clock waiting event.
Task Wait(Line l) {
  GameSystem& system = *GameSystem::ins();
  std::int32_t duration = 0;
  GameTime until = GameTime::None;
  if (system.GetCurrentGameTime() != GameTime::Tutorial) {
    const std::string& mode = l.param(4);
    if (mode == "0") {
      const std::optional<std::int32_t> seconds = CSVReader::TryParseInt(l.param(1));
      if (seconds) {
        duration = *seconds;
      } else {
        Log::Warning("Parameter 1 for command '" + l.word() + "' should be Integer.");
      }
    } else if (mode == "1") {
      duration = system.DurationToNextTime();
      until = system.GetNextStartTime();
    }
  }
  const MultipleCommand position = CSVReader::ParseCommand(l.param(2), -1);
  SceneId sid = SceneId::None;
  std::string soid;
  if (!position.line.empty()) {
    const SingleCommand& first = position.line.front();
    sid = TryParseEnum<SceneId>(first.mainCommand.GetParameter(0)).value_or(SceneId::None);
    if (const SubCommand* object = first.GetSubCommand(0)) {
      soid = object->GetParameter(0);
    } else {
      Log::Warning("Position of command '" + l.word() + "' names no scene object: " + l.param(2));
    }
  }
  WaitingManager* waiting = WaitingManager::ins();
  if (!waiting) {
    Log::Info("Effect 'wait': no waiting manager is running; nothing started");
    return {};
  }
  waiting->CreateWaitingEvent(WaitingIdOf(l.param(0)), duration, until, l.param(3), sid, soid);
  return {};
}

Task BookBattle(Line) {
  GameSystem::ins()->BookBattle();
  return {};
}

// Runs part as a run of its own that finish ends. Once the part has changed
// something, a save meanwhile finishes it, and the end leaves it so: a stop
// in the middle never lets it be run again for the same reward.
Task AsOneRun(std::function<Task()> part, std::function<void()> finish) {
  const HeldChanges::Ticket run = Held().Open(finish);
  co_await part();
  GameSystem* system = GameSystem::ins();
  if (!system) co_return;
  if (!system->heldChanges.Close(run).finished) finish();
}

Task BattleStart(Line l) {
  GameSystem& system = *GameSystem::ins();
  if (system.GetBattleGameDay() >= 1 && system.GetBattleRestDay() >= 1) {
    const auto* notice = Service(&DialogueHooks::NoticeBattleDay, l.word());
    return notice ? (*notice)() : Task{};
  }
  // The battle is fought once its dialogue has paid: then it is over even if the game stops.
  return AsOneRun([soid = l.objectId, word = l.word()] { return DialoguePopup("battle_start", soid, word); },
                  [] { GameSystem::ins()->EndBattle(); });
}

// Never warns: a booking that does not parse is simply not made (its refusal tells nothing).
Task BookClass(Line l) {
  GameSystem::ins()->BookClass(l.Int(0));
  return {};
}

Task TakeClass(Line l) {
  const std::int32_t booked = GameSystem::ins()->GetBookedClass();
  if (booked < 1) return {};
  auto unbook = [] {
    GameSystem::ins()->BookClass(-1);
    GameSystem::ins()->SavePlayerData();
  };
  if (booked > 3) {
    unbook();
    return {};
  }
  CharacterPresistentData* child = Child();
  if (!child) {
    InvalidFormat(l.word());
    return {};
  }
  // The booking is used up with the lesson it gave, even when the game stops at its message.
  return AsOneRun([lesson = std::string(kClassLessons[booked - 1]), soid = child->sceneObjectId] {
    return SetupLineEffectAsync(lesson, soid);
  }, unbook);
}

const std::vector<EffectWord>& Table() {
  using K = ParamKind;
  static const std::vector<EffectWord> words = {
      {{"0"}, Nothing, nullptr, TellNothing},
      {{"dialogueN", {K::DialogueId}}, Dialogue},
      {{"dialogueO", {K::DialogueId}}, Dialogue},
      {{"dialogueC", {K::DialogueId}}, DialogueByChild},
      {{"nextTutorial"}, Notice<&TutorialHooks::NextTutorial>},
      {{"arrowDiscord"}, Notice<&SceneMaskHooks::ArrowDiscord>},
      {{"removeArrow"}, Notice<&SceneMaskHooks::RemoveArrow>},
      {{"OpenIAPPanel"}, OpenIAPPanel},
      {{"OpenIAPPanelAtItem", {K::ProductId}}, WithId<&HudHooks::ShopButton>},
      {{"OpenMiniGamePanel"}, Notice<&HudHooks::MiniGameButton>},
      {{"PlayAudio", {K::Audio}}, PlayAudio, nullptr, TellUnnamed<AudioId>},
      {{"goScene", {K::Scene}}, GoScene, nullptr, TellUnnamed<SceneId>},
      {{"changeResource", {K::Text, K::Integer}}, ChangeResource, effect_keys::ChangeResource, TellNotInteger},
      {{"setResource", {K::Text, K::Integer}}, SetResource, nullptr, TellNotInteger},
      {{"fillEnergyPercent", {K::Integer}}, FillEnergyPercent, effect_keys::FillEnergyPercent, TellNotInteger},
      {{"characterChangeHappy", {K::Integer}}, ChangeGrade<&CharacterPresistentData::Happiness>},
      {{"characterChangeScore", {K::Integer}}, ChangeGrade<&CharacterPresistentData::Score>},
      {{"characterChangeIq", {K::Integer}}, ChangeIq, effect_keys::ChangeStat},
      {{"characterChangeLook", {K::Integer}}, ChangeLook, effect_keys::ChangeStat},
      {{"characterChangeBattlePoint", {K::Integer}}, ChangeBattlePoint, effect_keys::ChangeStat},
      {{"characterChangeSkin", {K::Skin}}, ChangeSkin, effect_keys::ChangeSkin, TellUnknownSkin},
      {{"unlockSkin", {K::Skin}}, UnlockSkin, effect_keys::UnlockSkin, TellUnknownSkin},
      {{"changeEmotion", {K::Emotion}}, ChangeEmotion},
      {{"AddCharacterDiary", {K::Text}}, AddCharacterDiary, effect_keys::AddCharacterDiary},
      {{"AddCharacterStatus", {K::Text}}, AddCharacterStatus},
      {{"RemoveCharacterStatus", {K::Text}}, RemoveCharacterStatus},
      {{"characterChangeSceneSlots", {K::Scene}}, ChangeSceneSlots, nullptr, TellCountBug},
      {{"addNewCharacter", {K::Skin, K::Scene, K::Integer, K::Integer}}, AddNewCharacter, effect_keys::NewCharacter},
      {{"unlockScene", {K::Scene}}, UnlockScene, effect_keys::UnlockScene, TellUnknownScene},
      {{"setSceneObjectActive", {K::Scene, K::Text, K::Text}}, SetSceneObjectActive},
      {{"unlockMiniGame", {K::MiniGameId}}, UnlockMiniGame},
      {{"EnableProduct", {K::ProductId}}, WithId<&StoreHooks::EnableProduct>},
      {{"DisableProduct", {K::ProductId}}, WithId<&StoreHooks::DisableProduct>},
      {{"LockEvent", {K::EventId}}, ToggleLock<true>},
      {{"UnlockEvent", {K::EventId}}, ToggleLock<false>},
      {{"TriggerEvent", {K::EventId, K::Phases, K::Integer}}, TriggerEvent},
      // The seconds are read in mode "0" alone, where a number that does not parse waits none.
      {{"wait", {K::Text, K::Integer, K::WaitPosition, K::Text, K::Text}}, Wait, effect_keys::Wait, nullptr, false},
      {{"bookBattle"}, BookBattle},
      {{"battleStart"}, BattleStart},
      {{"bookClass", {K::Integer}}, BookClass, nullptr, TellNothing},
      {{"takeClass"}, TakeClass, effect_keys::TakeClass},
  };
  return words;
}

// Words that show something or open a screen and change no record; a
// dialogue's own lines are marked by the dialogue's cells.
bool OnlyShows(std::string_view word) {
  static constexpr std::string_view kShowing[] = {"0",           "dialogueN",    "dialogueO",
                                                  "dialogueC",   "arrowDiscord", "removeArrow",
                                                  "OpenIAPPanel", "OpenIAPPanelAtItem", "OpenMiniGamePanel",
                                                  "PlayAudio",   "goScene"};
  return std::find(std::begin(kShowing), std::end(kShowing), word) != std::end(kShowing);
}

// The runner's steps before a line's word runs: the game must be running, and
// a line that may change it marks the open runs as changed, so a save the
// line makes finishes them with it.
bool Admit(std::string_view word) {
  GameSystem* system = GameSystem::ins();
  if (!system) {
    InvalidFormat(word);
    return false;
  }
  if (!OnlyShows(word)) system->heldChanges.Touch();
  return true;
}

// Whether the game can read a value as a parameter of its kind when it runs a
// line: integers and numbers parse, enum values are named. The other kinds are
// read as written; the content checker judges them against the tables.
bool Readable(ParamKind kind, const std::string& value) {
  switch (kind) {
    case ParamKind::Integer: return CSVReader::TryParseInt(value).has_value();
    case ParamKind::Number: return CSVReader::TryParseFloat(value).has_value();
    case ParamKind::Scene: return TryParseEnum<SceneId>(value).has_value();
    case ParamKind::Skin: return TryParseEnum<CharacterSkinId>(value).has_value();
    case ParamKind::Emotion: return TryParseEnum<CharacterEmotionId>(value).has_value();
    case ParamKind::Audio: return TryParseEnum<AudioId>(value).has_value();
    case ParamKind::LoadingScreen: return TryParseEnum<LoadingScreenType>(value).has_value();
    case ParamKind::Text:
    case ParamKind::Phases:
    case ParamKind::Resource:
    case ParamKind::ConditionCell:
    case ParamKind::WaitPosition:
    case ParamKind::EventId:
    case ParamKind::DialogueId:
    case ParamKind::MiniGameId:
    case ParamKind::ProductId: return true;
  }
  return true;
}

}  // namespace

std::span<const EffectWord> EffectWords() { return Table(); }

std::optional<LineFault> FaultOf(const EffectWord& word, const SubCommand& line) {
  if (!word.word.TakesCount(line.parameters.size())) return LineFault{};
  if (!word.judgesValues) return std::nullopt;
  for (std::size_t i = 0; i < line.parameters.size(); ++i)
    if (!Readable(word.word.parameters[i], line.parameters[i])) return LineFault{i};
  return std::nullopt;
}

const EffectWord* FindEffectWord(std::string_view word) {
  // Filled on the first lookup. The keys are views of the words in the table, not copies. If a
  // word stood in the table twice, emplace would keep the first row.
  static const std::unordered_map<std::string_view, const EffectWord*> byName = [] {
    std::unordered_map<std::string_view, const EffectWord*> map;
    for (const EffectWord& row : Table()) map.emplace(row.word.word, &row);
    return map;
  }();
  const auto found = byName.find(word);
  return found == byName.end() ? nullptr : found->second;
}

Task CommandToTriggerEffect(MultipleCommand commands, std::string ObjectId) {
  for (const SingleCommand& command : commands.line) {
    const std::string& word = command.mainCommand.command;
    // An empty cell parses as one empty line: it means "no commands".
    if (word.empty() && command.mainCommand.parameters.empty() && command.subCommands.empty()) continue;
    const EffectWord* found = FindEffectWord(word);
    if (!found) {
      InvalidFormat(word);
      continue;
    }
    if (!Admit(word)) continue;
    const Line line{command, ObjectId};
    if (const std::optional<LineFault> fault = FaultOf(*found, command.mainCommand)) {
      (found->refused ? found->refused : TellGeneral)(line, *fault);
      continue;
    }
    co_await found->run(line);
  }
}

// Parses the text and runs it for the given object. The name lookup serves the log alone: an
// object missing from the current scene is warned about, and its effects still run.
Task SetupLineEffectAsync(std::string effectString, std::string soid) {
  MultipleCommand cell = CSVReader::ParseCommand(effectString, -1);
  if (!soid.empty()) {
    GameHooks* hooks = Hooks();
    std::optional<std::string> name;
    if (hooks && hooks->scenes.FindSceneObjectName.Ready()) name = hooks->scenes.FindSceneObjectName(soid);
    if (name) {
      Log::Info("Line Effect Soid: " + *name);
    } else {
      Log::Warning("No SceneObject [" + soid + "] on current scene.");
    }
  }
  co_await CommandToTriggerEffect(std::move(cell), soid);
}

// For callers that can't wait. The task isn't handed back, so they get no sign of when the effects
// have finished and must not count on changes that follow a message.
void SetupLineEffect(std::string effectString, std::string soid) {
  SetupLineEffectAsync(std::move(effectString), std::move(soid));
}

Task ChangeResourceEffect(std::string resourceId, std::int32_t amount) {
  if (!Admit(kChangeResource)) return {};
  return ChangeResourceBy(resourceId, amount);
}

Task FillEnergyPercentEffect(std::int32_t percent) {
  if (!Admit(kFillEnergyPercent)) return {};
  return FillEnergyBy(percent);
}

}  // namespace tumo
