#include "core/game_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_services.h"
#include "core/game_clock.h"
#include "core/game_constant.h"
#include "core/record_store.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"

namespace tumo {

namespace {
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// v limited to lo..hi; lo when the range is empty (a maximum stored below 0
// leaves an amount of 0, never a negative one).
std::int32_t ClampToInt(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<std::int32_t>(std::max(lo, std::min(v, hi)));
}

// The next phase of the day's walk; other values stay.
GameTime NextDayPhase(GameTime p) {
  switch (p) {
    case GameTime::MorningStart: return GameTime::MorningEnd;
    case GameTime::MorningEnd: return GameTime::AfternoonStart;
    case GameTime::AfternoonStart: return GameTime::AfternoonEnd;
    case GameTime::AfternoonEnd: return GameTime::EveningStart;
    case GameTime::EveningStart: return GameTime::EveningEnd;
    case GameTime::EveningEnd: return GameTime::MorningStart;
    default: return p;
  }
}

// Whether the hook is filled; an empty one says once which service is missing.
template <class F>
bool Filled(const F& hook) {
  if constexpr (requires { hook.Ready(); }) return hook.Ready();
  else return static_cast<bool>(hook);
}

template <class F, class... Args>
auto Ask(const F& hook, decltype(hook(std::declval<Args>()...)) fallback, Args&&... args) {
  return Filled(hook) ? hook(std::forward<Args>(args)...) : fallback;
}

template <class F, class... Args>
void Tell(const F& hook, Args&&... args) {
  if (Filled(hook)) hook(std::forward<Args>(args)...);
}
}  // namespace

engine::NodeRef<engine::Node> GameSystem::LockButtonObject;
std::int32_t GameSystem::LockSceneControl = 0;
engine::Signal<> GameSystem::OnEventDataChanged;
engine::Signal<> GameSystem::OnCharacterDataChanged;
engine::Signal<> GameSystem::OnIAPDataChanged;
engine::Signal<> GameSystem::OnAdChanged;
engine::Signal<> GameSystem::OnResourceChanged;
engine::Signal<> GameSystem::OnSoundChanged;
engine::Signal<> GameSystem::OnGameTimeChanged;

GameSystem::GameSystem(engine::Engine& engine, GameHooks& hooks, RecordStore& store)
    : playerData(PlayerPresistentData::NewRecord(engine.Clock().UnixSeconds())), engine_(engine), hooks_(hooks), store_(store) {
  // A new run starts with no listeners and no locks left from an earlier one.
  ResetStatics();
  connections_.push_back(engine_.OnApplicationPause.Connect([this] { OnApplicationPause(); }));
  connections_.push_back(engine_.OnApplicationResume.Connect([this] { OnApplicationPause(); }));
  connections_.push_back(engine_.OnApplicationQuit.Connect([this] { OnApplicationQuit(); }));
}

GameSystem::~GameSystem() {
  engine_.OnApplicationPause.Disconnect(connections_[0]);
  engine_.OnApplicationResume.Disconnect(connections_[1]);
  engine_.OnApplicationQuit.Disconnect(connections_[2]);
  ResetStatics();
}

void GameSystem::ResetStatics() {
  LockButtonObject.Reset();
  LockSceneControl = 0;
  for (engine::Signal<>* s : {&OnEventDataChanged, &OnCharacterDataChanged, &OnIAPDataChanged, &OnAdChanged,
                              &OnResourceChanged, &OnSoundChanged, &OnGameTimeChanged})
    s->DisconnectAll();
}

GameSystem* GameSystem::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetGameSystem() : nullptr;
}

void GameSystem::Awake() {
  LoadAll();
  Tell(hooks_.store.InitIAPManager);
}

// ---------------------------------------------------------------- day cycle

std::int32_t GameSystem::GetTotalPlayedSeconds() const {
  return ClampToInt(GameClock::GetCurrentTimeStamp() - playerData.FirstTimeOpenGameTime, 0, kIntMax);
}

GameTime GameSystem::GetCurrentStartTime() const {
  switch (playerData.CurrentGameTime) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: return GameTime::MorningStart;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: return GameTime::AfternoonStart;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: return GameTime::EveningStart;
    default: return GameTime::None;
  }
}

GameTime GameSystem::GetNextStartTime() const {
  switch (playerData.CurrentGameTime) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: return GameTime::AfternoonStart;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: return GameTime::EveningStart;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: return GameTime::MorningStart;
    default: return GameTime::None;
  }
}

std::int32_t GameSystem::DurationToNextTime() const {
  const std::int32_t t = GameClock::CurrentTimeSecond();
  switch (playerData.CurrentGameTime) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: return GameConstant::Time_Afternoon - t;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: return GameConstant::Time_Evening - t;
    case GameTime::EveningStart:
    case GameTime::EveningEnd:
      return t < GameConstant::Time_Morning ? GameConstant::Time_Morning - t
                                            : GameConstant::Time_Day + GameConstant::Time_Morning - t;
    default: return kIntMax;
  }
}

std::int64_t GameSystem::DurationToNextSameTime() const {
  return GameClock::GetCurrentTimeStamp() + GameClock::DurationToNextTime(playerData.CurrentGameTime) +
         GameConstant::Time_Day;
}

void GameSystem::ToNextGameTime(bool withoutLoad) {
  if (Ask(hooks_.events.InEvent, false) || Ask(hooks_.events.InRegisterEvent, false) || Ask(hooks_.dialogue.IsInDialogue, false) ||
      Ask(hooks_.loading.IsLoading, false))
    return;
  const GameTime p = playerData.CurrentGameTime;
  GameTime next = p;
  if (p == GameTime::None) {
    next = GameTime::Tutorial;
  } else if (p == GameTime::Tutorial) {
    if (!Ask(hooks_.tutorial.isTutorialEnded, false)) return;
    Tell(hooks_.events.RemoveAllWaitingEvent);
    next = GameTime::AfternoonStart;
  } else {
    if (!HasAnyPhase(p, GameTimeStart) && GameClock::GetRealGameTime() == GetCurrentStartTime()) return;
    if (Ask(hooks_.events.GetCriticalEventCount, 0) != 0) return;
    next = NextDayPhase(p);
  }
  if (next != p) ChangeGameTime(next, withoutLoad);
}

void GameSystem::ChangeGameTime(GameTime nextTime, bool withoutLoad) {
  playerData.CurrentGameTime = nextTime;
  Tell(hooks_.analytics.LogGameTime, nextTime, static_cast<int>(playerData.GameDay));
  Tell(hooks_.events.RefreshEventAtTime, nextTime, false);
  ChangeBGMByGameTime();
  if (!withoutLoad) {
    auto startOfRange = [this] {
      Tell(hooks_.scenes.CleanAutoDisable);
      Tell(hooks_.ads.SetAdsPlayed, false);
    };
    switch (nextTime) {
      case GameTime::EveningStart:
        startOfRange();
        Tell(hooks_.loading.LoadScene, SceneId::Home, LoadingScreenType::Normal, std::string("scene_transit_to_evening"), true,
             true);
        break;
      case GameTime::AfternoonStart:
        startOfRange();
        Tell(hooks_.loading.ReLoadScene, LoadingScreenType::Normal, std::string("scene_transit_to_afternoon"), true, true);
        break;
      case GameTime::MorningStart:
        TryGoNextDay();
        startOfRange();
        Tell(hooks_.loading.LoadScene, SceneId::Home, LoadingScreenType::Normal, std::string("scene_transit_to_morning"), true,
             true);
        break;
      default: Tell(hooks_.loading.ReLoadScene, LoadingScreenType::None, std::string(), false, true); break;
    }
  }
  SavePlayerData();
  OnGameTimeChanged.Raise();
}

void GameSystem::ForceNextGameTime() {
  const GameTime p = playerData.CurrentGameTime;
  ChangeGameTime(p == GameTime::None ? GameTime::MorningStart : NextDayPhase(p), false);
}

void GameSystem::TryGoNextDay() {
  playerData.GameDay += 1;
  for (CharacterPresistentData& c : playerData.Characters) {
    c.Age += 1;
    c.AddNewDiaryData(DiaryData::CreateDiaryData("character_diary_day", {std::to_string(c.Age + 1)}));
  }
  DailyBuff();
}

void GameSystem::DailyBuff() {
  if (Ask(hooks_.store.GetProductPurchased, false, std::string(GameConstant::IAP_Boyfriend))) ChangeResource(GameConstant::RIdGold, 100);
  if (Ask(hooks_.store.GetProductPurchased, false, std::string(GameConstant::IAP_Girlfriend))) ChangeResource(GameConstant::RIdGold, 100);
}

void GameSystem::ChangeBGMByGameTime() {
  switch (playerData.CurrentGameTime) {
    case GameTime::Tutorial:
    case GameTime::MorningStart:
    case GameTime::MorningEnd: Tell(hooks_.audio.PlayMusic, AudioId::bgm_morning); break;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: Tell(hooks_.audio.PlayMusic, AudioId::bgm_afternoon); break;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: Tell(hooks_.audio.PlayMusic, AudioId::bgm_evening); break;
    default: break;
  }
}

void GameSystem::initGame() {
  started = true;
  if (playerData.CurrentGameTime != GameTime::None) ChangeBGMByGameTime();
  else ToNextGameTime(false);
  engine::Log::Info("Game Day: " + std::to_string(playerData.GameDay));
  Tell(hooks_.tutorial.StartTutorial);
  std::string language = Ask(hooks_.localization.CurrentLanguageName, std::string());
  if (language.empty()) language = EnumNameString(store_.LoadCurrentLanguage());
  engine::Log::Info("Language: " + language);
}

// ---------------------------------------------------------------- resources

std::int32_t GameSystem::GetResource(std::string_view r) const {
  const auto it = playerData.Resources.find(std::string(r));
  return it == playerData.Resources.end() ? 0 : it->second;
}

void GameSystem::SetResource(std::string_view r, std::int32_t v) {
  playerData.Resources[std::string(r)] = v;
  engine::Log::Info("Set ResourceId[" + std::string(r) + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

void GameSystem::ChangeResource(std::string_view r, std::int32_t v) {
  const std::int32_t m = GetMaxResource(r);
  const std::string key(r);
  const auto it = playerData.Resources.find(key);
  const std::int64_t sum = (it == playerData.Resources.end() ? 0 : static_cast<std::int64_t>(it->second)) + v;
  playerData.Resources[key] = ClampToInt(sum, 0, m);
  engine::Log::Info("Change ResourceId[" + key + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

std::int32_t GameSystem::GetMaxResource(std::string_view r) const {
  const auto it = playerData.MaxResources.find(std::string(r));
  return it == playerData.MaxResources.end() ? kIntMax : MaxResourceBuff(r, it->second);
}

void GameSystem::SetMaxResource(std::string_view r, std::int32_t v) {
  playerData.MaxResources[std::string(r)] = v;
  engine::Log::Info("Set Max ResourceId[" + std::string(r) + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

void GameSystem::ChangeMaxResource(std::string_view r, std::int32_t v) {
  const std::string key(r);
  const auto it = playerData.MaxResources.find(key);
  const std::int64_t sum = (it == playerData.MaxResources.end() ? 0 : static_cast<std::int64_t>(it->second)) + v;
  playerData.MaxResources[key] = ClampToInt(sum, 0, kIntMax);
  engine::Log::Info("Changed Max ResourceId[" + key + "]: " + std::to_string(v));
  OnResourceChanged.Raise();
}

std::int32_t GameSystem::MaxResourceBuff(std::string_view r, std::int32_t v) const {
  if (r != GameConstant::RIdEnergy) return v;
  std::int64_t buffed = v;
  if (Ask(hooks_.store.GetProductPurchased, false, std::string(GameConstant::IAP_Boyfriend))) buffed += v;
  if (Ask(hooks_.store.GetProductPurchased, false, std::string(GameConstant::IAP_Girlfriend))) buffed += v;
  return ClampToInt(buffed, std::numeric_limits<std::int32_t>::min(), kIntMax);
}

void GameSystem::OnPurchase(const std::string& iapId) {
  if (iapId == GameConstant::IAP_Boyfriend || iapId == GameConstant::IAP_Girlfriend) {
    SetResource(GameConstant::RIdEnergy, GetMaxResource(GameConstant::RIdEnergy));
  } else if (iapId == GameConstant::IAP_Gold_100) {
    ChangeResource(GameConstant::RIdGold, 100);
  } else if (iapId == GameConstant::IAP_Gold_500) {
    ChangeResource(GameConstant::RIdGold, 500);
  } else if (iapId == GameConstant::IAP_Gold_1000) {
    ChangeResource(GameConstant::RIdGold, 1000);
  } else if (iapId == GameConstant::IAP_Gold_2000) {
    ChangeResource(GameConstant::RIdGold, 2000);
  }
  OnResourceChanged.Raise();
}

// ---------------------------------------------------------------- characters

int GameSystem::AddNewCharacter(SceneId sid, CharacterSkinId skid, int happy, int score) {
  CharacterPresistentData c;
  c.Id = GetCharacterCount();
  c.sceneObjectId = "Character_" + std::to_string(c.Id);
  c.DefaultSkinId = skid;
  c.CurrentSkinId = skid;
  c.Name = "";
  c.CurrentSceneId = sid;
  c.Happiness = std::clamp(happy, 1, 5);
  c.Score = std::clamp(score, 1, 5);
  c.AddNewDiaryData(DiaryData::CreateDiaryData("character_diary_day", {std::to_string(c.Age + 1)}));
  c.AddNewDiaryData(DiaryData::CreateDiaryData("character_dairy_introduction_0"));
  playerData.Characters.push_back(std::move(c));
  CharacterPresistentData& added = playerData.Characters.back();
  CharacterDict.emplace(added.sceneObjectId, &added);
  return GetCharacterCount();
}

CharacterPresistentData* GameSystem::GetCharacterData(int index) {
  if (index < 0 || index >= GetCharacterCount()) return nullptr;
  return &playerData.Characters[static_cast<std::size_t>(index)];
}

CharacterPresistentData* GameSystem::GetCharacterData(const std::string& Id) {
  if (Id.empty()) return nullptr;
  const auto it = CharacterDict.find(Id);
  return it == CharacterDict.end() ? nullptr : it->second;
}

std::vector<CharacterPresistentData*> GameSystem::GetAllCharacterData(SceneId sid) {
  std::vector<CharacterPresistentData*> list;
  for (CharacterPresistentData& c : playerData.Characters)
    if (c.CurrentSceneId == sid) list.push_back(&c);
  return list;
}

std::vector<CharacterPresistentData*> GameSystem::GetAllCharacterData() {
  std::vector<CharacterPresistentData*> list;
  for (CharacterPresistentData& c : playerData.Characters) list.push_back(&c);
  return list;
}

void GameSystem::RefreshCharacterSkin() {
  const std::int64_t now = GameClock::GetCurrentTimeStamp();
  for (CharacterPresistentData& c : playerData.Characters)
    if (c.DefaultSkinTime < now) c.CurrentSkinId = c.DefaultSkinId;
  engine::Log::Info("Refreshed Skin");
  OnCharacterDataChanged.Raise();
}

void GameSystem::RefreshCharacterEmotion() {
  for (CharacterPresistentData& c : playerData.Characters) c.Emotion = CharacterEmotionId::Happy;
  OnCharacterDataChanged.Raise();
}

void GameSystem::RebuildCharacterDict() {
  CharacterDict.clear();
  for (CharacterPresistentData& c : playerData.Characters) CharacterDict.emplace(c.sceneObjectId, &c);
}

// ---------------------------------------------------------------- counters and locks

void GameSystem::CountEvent(const std::string& e) {
  eventExtraData.eventCount[e] += 1;
  eventExtraData.eventLastTriggerGameDay[e] = playerData.GameDay;
  eventExtraData.eventLastTriggerTime[e] = GameClock::GetCurrentTimeStamp();
}

std::int32_t GameSystem::GetEventTriggerCount(const std::string& e) const {
  const auto it = eventExtraData.eventCount.find(e);
  return it == eventExtraData.eventCount.end() ? 0 : it->second;
}

std::int64_t GameSystem::GetTotalEventTriggerCount() const {
  std::int64_t total = 0;
  for (const auto& [id, count] : eventExtraData.eventCount) total += count;
  return total;
}

std::int32_t GameSystem::GetEventLastTriggerGameDay(const std::string& e) const {
  const auto it = eventExtraData.eventLastTriggerGameDay.find(e);
  return it == eventExtraData.eventLastTriggerGameDay.end() ? -1 : it->second;
}

std::int64_t GameSystem::GetEventLastTriggerTime(const std::string& e) const {
  const auto it = eventExtraData.eventLastTriggerTime.find(e);
  return it == eventExtraData.eventLastTriggerTime.end() ? -1 : it->second;
}

bool GameSystem::GetEventLock(const std::string& e) {
  const auto it = eventExtraData.eventLock.find(e);
  if (it != eventExtraData.eventLock.end()) return it->second;
  // The table's default is fixed into the save on first read.
  const bool lock = Ask(hooks_.events.GetDefaultLock, false, e);
  ToggleEventLock(e, lock);
  return lock;
}

void GameSystem::ToggleEventLock(const std::string& e, bool b) { eventExtraData.eventLock[e] = b; }

void GameSystem::CountDialogue(const std::string& d) { dialogueExtraData.dialogueCount[d] += 1; }

std::int32_t GameSystem::GetDialogueTriggerCount(const std::string& d) const {
  const auto it = dialogueExtraData.dialogueCount.find(d);
  return it == dialogueExtraData.dialogueCount.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- skins, flags, switches

void GameSystem::UnlockSkin(CharacterSkinId skinId) {
  if (IsSkinUnlocked(skinId)) return;
  ToggleNewSkin(true);
  playerData.UnlockedSkins.push_back(skinId);
}

bool GameSystem::IsSkinUnlocked(CharacterSkinId skinId) const {
  return std::find(playerData.UnlockedSkins.begin(), playerData.UnlockedSkins.end(), skinId) !=
         playerData.UnlockedSkins.end();
}

void GameSystem::ToggleNewSkin(bool b) {
  playerData.NewSkin = b;
  OnCharacterDataChanged.Raise();
}

void GameSystem::ToggleNewDiary(bool b) {
  // A line added while the status pop-up shows it is seen already: the flag is
  // not raised then, and keeps what it was.
  if (!b) playerData.NewDiary = false;
  else if (!Ask(hooks_.hud.IsCharacterStatusOpen, false)) playerData.NewDiary = true;
  OnCharacterDataChanged.Raise();
}

void GameSystem::ToggleMusic(bool on) {
  playerData.MusicOn = on;
  OnSoundChanged.Raise();
}

void GameSystem::ToggleSound(bool on) {
  playerData.SoundOn = on;
  OnSoundChanged.Raise();
}

// ---------------------------------------------------------------- persistence

void GameSystem::LoadPlayerData() {
  playerData = store_.LoadPlayerData();
  RebuildCharacterDict();
  if (playerData.Characters.empty()) {
    AddNewCharacter(SceneId::School, CharacterSkinId::TumoNormal, 3, 3);
    SavePlayerData();
  }
  if (!playerData.Loaded) {
    playerData.Loaded = true;
    SetResource(GameConstant::RIdEnergy, 30);
    SetMaxResource(GameConstant::RIdEnergy, 100);
    SavePlayerData();
  }
}

void GameSystem::SavePlayerData() { store_.SavePlayerData(playerData); }

void GameSystem::LoadExtraData() {
  eventExtraData = store_.LoadEventExtraDatas();
  dialogueExtraData = store_.LoadDialogueExtraDatas();
}

void GameSystem::SaveExtraData() {
  RecordStore::Batch batch(store_);
  store_.SaveEventExtraDatas(eventExtraData);
  store_.SaveDialogueExtraDatas(dialogueExtraData);
}

void GameSystem::LoadAll() {
  LoadPlayerData();
  LoadExtraData();
  for (const GameHooks::Records& owner : hooks_.records) Tell(owner.Load);
}

void GameSystem::SaveAll() {
  RecordStore::Batch batch(store_);
  for (const GameHooks::Records& owner : hooks_.records) Tell(owner.Save);
  SavePlayerData();
  SaveExtraData();
}

// ---------------------------------------------------------------- input locks, application

bool GameSystem::CanButtonActive(const engine::Node* obj) {
  const engine::Node* holder = LockButtonObject.Get();
  return holder == nullptr || holder == obj;
}

void GameSystem::RecordPlayedTime() {
  playerData.TotalPlayedSeconds = GetTotalPlayedSeconds();
  playerData.LastTimeOpenGame = GameClock::GetCurrentTimeStamp();
}

void GameSystem::OnApplicationPause() {
  engine::Log::Info("Running OnApplicationPause");
  RecordPlayedTime();
  SaveAll();
}

void GameSystem::OnApplicationQuit() {
  engine::Log::Info("Running OnApplicationQuit");
  RecordPlayedTime();
  SaveAll();
}

}  // namespace tumo
