/*
 * Plays the fish game on a headless board, with pointer input and stepped frames in place of the
 * manager. A wave goes from WaveStart to WaveAppear, where its objects swim in and can then be
 * grabbed, and on to WaveEnd by a grab or by running out of time. A grab is fixed at the release
 * of the pointer, but score, combo and pass or fail follow only when the paw closes. Many tests
 * therefore depend on how many seconds they step.
 */
#include "minigames/mini_game_fish.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "minigames/combo_layout.h"
#include "minigames/game_board_fixture.h"
#include "widgets/pool_object.h"

namespace {

using tumo::FishObject;
using tumo::MiniGameFish;
using State = MiniGameFish::State;

class FishGame : public GameBoard<MiniGameFish> {
 protected:
  FishGame() : GameBoard("fish") {}

  // Plays until the first wave has swum in.
  void FirstWave() {
    Start();
    // Long enough for the objects to become touchable and well short of the show time of about 2
    // seconds. A failed ASSERT here leaves only this helper, not the calling test.
    Step(0.7f);
    ASSERT_EQ(game->state, State::WaveAppear);
  }
  FishObject* First(bool isFish) const {
    for (FishObject* fo : game->fishInsts)
      if (fo->isFish == isFish) return fo;
    return nullptr;
  }
  engine::Vec2 Centre(const FishObject* fo) const { return fo->ScreenRect().Center(); }
  int FishIn(const std::vector<FishObject*>& wave) const {
    return static_cast<int>(std::count_if(wave.begin(), wave.end(), [](FishObject* f) { return f->isFish; }));
  }
  // A point of the pond that no object covers.
  engine::Vec2 EmptyWater() const {
    // Tries points 40 apart, row by row, and takes the first that lies in the play area and hits
    // nothing. The answer holds only for the present positions, so ask right before tapping. If no
    // point fits, the test fails and the origin is returned.
    for (float y = 300; y < 1900; y += 40)
      for (float x = 40; x < 1080; x += 40)
        if (game->PlayAreaHas({x, y}) && !game->Raycast({x, y})) return {x, y};
    ADD_FAILURE() << "no empty water";
    return {};
  }
};

TEST_F(FishGame, WavesHoldTheirShareOfFish) {
  struct Case { int n; float s; int fish; };
  // The expected number is the next whole one above n times s: 5 * 0.35 = 1.75 gives 2 and 10 *
  // 0.25 = 2.5 gives 3. A product of 10, from 100 * 0.1, gives 11.
  for (Case c : {Case{5, 0.35f, 2}, Case{10, 0.25f, 3}, Case{8, 0.2f, 2}, Case{9, 0.1f, 1}, Case{100, 0.1f, 11}}) {
    // Emptied by hand so that the size and the fish counted below belong to this wave alone.
    game->fishInsts.clear();
    game->NewWaveOf(c.n, c.s);
    EXPECT_EQ(static_cast<int>(game->fishInsts.size()), c.n);
    EXPECT_EQ(FishIn(game->fishInsts), c.fish) << c.n << " " << c.s;
    // Every object has a slot of its own on the ring.
    std::vector<float> angles;
    for (FishObject* fo : game->fishInsts) angles.push_back(fo->LocalRotation());
    // Sorting puts equal angles side by side, so adjacent_find reaching the end means no two
    // objects share one.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(std::adjacent_find(angles.begin(), angles.end()), angles.end());
  }
}

// Each new object logs where it swims to: "X: x; Y: y; Angle: a", numbers
// in general format that read back as the object's own place.
TEST_F(FishGame, EachNewObjectLogsItsPlaceAndAngle) {
  struct Case {
    float angle, distance;
    const char* exact;  // the whole line where the place is exact, else null
  };
  // At angle 0 the place lies on the x axis, so x is the distance itself and the text is known
  // exactly. The other angles are checked by reading the numbers back.
  for (const Case& c : {Case{0, 100, "X: 100; Y: 0; Angle: 0"}, Case{0, 12.5f, "X: 12.5; Y: 0; Angle: 0"},
                        Case{18, 250, nullptr}, Case{342, 77.7f, nullptr}, Case{180, 300, nullptr}}) {
    SCOPED_TRACE(c.angle);
    logs.Clear();
    const FishObject* fo = game->NewFish(MiniGameFish::FishType::Fish1, true, c.angle, c.distance);
    std::vector<std::string> places;
    for (const engine::LogLine& line : logs.Lines())
      if (line.text.starts_with("X: ")) places.push_back(line.text);
    ASSERT_EQ(places.size(), 1u);
    if (c.exact) {
      EXPECT_EQ(places[0], c.exact);
    }
    static const std::regex kForm(R"(X: (\S+); Y: (\S+); Angle: (\S+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(places[0], m, kForm)) << places[0];
    // Compared for equality, not nearness, so the log has to print enough digits to restore the
    // same float.
    EXPECT_EQ(std::stof(m[1].str()), fo->AppearPos.x) << places[0];
    EXPECT_EQ(std::stof(m[2].str()), fo->AppearPos.y) << places[0];
    EXPECT_EQ(std::stof(m[3].str()), c.angle) << places[0];
  }
}

TEST_F(FishGame, FishAreDrawnInFrontOfJunk) {
  game->NewWaveOf(10, 0.25f);
  // Start values outside the expected indexes, so the first object of a kind replaces them. A
  // share of 0.25 of 10 gives 3 fish and 7 junk, so both kinds are there to compare.
  int lastJunk = -1, firstFish = 1 << 20;
  for (FishObject* fo : game->fishInsts) {
    if (fo->isFish)
      firstFish = std::min(firstFish, fo->SiblingIndex());
    else
      lastJunk = std::max(lastJunk, fo->SiblingIndex());
  }
  EXPECT_LT(lastJunk, firstFish);
}

TEST_F(FishGame, TheReadyStageShowsTheTitleWithoutATargetLine) {
  game->initGame({});
  engine::Task ready = game->GameReady(0);
  Step(1);
  EXPECT_TRUE(game->GoalObj->ActiveSelf());
  EXPECT_FALSE(game->TargetObj->ActiveSelf());
  EXPECT_FALSE(game->GoalText->text.empty());
  EXPECT_TRUE(game->GameLayout->ActiveInHierarchy()) << "the banners stand over the pond";
  Step(5.1f);
  EXPECT_TRUE(ready.Done());
}

TEST_F(FishGame, CompletionIsTheShareOfWavesWithAFish) {
  game->Total_Caught = 12;
  game->Total_Wave = 20;
  EXPECT_FLOAT_EQ(game->GetMinigameCompletion(), 0.6f);
  // Before any wave the share would be 0 / 0; the result has to be 0 and not NaN.
  game->Total_Caught = 0;
  game->Total_Wave = 0;
  EXPECT_FLOAT_EQ(game->GetMinigameCompletion(), 0.f);
}

TEST_F(FishGame, TheFirstWaveFollowsTheCurves) {
  Start();
  // A single frame is enough to pass through WaveStart and deal the wave.
  Step();
  EXPECT_EQ(game->state, State::WaveAppear);
  EXPECT_EQ(game->Total_Wave, 1);
  EXPECT_EQ(game->fishInsts.size(), 5u);
  EXPECT_EQ(FishIn(game->fishInsts), 2);
  EXPECT_NEAR(game->WaveAppearTime, 2, 0.05);
}

TEST_F(FishGame, AReleaseOnEmptyWaterDoesNothing) {
  FirstWave();
  // The 0.7 seconds so far, two frames for the tap and the 1.3 seconds below add up to about 2.03,
  // just past the show time. A tap that ended the wave early would already fail the state check
  // that follows.
  Tap(EmptyWater());
  EXPECT_EQ(game->GotFish, nullptr);
  EXPECT_EQ(game->state, State::WaveAppear);
  EXPECT_EQ(passes + fails, 0);
  // The wave runs on to the end of its show time.
  Step(1.3f);
  EXPECT_EQ(game->state, State::WaveEnd);
}

TEST_F(FishGame, AnObjectStillSwimmingInIsNotGrabbed) {
  Start();
  // Still within the swim-in, which is over by the 0.7 seconds of FirstWave.
  Step(0.2f);
  FishObject* fish = First(true);
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(Report()["fish"]["objects"][0]["touchable"], false);
  Tap(Centre(fish));
  EXPECT_EQ(game->GotFish, nullptr);
  EXPECT_EQ(game->state, State::WaveAppear);
}

TEST_F(FishGame, JunkBreaksTheComboAndEndsTheWave) {
  FirstWave();
  FishObject* fish = First(true);
  Tap(Centre(fish));
  EXPECT_EQ(game->GotFish, fish);
  EXPECT_EQ(game->state, State::WaveEnd);  // the wave ends in the frame of the grab
  // The score comes when the paw closes, not at the tap.
  EXPECT_EQ(score, 0);
  // The paw needs time to close before the catch counts.
  Step(0.4f);
  EXPECT_EQ(game->Combo, 1);
  EXPECT_EQ(score, 100);

  // Next wave: junk.
  while (game->state != State::WaveAppear || game->fishInsts.empty() || !game->fishInsts[0]->raycastTarget) Step();
  FishObject* junk = First(false);
  ASSERT_NE(junk, nullptr);
  Tap(Centre(junk));
  EXPECT_EQ(game->state, State::WaveEnd);
  Step(0.4f);
  EXPECT_EQ(game->Combo, 0);
  EXPECT_EQ(game->comboLayout->Shown(), 0);
  // Junk costs no points: the 100 from the fish stay, while the combo falls to 0 and a fail is
  // counted.
  EXPECT_EQ(score, 100);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(game->Total_Caught, 1);
  // Everything else swam away.
  Step(0.6f);
  EXPECT_TRUE(game->fishInsts.empty());
}

TEST_F(FishGame, ThePawClosesThroughItsCatchClip) {
  FirstWave();
  FishObject* fish = First(true);
  Tap(Centre(fish));
  EXPECT_EQ(game->CatHand->CatHandAnimation->CurrentState(), "Catch");
  EXPECT_TRUE(game->CatHand->CatHandRect->ActiveSelf());
  // The tap only starts the clip. The pass comes within the next 0.3 seconds, and after 0.7 in all
  // the paw is idle and hidden again.
  EXPECT_EQ(passes, 0);
  Step(0.3f);
  EXPECT_EQ(passes, 1);
  Step(0.4f);
  EXPECT_EQ(game->CatHand->CatHandAnimation->CurrentState(), "Idle");
  EXPECT_FALSE(game->CatHand->CatHandRect->ActiveSelf());
}

TEST_F(FishGame, ReleasesOutsideThePlayAreaChangeNothing) {
  FirstWave();
  // A fish that swam up above the play area cannot be grabbed there.
  FishObject* fish = First(true);
  fish->SetLocalPosition({0, -900});
  const engine::Vec2 c = Centre(fish);
  // Both conditions are needed: the pointer does hit the fish, so the refusal below can come only
  // from the play area and not from a miss.
  ASSERT_FALSE(game->PlayAreaHas(c));
  ASSERT_EQ(game->Raycast(c), fish);
  Tap(c);
  Drag(c, {c.x + 40, c.y});
  EXPECT_EQ(game->GotFish, nullptr);
  EXPECT_EQ(game->state, State::WaveAppear);
}

TEST_F(FishGame, ReportsTheWaveAndItsObjects) {
  FirstWave();
  const nlohmann::json fish = Report()["fish"];
  EXPECT_EQ(fish["state"], "WaveAppear");
  ASSERT_EQ(fish["objects"].size(), 5u);
  int fishes = 0;
  for (const nlohmann::json& o : fish["objects"]) {
    fishes += o["isFish"].get<bool>();
    EXPECT_EQ(o["touchable"], true);
    const std::string type = o["type"];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. "Nonfish" does not pass as "Fish".
    EXPECT_EQ(type.rfind(o["isFish"].get<bool>() ? "Fish" : "Nonfish", 0), 0u) << type;
    // Each object is found where it is reported.
    auto* hit = game->Raycast({o["x"].get<float>(), o["y"].get<float>()});
    EXPECT_NE(dynamic_cast<FishObject*>(hit), nullptr);
  }
  EXPECT_EQ(fishes, 2);
}

}  // namespace

namespace {

TEST_F(FishGame, ObjectsComeFromTheObjectPoolAndGoBackToIt) {
  FirstWave();
  // A copy, because the game empties its own list when the wave leaves. The pointers stay usable
  // since pooled objects are switched off, not destroyed.
  const std::vector<FishObject*> first = game->fishInsts;
  for (FishObject* fo : first) EXPECT_NE(tumo::PoolObject::Of(fo), nullptr);
  // The first wave times out and swims away; the next one reuses its objects.
  while (game->state != State::WaveStart) Step();
  EXPECT_TRUE(game->fishInsts.empty());
  for (FishObject* fo : first) EXPECT_FALSE(fo->ActiveSelf());
  Step();
  ASSERT_FALSE(game->fishInsts.empty());
  // Holds only if the second wave needs no more objects than the first left in the pool.
  for (FishObject* fo : game->fishInsts) EXPECT_NE(std::find(first.begin(), first.end(), fo), first.end());
}

}  // namespace
