#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/tween/easing.h"

namespace tumo {

// Every number that tunes difficulty and scoring, as functions of the
// player's history, so a later tuning changes only this class. Today each
// returns a fixed value or passes an input through.
class EquationManager {
 public:
  // The quantity at progress p (0 at the start of a game, 1 at its end) on the
  // curve from start to end; p outside 0..1 is held at the nearest end.
  static float Ease(engine::Ease type, float start, float end, float p);

  static bool ShowNewDialogue(std::int32_t triggeredCount);
  static CharacterEmotionId GetCharacterEmotion(CharacterSkinId skinId, CharacterEmotionId currentEmotion,
                                                std::int32_t happiness, std::int32_t score, std::int32_t age);
  // The icon whose value is the happiness level (1 to 5).
  static CharacterHappinessIcon GetCharacterHappinessIcon(std::int32_t characterCurrentHappiness,
                                                          std::int32_t characterCurrentGrade);
  // The icon whose value is the school score level (1 to 5).
  static CharacterGradeIcon GetCharacterGradeIcon(std::int32_t characterCurrentHappiness,
                                                  std::int32_t characterCurrentGrade);

  // Fish game: play seconds, objects on screen, share of fish, show and wait times.
  static float MiniGameFishingTimeCount(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static float MiniGameFishingStartingObjectCount(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static float MiniGameFishingEndingObjectCount(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static engine::Ease MiniGameFishingObjectCountEasingType(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static float MiniGameFishingStartingFishObjectPercentage(std::int32_t totalPlayerPlayedCount,
                                                           std::int32_t averageScore);
  static float MiniGameFishingEndingFishObjectPercentage(std::int32_t totalPlayerPlayedCount,
                                                         std::int32_t averageScore);
  static engine::Ease MiniGameFishingFishObjectPercentageEasingType(std::int32_t totalPlayerPlayedCount,
                                                                std::int32_t averageScore);
  static std::int32_t MiniGameFishingHitObjectScore(std::int32_t currentComboCount);
  static float MiniGameFishingStartingShowTime(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static float MiniGameFishingEndingShowTime(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static engine::Ease MiniGameFishingShowTimeEasingType(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static float MiniGameFishingStartingWaitTime(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static float MiniGameFishingEndingWaitTime(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static engine::Ease MiniGameFishingWaitTimeEasingType(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);

  // Copy game. The two score functions are a sample page copied and an odd
  // page copied by mistake; the game passes its combo (the score is the manager's).
  static float MiniGameCopyTimeCount(std::int32_t totalPlayerPlayedCount, std::int32_t averageScore);
  static std::int32_t ScoreToAddWhenCorrectCopy(std::int32_t currentCombo, std::int32_t currentScore);
  static std::int32_t ScoreToRemoveWhenWrongCopy(std::int32_t currentCombo, std::int32_t currentScore);
};

}  // namespace tumo
