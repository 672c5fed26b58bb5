/*
 * Builds a Home layout with a wall clock from JSON in memory and checks the clock's place, the
 * fields it accepts, the angles of its hands and their pictures. The layout goes through
 * BuildSceneLayout where a live clock is needed and through SceneLayoutFile::Read where the
 * reported faults matter. Time and pictures are separate calls: ShowTime turns the hands, while
 * ShowPicturesOfPhase follows the phase in the player's data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_fixture.h"
#include "engine/scene/sprite_renderer.h"
#include "world/scene_layout_file.h"
#include "world/scene_object.h"
#include "world/scene_static_data.h"
#include "world/wall_clock.h"

namespace {

using nlohmann::json;
using tumo::GameTime;
using tumo::WallClock;

class WallClockTest : public GameFixture {};

// The order of the objects counts: the test of refused fields changes the entry at index 1, the
// clock.
const json kHomeWithClock = {
    {"Id", "Home"},
    {"objects",
     {{{"Id", "background"}, {"kind", "StaticSceneObject"}, {"sceneMorningImageName", "BackgroundMorning"},
       {"sortingLayer", "Background"}},
      {{"Id", "homeClock"}, {"kind", "WallClock"}, {"x", 190}, {"y", 260}}}}};

// Two hands over the background's face at the clock's place, nothing to tap
// and no scene object that events could take.
TEST_F(WallClockTest, ALayoutsClockIsTwoHandsDrawnOverTheBackground) {
  auto root = tumo::BuildSceneLayout(kHomeWithClock, "Scene/Home");
  ASSERT_TRUE(root);
  auto* clock = dynamic_cast<WallClock*>(root->Find("homeClock"));
  ASSERT_TRUE(clock);
  ASSERT_EQ(root->staticSceneObjects.size(), 1u);
  EXPECT_EQ(root->staticSceneObjects[0]->Id, "background");
  // Pixels become units at 100 to one, measured from (540, 960): (190 - 540) / 100 = -3.5, and
  // since y points up, (960 - 260) / 100 = 7.
  EXPECT_FLOAT_EQ(clock->LocalPosition().x, -3.5f);
  EXPECT_FLOAT_EQ(clock->LocalPosition().y, 7.f);
  // Raised after each hand, so the hour hand must lie above order 0 and the minute hand above the
  // hour hand.
  int order = 0;
  for (engine::SpriteRenderer* hand : {clock->hourHand, clock->minuteHand}) {
    ASSERT_TRUE(hand);
    ASSERT_TRUE(hand->sprite);
    EXPECT_EQ(hand->SortingLayer(), "Background");
    EXPECT_GT(hand->orderInLayer, order) << hand->Name() << " lies over what is drawn before it";
    order = hand->orderInLayer;
  }
  EXPECT_EQ(clock->hourHand->sprite->name, "HourHandMorning");
  EXPECT_EQ(clock->minuteHand->sprite->name, "MinuteHandMorning");
  // The pivot is the face's centre, low in the picture, so the hand turns about its foot.
  EXPECT_LT(clock->minuteHand->sprite->pivot.y, 0.5f);
}

// What only a touched object has is a fault of a clock, kept out.
TEST_F(WallClockTest, FieldsOfTouchedObjectsAreNotReadForAClock) {
  const std::vector<std::pair<std::string, json>> fields{
      {"touchable", true}, {"activeByDefault", true}, {"outLineWidthA", 3},         {"sprite", "HomeClock"},
      {"overlapMeant", "tv"}, {"sceneId", "Home"},    {"sortingLayer", "Default"}};
  for (const auto& [field, value] : fields) {
    SCOPED_TRACE(field);
    // A fresh copy for each field, so that exactly one fault is expected and it can be matched by
    // name.
    json layout = kHomeWithClock;
    layout["objects"][1][field] = value;
    std::vector<tumo::FieldFault> faults;
    const auto read = tumo::SceneLayoutFile::Read(layout, faults);
    ASSERT_TRUE(read);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].id, "homeClock");
    EXPECT_EQ(faults[0].field, field);
    // A refused value is not kept either: "sprite" and "overlapMeant" stay unset even in the
    // rounds that give them.
    EXPECT_FALSE(read->objects[1].sprite);
    EXPECT_TRUE(read->objects[1].overlapMeant.empty());
  }
}

// Angles are degrees from twelve o'clock. The hour hand moves half a degree a minute and starts
// again at noon, the minute hand six degrees: 14:45 gives 2 * 30 + 45 * 0.5 = 82.5 and 45 * 6 =
// 270.
struct AngleCase {
  int daySecond;
  float hour, minute;
};

TEST_F(WallClockTest, HandsPointAtTheTimeByWholeMinutes) {
  const std::vector<AngleCase> cases{
      {0, 0, 0},
      {7 * 3600, 210, 0},
      {11 * 3600 + 31 * 60 + 59, 345.5f, 186},  // the seconds do not move the hands
      {12 * 3600, 0, 0},
      {14 * 3600 + 45 * 60, 82.5f, 270},
      {23 * 3600 + 59 * 60 + 59, 359.5f, 354},
  };
  auto root = tumo::BuildSceneLayout(kHomeWithClock, "Scene/Home");
  auto* clock = dynamic_cast<WallClock*>(root->Find("homeClock"));
  ASSERT_TRUE(clock);
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.daySecond);
    EXPECT_FLOAT_EQ(WallClock::HourAngle(c.daySecond), c.hour);
    EXPECT_FLOAT_EQ(WallClock::MinuteAngle(c.daySecond), c.minute);
    clock->ShowTime(c.daySecond);
    EXPECT_NEAR(WallClock::AngleShown(*clock->hourHand), c.hour, 1e-3f);
    EXPECT_NEAR(WallClock::AngleShown(*clock->minuteHand), c.minute, 1e-3f);
  }
}

struct PhaseCase {
  GameTime phase;
  const char* hour;
  const char* minute;
};

// The hands are coloured like the background of the phase; the tutorial's keeps the morning's.
TEST_F(WallClockTest, TheHandsTakeThePicturesOfThePhase) {
  const std::vector<PhaseCase> cases{
      {GameTime::MorningEnd, "HourHandMorning", "MinuteHandMorning"},
      {GameTime::AfternoonStart, "HourHandAfternoon", "MinuteHandAfternoon"},
      {GameTime::EveningEnd, "HourHandEvening", "MinuteHandEvening"},
      {GameTime::Tutorial, "HourHandMorning", "MinuteHandMorning"},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    auto root = tumo::BuildSceneLayout(kHomeWithClock, "Scene/Home");
    auto* clock = dynamic_cast<WallClock*>(root->Find("homeClock"));
    ASSERT_TRUE(clock);
    // The phase is set after the clock is built, so the right pictures have to come from the call
    // below and not from the building.
    system->playerData.CurrentGameTime = c.phase;
    clock->ShowPicturesOfPhase();
    ASSERT_TRUE(clock->hourHand->sprite && clock->minuteHand->sprite);
    EXPECT_EQ(clock->hourHand->sprite->name, c.hour);
    EXPECT_EQ(clock->minuteHand->sprite->name, c.minute);
  }
}

}  // namespace
