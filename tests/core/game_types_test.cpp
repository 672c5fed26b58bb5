/*
 * Pins the names and numbers behind the game's enums and constants, which saves depend on. A
 * template helper walks the value table of an enum and converts each entry to its name and number
 * and back. The other tests compare chosen values with literals, so renumbering an enum fails
 * here, and check what happens to input that matches no value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_constant.h"
#include "core/game_types.h"

using namespace tumo;

namespace {

// Every value's name parses back to it, names are unique, and the numbers are
// the ones stored in saves.
template <NamedEnum T>
void ExpectNamesRoundTrip() {
  std::set<std::string_view> names;
  for (const auto& [value, name] : EnumTraits<T>::kValues) {
    EXPECT_FALSE(name.empty());
    // insert() reports false in second when the name is already in the set, which catches two
    // values sharing a name.
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    EXPECT_EQ(EnumName(value), name);
    // Stops before the dereference below. An ASSERT leaves only this helper, so the caller still
    // goes on to the next enum.
    ASSERT_TRUE(TryParseEnum<T>(name).has_value()) << name;
    EXPECT_EQ(*TryParseEnum<T>(name), value);
    EXPECT_EQ(EnumFromValue<T>(EnumValue(value)), value);
  }
}

// The list is kept by hand: an enum is covered only once it has a line here.
TEST(GameTypes, EveryEnumNameRoundTrips) {
  ExpectNamesRoundTrip<SceneId>();
  ExpectNamesRoundTrip<GameTime>();
  ExpectNamesRoundTrip<CharacterSkinId>();
  ExpectNamesRoundTrip<CharacterEmotionId>();
  ExpectNamesRoundTrip<Language>();
  ExpectNamesRoundTrip<AudioId>();
  ExpectNamesRoundTrip<RewardAdType>();
  ExpectNamesRoundTrip<CharacterHappinessIcon>();
  ExpectNamesRoundTrip<CharacterGradeIcon>();
  ExpectNamesRoundTrip<LoadingScreenType>();
  ExpectNamesRoundTrip<SplashType>();
  ExpectNamesRoundTrip<ObjectType>();
  ExpectNamesRoundTrip<VFXType>();
}

// The phases are bits, and the named ranges are sums of them: 21 is 1 + 4 + 16, 42 is 2 + 8 + 32,
// and morning is 1 + 2. A changed phase number would therefore shift the ranges too.
TEST(GameTypes, StoredNumbersStayPut) {
  struct Case {
    std::int32_t stored;
    std::int32_t expected;
  } cases[] = {
      {EnumValue(SceneId::AmusementPark), 9},
      {EnumValue(GameTime::Tutorial), 128},
      {EnumValue(GameTime::MiniGameEnd), 64},
      {EnumValue(CharacterSkinId::TumoNerd), 6},
      {EnumValue(CharacterSkinId::TumoChef), 7},
      {EnumValue(CharacterEmotionId::Crazy), 11},
      {EnumValue(Language::Vietnamese), 23},
      {EnumValue(AudioId::tumo_info), 15},
      {EnumValue(CharacterGradeIcon::GradeA), 5},
      {EnumValue(CharacterGradeIcon::GradeE), 1},
      {EnumValue(ObjectType::TutorialNamingUI), 24},
      {EnumValue(VFXType::SpeedUpVFX), 2},
      {EnumValue(GameTimeStart), 21},
      {EnumValue(GameTimeEnd), 42},
      {EnumValue(GameTimeMorning), 3},
      {EnumValue(GameTimeAfternoon), 12},
      {EnumValue(GameTimeEvening), 48},
  };
  for (const auto& c : cases) EXPECT_EQ(c.stored, c.expected);
}

TEST(GameTypes, ParsingIsExactAndUnknownsAreNothing) {
  EXPECT_FALSE(TryParseEnum<SceneId>("home").has_value());
  EXPECT_FALSE(TryParseEnum<SceneId>(" Home").has_value());
  EXPECT_FALSE(TryParseEnum<SceneId>("").has_value());
  EXPECT_FALSE(TryParseEnum<SceneId>("3").has_value());
  EXPECT_EQ(TryParseEnum<RewardAdType>("rewardedVideo"), RewardAdType::rewardedVideo);
  // Grades run from 1 (GradeE) to 5 (GradeA), so 0 is no grade; scene 10 is one past
  // AmusementPark.
  EXPECT_FALSE(EnumFromValue<CharacterGradeIcon>(0).has_value());
  EXPECT_FALSE(EnumFromValue<SceneId>(10).has_value());
  EXPECT_EQ(EnumName(static_cast<SceneId>(42)), "");
  // A set of phases has no single name.
  EXPECT_EQ(EnumName(GameTime::MorningStart | GameTime::AfternoonStart), "");
  // One shared bit is enough for a match.
  EXPECT_TRUE(HasAnyPhase(GameTimeStart, GameTime::EveningStart));
  EXPECT_FALSE(HasAnyPhase(GameTimeStart, GameTime::EveningEnd));
}

TEST(GameTypes, AudioKinds) {
  EXPECT_EQ(AudioKindOf(AudioId::bgm_morning), AudioKind::Music);
  // The prefix does not decide the kind: this mini_game id is music, the next one a sound effect.
  EXPECT_EQ(AudioKindOf(AudioId::mini_game_final_five_second_tick), AudioKind::Music);
  EXPECT_EQ(AudioKindOf(AudioId::mini_game_correct), AudioKind::SoundEffect);
  EXPECT_EQ(AudioKindOf(AudioId::tumo_info), AudioKind::SoundEffect);
  EXPECT_EQ(AudioKindOf(AudioId::None), AudioKind::None);
}

TEST(GameConstant, DayRangesAndIds) {
  // Times of day are seconds since midnight, so 6 * 3600 = 21600 is six in the morning.
  EXPECT_EQ(GameConstant::Time_Morning, 6 * 3600);
  EXPECT_EQ(GameConstant::Time_Afternoon, 13 * 3600);
  EXPECT_EQ(GameConstant::Time_Evening, 18 * 3600);
  EXPECT_EQ(GameConstant::Time_Day, 24 * 3600);
  EXPECT_EQ(GameConstant::RIdEnergy, "energy");
  EXPECT_EQ(GameConstant::IAP_Boyfriend, "kq_friend_boy");
}

}  // namespace
