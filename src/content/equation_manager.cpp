/*
 * Supplies the tuning values of the mini games and the character display. Apart from Ease and the
 * two icon lookups, the functions ignore their arguments and return constants. The starting and
 * ending values form pairs which, with the matching easing type, fit the parameters of Ease.
 */
#include "content/equation_manager.h"

#include <cmath>

namespace tumo {

// NaN is replaced before the call because it fails every ordered comparison, so a range clamp need
// not catch it. With Linear, a show time going from 2.0 to 0.8 is 1.4 at p = 0.5.
float EquationManager::Ease(engine::Ease type, float start, float end, float p) {
  // A progress that is not a number holds the quantity at its start.
  return engine::easing::Interpolate(type, start, end, std::isnan(p) ? 0.f : p);
}

bool EquationManager::ShowNewDialogue(std::int32_t) { return true; }

CharacterEmotionId EquationManager::GetCharacterEmotion(CharacterSkinId, CharacterEmotionId, std::int32_t,
                                                        std::int32_t, std::int32_t) {
  return CharacterEmotionId::Happy;
}

// The level is cast directly, so level 3 gives the icon whose value is 3. Nothing limits the range
// here: the caller keeps it within the icon values.
CharacterHappinessIcon EquationManager::GetCharacterHappinessIcon(std::int32_t characterCurrentHappiness,
                                                                  std::int32_t) {
  return static_cast<CharacterHappinessIcon>(characterCurrentHappiness);
}

// Uses the second argument, whereas the happiness lookup above uses its first; both take happiness
// before grade.
CharacterGradeIcon EquationManager::GetCharacterGradeIcon(std::int32_t, std::int32_t characterCurrentGrade) {
  return static_cast<CharacterGradeIcon>(characterCurrentGrade);
}

float EquationManager::MiniGameFishingTimeCount(std::int32_t, std::int32_t) { return 60.0f; }
float EquationManager::MiniGameFishingStartingObjectCount(std::int32_t, std::int32_t) { return 5.0f; }
float EquationManager::MiniGameFishingEndingObjectCount(std::int32_t, std::int32_t) { return 10.0f; }
engine::Ease EquationManager::MiniGameFishingObjectCountEasingType(std::int32_t, std::int32_t) { return engine::Ease::OutSine; }
float EquationManager::MiniGameFishingStartingFishObjectPercentage(std::int32_t, std::int32_t) { return 0.35f; }
float EquationManager::MiniGameFishingEndingFishObjectPercentage(std::int32_t, std::int32_t) { return 0.1f; }
engine::Ease EquationManager::MiniGameFishingFishObjectPercentageEasingType(std::int32_t, std::int32_t) {
  return engine::Ease::OutSine;
}
// The combo does not raise the score: each hit is worth the same.
std::int32_t EquationManager::MiniGameFishingHitObjectScore(std::int32_t) { return 100; }
float EquationManager::MiniGameFishingStartingShowTime(std::int32_t, std::int32_t) { return 2.0f; }
float EquationManager::MiniGameFishingEndingShowTime(std::int32_t, std::int32_t) { return 0.8f; }
engine::Ease EquationManager::MiniGameFishingShowTimeEasingType(std::int32_t, std::int32_t) { return engine::Ease::Linear; }
float EquationManager::MiniGameFishingStartingWaitTime(std::int32_t, std::int32_t) { return 2.0f; }
float EquationManager::MiniGameFishingEndingWaitTime(std::int32_t, std::int32_t) { return 0.8f; }
engine::Ease EquationManager::MiniGameFishingWaitTimeEasingType(std::int32_t, std::int32_t) { return engine::Ease::Linear; }

float EquationManager::MiniGameCopyTimeCount(std::int32_t, std::int32_t) { return 60.0f; }
std::int32_t EquationManager::ScoreToAddWhenCorrectCopy(std::int32_t, std::int32_t) { return 100; }
// A positive amount, so a caller applying it as a penalty has to subtract it.
std::int32_t EquationManager::ScoreToRemoveWhenWrongCopy(std::int32_t, std::int32_t) { return 100; }

}  // namespace tumo
