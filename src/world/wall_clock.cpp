/*
 * Turns a clock's two hands to the current time. Start picks the pictures once and sets the hands;
 * Update then turns them only when the minute of the day differs from shownMinute_. Angles are
 * worked out clockwise and negated when given to a node, which AngleShown undoes.
 */
#include "world/wall_clock.h"

#include <cmath>

#include "core/game_clock.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/scene/sprite_renderer.h"

namespace tumo {

namespace {

constexpr int kMinutesOnFace = 12 * 60;

// The time of day whose pictures a phase shows, or null for the tutorial's and the others.
const char* TimeOfDay(GameTime time) {
  switch (time) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: return "Morning";
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: return "Afternoon";
    case GameTime::EveningStart:
    case GameTime::EveningEnd: return "Evening";
    default: return nullptr;
  }
}

int MinuteOfDay(int daySecond) {
  const int minute = daySecond / 60;
  // The remainder of a negative number is negative, hence the added day: minute -10 becomes 1430,
  // and 1500 becomes 60.
  return ((minute % (24 * 60)) + 24 * 60) % (24 * 60);
}

}  // namespace

float WallClock::HourAngle(int daySecond) {
  // Half past three in the afternoon is minute 930, 210 on the face, so 105 degrees.
  return static_cast<float>(MinuteOfDay(daySecond) % kMinutesOnFace) * 360.f / kMinutesOnFace;
}

float WallClock::MinuteAngle(int daySecond) { return static_cast<float>(MinuteOfDay(daySecond) % 60) * 6.f; }

// A rotation of -105 gives 465 and then 105; the outer fmod also turns 360 into 0.
float WallClock::AngleShown(const engine::SpriteRenderer& hand) {
  // A node turns counter-clockwise; a clock's hand is read clockwise.
  return std::fmod(360.f - std::fmod(hand.WorldRotation(), 360.f), 360.f);
}

void WallClock::ShowPicturesOfPhase() {
  GameSystem* system = GameSystem::ins();
  GameServices* game = GameServices::Current();
  const char* time = system ? TimeOfDay(system->GetCurrentGameTime()) : nullptr;
  if (!time || !game || !game->Hooks().sprites.GetSceneSprite) return;
  const auto& GetSceneSprite = game->Hooks().sprites.GetSceneSprite;
  if (hourHand) hourHand->sprite = GetSceneSprite(scene, std::string("HourHand") + time);
  if (minuteHand) minuteHand->sprite = GetSceneSprite(scene, std::string("MinuteHand") + time);
}

void WallClock::ShowTime(int daySecond) {
  shownMinute_ = MinuteOfDay(daySecond);
  if (hourHand) hourHand->SetLocalRotation(-HourAngle(daySecond));
  if (minuteHand) minuteHand->SetLocalRotation(-MinuteAngle(daySecond));
}

void WallClock::Start() {
  ShowPicturesOfPhase();
  ShowTime(GameClock::CurrentTimeSecond());
}

void WallClock::Update() {
  const int now = GameClock::CurrentTimeSecond();
  if (MinuteOfDay(now) != shownMinute_) ShowTime(now);
}

}  // namespace tumo
