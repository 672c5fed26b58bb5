#include "content/equation_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tumo {

float EquationManager::Ease(EaseType type, float start, float end, float p) {
  const float t = std::isnan(p) ? 0.f : std::clamp(p, 0.f, 1.f);
  switch (type) {
    case EaseType::OutSine: return start + (end - start) * std::sin(t * std::numbers::pi_v<float> / 2);
    case EaseType::Linear: break;
  }
  return start + (end - start) * t;
}

bool EquationManager::ShowNewDialogue(std::int32_t) { return true; }

CharacterEmotionId EquationManager::GetCharacterEmotion(CharacterSkinId, CharacterEmotionId, std::int32_t,
                                                        std::int32_t, std::int32_t) {
  return CharacterEmotionId::Happy;
}

CharacterHappinessIcon EquationManager::GetCharacterHappinessIcon(std::int32_t characterCurrentHappiness,
                                                                  std::int32_t) {
  return static_cast<CharacterHappinessIcon>(characterCurrentHappiness);
}

CharacterGradeIcon EquationManager::GetCharacterGradeIcon(std::int32_t, std::int32_t characterCurrentGrade) {
  return static_cast<CharacterGradeIcon>(characterCurrentGrade);
}

float EquationManager::MiniGameFishingTimeCount(std::int32_t, std::int32_t) { return 60.0f; }
float EquationManager::MiniGameFishingStartingObjectCount(std::int32_t, std::int32_t) { return 5.0f; }
float EquationManager::MiniGameFishingEndingObjectCount(std::int32_t, std::int32_t) { return 10.0f; }
EaseType EquationManager::MiniGameFishingObjectCountEasingType(std::int32_t, std::int32_t) { return EaseType::OutSine; }
float EquationManager::MiniGameFishingStartingFishObjectPercentage(std::int32_t, std::int32_t) { return 0.35f; }
float EquationManager::MiniGameFishingEndingFishObjectPercentage(std::int32_t, std::int32_t) { return 0.1f; }
EaseType EquationManager::MiniGameFishingFishObjectPercentageEasingType(std::int32_t, std::int32_t) {
  return EaseType::OutSine;
}
std::int32_t EquationManager::MiniGameFishingHitObjectScore(std::int32_t) { return 100; }
float EquationManager::MiniGameFishingStartingShowTime(std::int32_t, std::int32_t) { return 2.0f; }
float EquationManager::MiniGameFishingEndingShowTime(std::int32_t, std::int32_t) { return 0.8f; }
EaseType EquationManager::MiniGameFishingShowTimeEasingType(std::int32_t, std::int32_t) { return EaseType::Linear; }
float EquationManager::MiniGameFishingStartingWaitTime(std::int32_t, std::int32_t) { return 2.0f; }
float EquationManager::MiniGameFishingEndingWaitTime(std::int32_t, std::int32_t) { return 0.8f; }
EaseType EquationManager::MiniGameFishingWaitTimeEasingType(std::int32_t, std::int32_t) { return EaseType::Linear; }

float EquationManager::MiniGameCopyTimeCount(std::int32_t, std::int32_t) { return 60.0f; }
std::int32_t EquationManager::ScoreToAddWhenCorrectCopy(std::int32_t, std::int32_t) { return 100; }
std::int32_t EquationManager::ScoreToRemoveWhenWrongCopy(std::int32_t, std::int32_t) { return 100; }

}  // namespace tumo
