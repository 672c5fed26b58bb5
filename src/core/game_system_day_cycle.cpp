// GameSystem: the real-clock day cycle and the phase state machine.
#include "core/game_system.h"

#include <string>

#include "core/game_clock.h"
#include "core/game_constant.h"
#include "core/game_system_calls.h"
#include "core/record_store.h"
#include "engine/core/log.h"

namespace tumo {

using namespace game_system_calls;

// Walks the saved phase through the day by the real clock and carries out what each entry brings.
// ToNextGameTime takes at most one step per call, and only when its gates are open; ChangeGameTime
// and ForceNextGameTime skip those gates, and all three end in EnterGameTime, which writes the
// phase together with the moment it counts as begun. That moment, PhaseBeganAt, lets an End phase
// tell whether the next part of the day has started since. Start phases move on without waiting
// for the clock.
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
      // The evening runs past midnight: with morning at 06:00, a clock at 23:00 gives 7 hours
      // through the second branch, and one at 02:00 gives 4 hours through the first.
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
    // An End phase waits until the clock has left its part of the day and the
    // next part has begun since the phase began: a phase ahead of the clock,
    // or a clock set back, does not run through the rest of the day.
    const bool endPhase = !HasAnyPhase(p, GameTimeStart);
    if (endPhase && (GameClock::GetRealGameTime() == GetCurrentStartTime() || !NextRangeHasBegun())) return;
    // Critical events hold Start and End phases alike. Beyond the busy checks above, this is the
    // only wait of a Start phase, so with none pending it becomes its End phase in this step.
    if (Ask(hooks_.events.GetCriticalEventCount, 0) != 0) return;
    next = NextDayPhase(p);
    // Let go by the clock, the next part of the day began at its last start
    // (hours ago for a player back after a while), not now.
    if (endPhase && next != p) {
      // Example: a player left in MorningEnd returns in the evening. The afternoon is stamped with
      // today's start, so the evening's start already lies after it and AfternoonEnd can be let go
      // as well; stamped with now, it would wait for tomorrow's evening.
      EnterGameTime(next, GameClock::LastTimeOfDay(GameClock::RangeStart(next)), withoutLoad);
      return;
    }
  }
  if (next != p) ChangeGameTime(next, withoutLoad);
}

bool GameSystem::NextRangeHasBegun() const {
  const std::int32_t nextStart = GameClock::RangeStart(GetNextStartTime());
  return GameClock::GetCurrentTimeStamp() >= GameClock::NextTimeOfDay(playerData.PhaseBeganAt, nextStart);
}

std::int64_t GameSystem::BeginningOfEnteredPhase(GameTime nextTime) const {
  const bool samePart = GameClock::TimeRange(nextTime) == GameClock::TimeRange(playerData.CurrentGameTime);
  // Going from a Start to its End keeps the stamp. If a critical event held MorningStart until
  // after the afternoon began, a fresh stamp would make MorningEnd wait for the next day's
  // afternoon.
  if (samePart) return playerData.PhaseBeganAt;
  const std::int64_t now = GameClock::GetCurrentTimeStamp();
  const std::int32_t start = GameClock::RangeStart(nextTime);
  if (start < 0) return now;
  // A part of the day that today's game day (from 06:00) has reached began
  // at its start; one still to come begins now, ahead of the clock.
  const std::int64_t began = GameClock::LastTimeOfDay(start);
  // At 10:00, entering the evening finds yesterday's start, which lies before today's 06:00, so
  // now is used. At 22:00, entering the afternoon finds today's start and keeps it.
  return began >= GameClock::LastTimeOfDay(GameConstant::Time_Morning) ? began : now;
}

void GameSystem::ChangeGameTime(GameTime nextTime, bool withoutLoad) {
  // The beginning is worked out from the phase being left, so it must be computed before
  // EnterGameTime overwrites CurrentGameTime.
  EnterGameTime(nextTime, BeginningOfEnteredPhase(nextTime), withoutLoad);
}

// With withoutLoad set, the phase, the log, the events, the music and the save still happen, but
// no scene is loaded and a MorningStart adds no day.
void GameSystem::EnterGameTime(GameTime nextTime, std::int64_t beganAt, bool withoutLoad) {
  playerData.CurrentGameTime = nextTime;
  playerData.PhaseBeganAt = beganAt;
  // The new day begins first: the morning's due trigger events, its day conditions and its report read it.
  if (nextTime == GameTime::MorningStart && !withoutLoad) TryGoNextDay();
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
  // From None this goes to MorningStart, past the tutorial, and so adds a day. Tutorial has no
  // follower in NextDayPhase and is entered again.
  ChangeGameTime(p == GameTime::None ? GameTime::MorningStart : NextDayPhase(p), false);
}

void GameSystem::TryGoNextDay() {
  playerData.GameDay += 1;
  for (CharacterPresistentData& c : playerData.Characters) {
    c.Age += 1;
    // Age is already raised here and the text gets one more: a stored age of 0 becomes 1, and the
    // line is given 2.
    c.AddNewDiaryData(DiaryData::CreateDiaryData("character_diary_day", {std::to_string(c.Age + 1)}));
  }
  DailyBuff();
}

// Each product pays on its own, so both give 200, but ChangeResource stops at the maximum: with
// room for 150, only 150 arrive.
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
  // A saved phase only gets its music back; entering it again would reload the scene and, for
  // MorningStart, count another day.
  if (playerData.CurrentGameTime != GameTime::None) ChangeBGMByGameTime();
  else ToNextGameTime(false);
  engine::Log::Info("Game Day: " + std::to_string(playerData.GameDay));
  Tell(hooks_.tutorial.StartTutorial);
  std::string language = Ask(hooks_.localization.CurrentLanguageName, std::string());
  if (language.empty()) language = EnumNameString(store_.LoadCurrentLanguage());
  engine::Log::Info("Language: " + language);
}

}  // namespace tumo
