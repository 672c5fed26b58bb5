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

GameHooks* Hooks() {
  GameServices* game = GameServices::Current();
  return game ? &game->Hooks() : nullptr;
}

// The hook when the service behind it is there; otherwise one line saying the
// word went without it (and, the first time, the hook's warning naming the service).
template <class G, class F>
const F* Service(F G::*entry, std::string_view word) {
  GameHooks* hooks = Hooks();
  if (hooks && (hooks->Group<G>().*entry).Ready()) return &(hooks->Group<G>().*entry);
  Log::Info("Effect '" + std::string(word) + "': its service is not running; nothing shown");
  return nullptr;
}

void InvalidFormat(std::string_view word) {
  Log::Warning("Invalid format for command '" + std::string(word) + "'.");
}

void MustBeInteger(std::string_view word) {
  Log::Warning("Parameter for " + std::string(word) + " must be integer");
  InvalidFormat(word);
}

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
  if (n < 0) return TextOfKey(decreaseKey, {std::to_string(-n)});
  return "";
}

// A message pop-up, waited for; a game without the dialogue flows shows none.
Task ScenePopup(const std::string& text, const std::string& soid, std::string_view word) {
  const auto* popup = Service(&DialogueHooks::ScenePopup, word);
  return popup ? (*popup)(text, soid) : Task{};
}

Task DialoguePopup(const std::string& dialogueId, const std::string& soid, std::string_view word) {
  const auto* popup = Service(&DialogueHooks::Popup, word);
  return popup ? (*popup)(dialogueId, soid) : Task{};
}

template <class... Args, class G, class F>
void Tell(F G::*entry, std::string_view word, Args&&... args) {
  if (const F* f = Service(entry, word)) (*f)(std::forward<Args>(args)...);
}

std::int32_t Clamp(std::int64_t v, std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, hi));
}

CharacterPresistentData* Child() {
  GameSystem* system = GameSystem::ins();
  return system ? system->GetCharacterData(0) : nullptr;
}

void SaveAndNotify() {
  GameSystem::ins()->SavePlayerData();
  GameSystem::OnCharacterDataChanged.Raise();
}

using Line = EffectLine;

// --- Dialogue, tutorial and screen words ---

Task Nothing(Line) { return {}; }

Task Dialogue(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  return DialoguePopup(l.param(0), l.objectId, l.word());
}

Task DialogueByChild(Line l) {
  CharacterPresistentData* child = Child();
  if (!l.Count(1) || !child) {
    InvalidFormat(l.word());
    return {};
  }
  return DialoguePopup(l.param(0), child->sceneObjectId, l.word());
}

// A word without parameters that tells one service.
template <auto Entry>
Task Notice(Line l) {
  if (!l.Count(0)) {
    InvalidFormat(l.word());
    return {};
  }
  Tell(Entry, l.word());
  return {};
}

Task OpenIAPPanel(Line l) {
  if (!l.Count(0)) {
    InvalidFormat(l.word());
    return {};
  }
  Tell(&HudHooks::ShopButton, l.word(), std::string());
  return {};
}

// A word with one text parameter that tells one service.
template <auto Entry>
Task WithId(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  Tell(Entry, l.word(), l.param(0));
  return {};
}

Task PlayAudio(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  const std::optional<AudioId> id = TryParseEnum<AudioId>(l.param(0));
  if (!id) {
    Log::Warning("AudioId: [" + l.param(0) + "] does not existed.");
    return {};
  }
  Tell(&AudioHooks::PlayAudioId, l.word(), *id, true);
  return {};
}

// The load is not waited for: the next line runs while the scene loads.
Task GoScene(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  const std::optional<SceneId> sid = TryParseEnum<SceneId>(l.param(0));
  if (!sid) {
    Log::Warning("SceneId: [" + l.param(0) + "] does not existed.");
    return {};
  }
  Tell(&LoadingHooks::LoadScene, l.word(), *sid, LoadingScreenType::Normal, std::string(), false, true);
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

Task ChangeResource(Line l) {
  if (!l.Count(2)) {
    InvalidFormat(l.word());
    return {};
  }
  const std::optional<std::int32_t> amount = CSVReader::TryParseInt(l.param(1));
  if (!amount) {
    MustBeInteger(l.word());
    return {};
  }
  const std::string id = l.param(0);
  if (*amount == 0 || id.empty()) return {};
  const SignedKeys keys = ResourceKeys(id);
  const std::string text = SignedText(keys.increase, keys.decrease, *amount);
  const HeldChanges::Ticket ticket = HoldResourceChange(id, *amount);
  if (text.empty()) {
    Held().Make(ticket);
    return {};
  }
  return AfterPopup(text, "", ticket, l.word());
}

Task SetResource(Line l) {
  if (!l.Count(2)) {
    InvalidFormat(l.word());
    return {};
  }
  const std::optional<std::int32_t> amount = CSVReader::TryParseInt(l.param(1));
  if (!amount) {
    MustBeInteger(l.word());
    return {};
  }
  GameSystem::ins()->SetResource(l.param(0), *amount);
  return {};
}

Task FillEnergyPercent(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    co_return;
  }
  const std::optional<std::int32_t> percent = CSVReader::TryParseInt(l.param(0));
  if (!percent) {
    MustBeInteger(l.word());
    co_return;
  }
  if (*percent == 0) co_return;
  const std::string energy(GameConstant::RIdEnergy);
  // percent × max / 100 is exact in a double, so halves are true halves;
  // nearbyint rounds them to the even neighbour.
  const double exact = static_cast<double>(*percent) * GameSystem::ins()->GetMaxResource(energy) / 100.0;
  const std::int32_t v = Clamp(static_cast<std::int64_t>(std::nearbyint(std::clamp(exact, -2147483648.0, 2147483647.0))),
                               std::numeric_limits<std::int32_t>::min(), kIntMax);
  const SignedKeys keys = ResourceKeys(energy);
  const std::string text = SignedText(keys.increase, keys.decrease, v);
  co_await AfterPopup(text, "", HoldResourceChange(energy, v), l.word());
}

// --- Character words ---

// Happiness and score: added and clamped to 1..5, no pop-up.
template <std::int32_t CharacterPresistentData::*Field>
Task ChangeGrade(Line l) {
  CharacterPresistentData* child = Child();
  const std::optional<std::int32_t> n = l.Count(1) ? CSVReader::TryParseInt(l.param(0)) : std::nullopt;
  if (!child || !n) {
    InvalidFormat(l.word());
    return {};
  }
  child->*Field = Clamp(static_cast<std::int64_t>(child->*Field) + *n, 1, 5);
  SaveAndNotify();
  return {};
}

// IQ, looks and battle points: the child announces the change, then it is made.
template <std::int32_t CharacterPresistentData::*Field>
Task ChangeStat(Line l, SignedKeys keys) {
  CharacterPresistentData* child = Child();
  const std::optional<std::int32_t> n = l.Count(1) ? CSVReader::TryParseInt(l.param(0)) : std::nullopt;
  if (!child || !n) {
    InvalidFormat(l.word());
    co_return;
  }
  const std::string soid = child->sceneObjectId;
  const std::string text = SignedText(keys.increase, keys.decrease, *n);
  const HeldChanges::Ticket ticket = Held().Hold([n = *n] {
    if (CharacterPresistentData* after = Child()) {
      after->*Field = Clamp(static_cast<std::int64_t>(after->*Field) + n, 0, kIntMax);
      SaveAndNotify();
    }
  });
  co_await AfterPopup(text, soid, ticket, l.word());
}

Task ChangeIq(Line l) {
  return ChangeStat<&CharacterPresistentData::Intelligent>(l, StatKeys("characterChangeIq"));
}
Task ChangeLook(Line l) {
  return ChangeStat<&CharacterPresistentData::LookValue>(l, StatKeys("characterChangeLook"));
}
Task ChangeBattlePoint(Line l) {
  return ChangeStat<&CharacterPresistentData::BattlePoint>(l, StatKeys("characterChangeBattlePoint"));
}

// The skin a skin word names, for the child; empty (with the warnings) when
// there is no child, no single parameter or no such skin.
std::optional<CharacterSkinId> SkinOfLine(Line l) {
  if (!Child() || !l.Count(1)) {
    InvalidFormat(l.word());
    return std::nullopt;
  }
  const std::optional<CharacterSkinId> skin = TryParseEnum<CharacterSkinId>(l.param(0));
  if (!skin) {
    Log::Warning("CharacterSkinId[" + l.param(0) + "] not found");
    InvalidFormat(l.word());
  }
  return skin;
}

Task ChangeSkin(Line l) {
  const std::optional<CharacterSkinId> skin = SkinOfLine(l);
  if (!skin) co_return;
  CharacterPresistentData* child = Child();
  const std::string soid = child->sceneObjectId;
  const std::string text = TextOfKey(ChangeSkinKey(EnumNameString(*skin)), {child->Name});
  const HeldChanges::Ticket ticket = Held().Hold([skin = *skin] {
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
  const std::optional<CharacterSkinId> skin = SkinOfLine(l);
  if (!skin) co_return;
  CharacterPresistentData* child = Child();
  if (GameSystem::ins()->IsSkinUnlocked(*skin)) co_return;
  const std::string soid = child->sceneObjectId;
  const std::string text = TextOfKey(UnlockSkinKey(EnumNameString(*skin)), {child->Name});
  const HeldChanges::Ticket ticket = Held().Hold([skin = *skin] {
    GameSystem::ins()->UnlockSkin(skin);
    SaveAndNotify();
  });
  co_await AfterPopup(text, soid, ticket, l.word());
}

Task ChangeEmotion(Line l) {
  CharacterPresistentData* child = Child();
  const std::optional<CharacterEmotionId> emotion =
      l.Count(1) ? TryParseEnum<CharacterEmotionId>(l.param(0)) : std::nullopt;
  if (!child || !emotion) {
    InvalidFormat(l.word());
    return {};
  }
  child->Emotion = *emotion;
  UpdateCharacterInst(*child);
  SaveAndNotify();
  return {};
}

Task AddCharacterDiary(Line l) {
  CharacterPresistentData* child = Child();
  if (!child || !l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  child->AddNewDiaryData(DiaryData::CreateDiaryData(DiaryKey(l.param(0))));
  SaveAndNotify();
  return {};
}

Task AddCharacterStatus(Line l) {
  CharacterPresistentData* child = Child();
  if (!child || !l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  std::vector<std::string>& status = child->CharacterStatus;
  if (std::find(status.begin(), status.end(), l.param(0)) == status.end()) status.push_back(l.param(0));
  GameSystem::ins()->SavePlayerData();
  return {};
}

Task RemoveCharacterStatus(Line l) {
  CharacterPresistentData* child = Child();
  if (!child || !l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  std::vector<std::string>& status = child->CharacterStatus;
  status.erase(std::remove(status.begin(), status.end(), l.param(0)), status.end());
  GameSystem::ins()->SavePlayerData();
  return {};
}

Task ChangeSceneSlots(Line l) {
  if (!l.Count(1)) {
    Log::Warning("Bug");
    InvalidFormat(l.word());
    return {};
  }
  CharacterPresistentData* child = Child();
  const std::optional<SceneId> sid = TryParseEnum<SceneId>(l.param(0));
  if (!child || !sid) {
    InvalidFormat(l.word());
    return {};
  }
  Log::Info("To Scene: " + EnumNameString(*sid));
  Tell(&SceneHooks::RemoveCharacterObject, l.word(), child->CurrentSceneId, child->sceneObjectId);
  child->CurrentSceneId = *sid;
  const SubCommand* slot = l.command.GetSubCommand(0);
  if (slot && slot->parameters.size() == 1) {
    Tell(&SceneHooks::MoveCharacterObject, l.word(), child->CurrentSceneId, slot->parameters[0],
         child->sceneObjectId);
    // Walked into the scene the player stands in: its waiting event (the afternoon talk) comes along.
    if (EventManager* events = EventManager::ins()) events->MarkArrivedCharacter(child->sceneObjectId, *sid);
  }
  GameSystem::ins()->SavePlayerData();
  return {};
}

Task AddNewCharacter(Line l) {
  const std::optional<CharacterSkinId> skin = TryParseEnum<CharacterSkinId>(l.param(0));
  const std::optional<SceneId> sid = TryParseEnum<SceneId>(l.param(1));
  const std::optional<std::int32_t> happy = CSVReader::TryParseInt(l.param(2));
  const std::optional<std::int32_t> score = CSVReader::TryParseInt(l.param(3));
  if (!l.Count(4) || !skin || !sid || !happy || !score) {
    InvalidFormat(l.word());
    co_return;
  }
  const std::string text = TextOfKey(std::string(kNewCharacterKey), {});
  const HeldChanges::Ticket ticket = Held().Hold([sid = *sid, skin = *skin, happy = *happy, score = *score] {
    GameSystem::ins()->AddNewCharacter(sid, skin, happy, score);
  });
  co_await AfterPopup(text, "", ticket, l.word());
  GameSystem* system = GameSystem::ins();
  if (system) Tell(&HudHooks::CharacterListButton, l.word(), system->GetCharacterCount() - 1);
}

// --- World, store, mini-game and schedule words ---

Task UnlockScene(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    co_return;
  }
  const std::optional<SceneId> sid = TryParseEnum<SceneId>(l.param(0));
  if (!sid) {
    Log::Warning("Scene(" + l.param(0) + ") does not exist.");
    InvalidFormat(l.word());
    co_return;
  }
  const std::string text = TextOfKey(std::string(kNewSceneUnlockKey), {l.param(0)});
  const HeldChanges::Ticket ticket =
      Held().Hold([sid = *sid, word = l.word()] { Tell(&SceneHooks::UnlockScene, word, sid); });
  co_await AfterPopup(text, "", ticket, l.word());
}

Task SetSceneObjectActive(Line l) {
  const std::optional<SceneId> sid = l.Count(3) ? TryParseEnum<SceneId>(l.param(0)) : std::nullopt;
  if (!sid) {
    InvalidFormat(l.word());
    return {};
  }
  const bool value = CSVReader::ParseBoolean(l.param(2), -1);
  Tell(&SceneHooks::SetSceneObjectActiveAtScene, l.word(), *sid, l.param(1), value);
  return {};
}

Task UnlockMiniGame(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  const auto* unlock = Service(&MiniGameHooks::UnlockMiniGame, l.word());
  if (unlock && !(*unlock)(l.param(0))) {
    Log::Warning("MiniGame with Id(" + l.param(0) + ") does not exist.");
    InvalidFormat(l.word());
  }
  return {};
}

template <bool Locked>
Task ToggleLock(Line l) {
  if (!l.Count(1)) {
    InvalidFormat(l.word());
    return {};
  }
  GameSystem::ins()->ToggleEventLock(l.param(0), Locked);
  return {};
}

Task TriggerEvent(Line l) {
  const std::optional<std::int32_t> days = l.Count(3) ? CSVReader::TryParseInt(l.param(2)) : std::nullopt;
  if (!days) {
    InvalidFormat(l.word());
    return {};
  }
  WaitingManager* waiting = WaitingManager::ins();
  if (!waiting) {
    Log::Info("Effect 'TriggerEvent': no waiting manager is running; nothing scheduled");
    return {};
  }
  FindEventTrigger(l.param(0));  // only tells the author when the id is missing
  const GameTime time = CSVReader::ParseGameTime(l.param(1), -1);
  waiting->CreateTriggerEvent(waiting->AutoEventTriggerId(), *days, time, l.param(0));
  return {};
}

// "wait[name][seconds][position][effect][mode]": a real-clock waiting event.
Task Wait(Line l) {
  if (!l.Count(5)) {
    InvalidFormat(l.word());
    return {};
  }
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

Task BookBattle(Line l) {
  if (!l.Count(0)) {
    InvalidFormat(l.word());
    return {};
  }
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
  if (!l.Count(0)) {
    InvalidFormat(l.word());
    return {};
  }
  GameSystem& system = *GameSystem::ins();
  if (system.GetBattleGameDay() >= 1 && system.GetBattleRestDay() >= 1) {
    const auto* notice = Service(&DialogueHooks::NoticeBattleDay, l.word());
    return notice ? (*notice)() : Task{};
  }
  // The battle is fought once its dialogue has paid: then it is over even if the game stops.
  return AsOneRun([soid = l.objectId, word = l.word()] { return DialoguePopup("battle_start", soid, word); },
                  [] { GameSystem::ins()->EndBattle(); });
}

// Never warns: a booking that does not parse is simply not made.
Task BookClass(Line l) {
  if (!l.Count(1)) return {};
  if (const std::optional<std::int32_t> n = CSVReader::TryParseInt(l.param(0))) GameSystem::ins()->BookClass(*n);
  return {};
}

Task TakeClass(Line l) {
  if (!l.Count(0)) {
    InvalidFormat(l.word());
    return {};
  }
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
      {{"0"}, Nothing},
      {{"dialogueN", {K::DialogueId}}, Dialogue},
      {{"dialogueO", {K::DialogueId}}, Dialogue},
      {{"dialogueC", {K::DialogueId}}, DialogueByChild},
      {{"nextTutorial"}, Notice<&TutorialHooks::NextTutorial>},
      {{"arrowDiscord"}, Notice<&SceneMaskHooks::ArrowDiscord>},
      {{"removeArrow"}, Notice<&SceneMaskHooks::RemoveArrow>},
      {{"OpenIAPPanel"}, OpenIAPPanel},
      {{"OpenIAPPanelAtItem", {K::ProductId}}, WithId<&HudHooks::ShopButton>},
      {{"OpenMiniGamePanel"}, Notice<&HudHooks::MiniGameButton>},
      {{"PlayAudio", {K::Audio}}, PlayAudio},
      {{"goScene", {K::Scene}}, GoScene},
      {{"changeResource", {K::Text, K::Integer}}, ChangeResource, effect_keys::ChangeResource},
      {{"setResource", {K::Text, K::Integer}}, SetResource},
      {{"fillEnergyPercent", {K::Integer}}, FillEnergyPercent, effect_keys::FillEnergyPercent},
      {{"characterChangeHappy", {K::Integer}}, ChangeGrade<&CharacterPresistentData::Happiness>},
      {{"characterChangeScore", {K::Integer}}, ChangeGrade<&CharacterPresistentData::Score>},
      {{"characterChangeIq", {K::Integer}}, ChangeIq, effect_keys::ChangeStat},
      {{"characterChangeLook", {K::Integer}}, ChangeLook, effect_keys::ChangeStat},
      {{"characterChangeBattlePoint", {K::Integer}}, ChangeBattlePoint, effect_keys::ChangeStat},
      {{"characterChangeSkin", {K::Skin}}, ChangeSkin, effect_keys::ChangeSkin},
      {{"unlockSkin", {K::Skin}}, UnlockSkin, effect_keys::UnlockSkin},
      {{"changeEmotion", {K::Emotion}}, ChangeEmotion},
      {{"AddCharacterDiary", {K::Text}}, AddCharacterDiary, effect_keys::AddCharacterDiary},
      {{"AddCharacterStatus", {K::Text}}, AddCharacterStatus},
      {{"RemoveCharacterStatus", {K::Text}}, RemoveCharacterStatus},
      {{"characterChangeSceneSlots", {K::Scene}}, ChangeSceneSlots},
      {{"addNewCharacter", {K::Skin, K::Scene, K::Integer, K::Integer}}, AddNewCharacter, effect_keys::NewCharacter},
      {{"unlockScene", {K::Scene}}, UnlockScene, effect_keys::UnlockScene},
      {{"setSceneObjectActive", {K::Scene, K::Text, K::Text}}, SetSceneObjectActive},
      {{"unlockMiniGame", {K::MiniGameId}}, UnlockMiniGame},
      {{"EnableProduct", {K::ProductId}}, WithId<&StoreHooks::EnableProduct>},
      {{"DisableProduct", {K::ProductId}}, WithId<&StoreHooks::DisableProduct>},
      {{"LockEvent", {K::EventId}}, ToggleLock<true>},
      {{"UnlockEvent", {K::EventId}}, ToggleLock<false>},
      {{"TriggerEvent", {K::EventId, K::Phases, K::Integer}}, TriggerEvent},
      {{"wait", {K::Text, K::Integer, K::WaitPosition, K::Text, K::Text}}, Wait, effect_keys::Wait},
      {{"bookBattle"}, BookBattle},
      {{"battleStart"}, BattleStart},
      {{"bookClass", {K::Integer}}, BookClass},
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

}  // namespace

std::span<const EffectWord> EffectWords() { return Table(); }

const EffectWord* FindEffectWord(std::string_view word) {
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
    if (!found || !GameSystem::ins()) {
      InvalidFormat(word);
      continue;
    }
    // A line that may change the game marks the open runs as changed before
    // it runs, so a save it makes finishes them with it.
    if (!OnlyShows(word)) GameSystem::ins()->heldChanges.Touch();
    co_await found->run(Line{command, ObjectId});
  }
}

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

void SetupLineEffect(std::string effectString, std::string soid) {
  SetupLineEffectAsync(std::move(effectString), std::move(soid));
}

}  // namespace tumo
