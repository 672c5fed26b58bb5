/*
 * Pins the tuning values that EquationManager returns: the numbers of the fishing and copy games,
 * the icon for a level, and the easing curve between two values. Constants are compared exactly
 * and for several play histories, so a changed number, or one that starts to depend on the
 * history, fails here. Curve values are computed separately in float arithmetic, so they are
 * compared within 1e-6.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "content/equation_manager.h"

using namespace tumo;
using engine::Ease;
using EM = EquationManager;

namespace {

// Histories a later tuning may look at: none, ordinary, extreme.
const std::int32_t kInputs[][2] = {{0, 0}, {3, 1500}, {-1, -7}, {INT32_MAX, INT32_MIN}};

TEST(EquationManager, FishGameValuesDoNotDependOnTheHistory) {
  for (const auto& [played, average] : kInputs) {
    EXPECT_EQ(EM::MiniGameFishingTimeCount(played, average), 60.0f);
    EXPECT_EQ(EM::MiniGameFishingStartingObjectCount(played, average), 5.0f);
    EXPECT_EQ(EM::MiniGameFishingEndingObjectCount(played, average), 10.0f);
    EXPECT_EQ(EM::MiniGameFishingObjectCountEasingType(played, average), Ease::OutSine);
    EXPECT_EQ(EM::MiniGameFishingStartingFishObjectPercentage(played, average), 0.35f);
    EXPECT_EQ(EM::MiniGameFishingEndingFishObjectPercentage(played, average), 0.1f);
    EXPECT_EQ(EM::MiniGameFishingFishObjectPercentageEasingType(played, average), Ease::OutSine);
    EXPECT_EQ(EM::MiniGameFishingHitObjectScore(played), 100);
    EXPECT_EQ(EM::MiniGameFishingStartingShowTime(played, average), 2.0f);
    EXPECT_EQ(EM::MiniGameFishingEndingShowTime(played, average), 0.8f);
    EXPECT_EQ(EM::MiniGameFishingShowTimeEasingType(played, average), Ease::Linear);
    EXPECT_EQ(EM::MiniGameFishingStartingWaitTime(played, average), 2.0f);
    EXPECT_EQ(EM::MiniGameFishingEndingWaitTime(played, average), 0.8f);
    EXPECT_EQ(EM::MiniGameFishingWaitTimeEasingType(played, average), Ease::Linear);
    EXPECT_EQ(EM::MiniGameCopyTimeCount(played, average), 60.0f);
    EXPECT_EQ(EM::ScoreToAddWhenCorrectCopy(played, average), 100);
    EXPECT_EQ(EM::ScoreToRemoveWhenWrongCopy(played, average), 100);
    EXPECT_TRUE(EM::ShowNewDialogue(played));
    // Both ids are value-initialised, and played goes in twice, as a count and again as the last
    // argument; the answer is Happy for each row of kInputs.
    EXPECT_EQ(EM::GetCharacterEmotion(CharacterSkinId{}, CharacterEmotionId{}, played, average, played),
              CharacterEmotionId::Happy);
  }
}

TEST(EquationManager, FractionsAreTheNearest32BitFloats) {
  // The nearest float to 0.8 is 0.800000011920928955078125; to 0.35 and 0.1 likewise.
  EXPECT_EQ(static_cast<double>(EM::MiniGameFishingEndingShowTime(0, 0)), 0.800000011920928955078125);
  EXPECT_EQ(EM::MiniGameFishingEndingWaitTime(0, 0), static_cast<float>(0.8));
  EXPECT_EQ(EM::MiniGameFishingStartingFishObjectPercentage(0, 0), static_cast<float>(0.35));
  EXPECT_EQ(EM::MiniGameFishingEndingFishObjectPercentage(0, 0), static_cast<float>(0.1));
  // Widening the float to double keeps its rounding error, so this would fail if the function
  // returned a double 0.8.
  EXPECT_NE(static_cast<double>(EM::MiniGameFishingEndingShowTime(0, 0)), 0.8);
}

TEST(EquationManager, IconsPassTheirLevelThrough) {
  // The arguments are level and 6 - level, which differ except at 3, so an icon taken from the
  // wrong argument is caught: at level 1 the first call gets (1, 5) and must give 1. The grade
  // call swaps them because its level is the second argument.
  for (std::int32_t level = 1; level <= 5; ++level) {
    EXPECT_EQ(static_cast<std::int32_t>(EM::GetCharacterHappinessIcon(level, 6 - level)), level);
    EXPECT_EQ(static_cast<std::int32_t>(EM::GetCharacterGradeIcon(6 - level, level)), level);
  }
  EXPECT_EQ(EM::GetCharacterHappinessIcon(5, 1), CharacterHappinessIcon::VeryHappy);
  EXPECT_EQ(EM::GetCharacterGradeIcon(1, 5), CharacterGradeIcon::GradeA);
}

TEST(EquationManager, EasingCurves) {
  struct Case {
    Ease ease;
    float p;
    float expected;  // from 2 to 0.8, as the fish game's show time
  };
  // Ease-out sine at progress p is sin(p * pi / 2). At 0.25 that is about 0.3827, so the expected
  // value is 2 - 1.2 * 0.3827, about 1.541.
  const float quarterSine = static_cast<float>(std::sin(0.25 * std::numbers::pi / 2));
  const Case cases[] = {
      {Ease::Linear, 0.f, 2.f},
      {Ease::Linear, 0.25f, 2.f - 1.2f * 0.25f},
      {Ease::Linear, 0.5f, 1.4f},
      {Ease::Linear, 1.f, 0.8f},
      {Ease::OutSine, 0.f, 2.f},
      {Ease::OutSine, 0.25f, 2.f - 1.2f * quarterSine},
      {Ease::OutSine, 0.5f, 2.f - 1.2f * static_cast<float>(std::numbers::sqrt2 / 2)},
      {Ease::OutSine, 1.f, 0.8f},
      // Progress outside the game holds the ends; a progress that is not a number holds the start.
      {Ease::Linear, -1.f, 2.f},
      {Ease::OutSine, 3.f, 0.8f},
      {Ease::OutSine, std::numeric_limits<float>::quiet_NaN(), 2.f},
  };
  for (const Case& c : cases) {
    // The start 2 lies above the end 0.8, so this also covers a falling curve.
    EXPECT_NEAR(EM::Ease(c.ease, 2.f, 0.8f, c.p), c.expected, 1e-6f)
        << static_cast<int>(c.ease) << " at " << c.p;
  }
  // Ease-out sine runs ahead of linear everywhere inside the game.
  for (float p = 0.05f; p < 1.f; p += 0.05f) {
    // The range rises here, so running ahead means a greater value. The curves meet at 0 and at 1,
    // which is why the loop leaves out both ends.
    EXPECT_GT(EM::Ease(Ease::OutSine, 5.f, 10.f, p), EM::Ease(Ease::Linear, 5.f, 10.f, p)) << p;
  }
}

}  // namespace
