/*
 * Checks when the phase's rewarded ad is used up, when it pays out and when it stays available.
 * The parameterised test plays a video to its end or taps the skip button, then moves the game on
 * until an ad is offered again. The other tests put in a service that fails its videos, restart
 * the game on the same save file, and run with ads offline. Where a test compares the scene lock
 * count with its earlier value, it makes sure that no ad leaves the scene blocked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/sprite_sets.h"
#include "engine/scene/sprite_renderer.h"
#include "persistence/save_game_manager.h"
#include "world/ad_button.h"
#include "store/ad_fixture.h"

namespace {

using tumo::AdManager;
using tumo::GameTime;
using tumo::RewardAdType;

// How a test ends the video, and what the player has then.
struct VideoEnd {
  const char* name;
  bool skip;
  // The fixture starts with 30 of 100 energy, so a reward of 50 ends at 80 and a skipped video
  // stays at 30.
  int energyAfter;
  const char* logLine;
  std::size_t messages;  // the reward's energy message
};

// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// the struct's raw bytes.
void PrintTo(const VideoEnd& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's own.
class AdVideoEndTest : public AdFixture, public ::testing::WithParamInterface<VideoEnd> {};

TEST_P(AdVideoEndTest, UsesThePhasesAdAndRewardsOnlyAVideoWatchedToTheEnd) {
  const VideoEnd& c = GetParam();
  engine::Engine& e = game->Engine();
  auto* button = e.World().Add<tumo::AdButton>();
  // Put together by hand, as no scene layout is built here. Picture and sprites are set before the
  // first frame runs, after which the button has to be active.
  button->picture = button->Add<engine::SpriteRenderer>();
  button->availableSprite = e.Sprites().Get("SceneObject", "AdButton");
  button->usedSprite = e.Sprites().Get("SceneObject", "AdButtonUsed");
  ASSERT_TRUE(button->availableSprite && button->usedSprite);
  Frames(1);
  ASSERT_TRUE(button->IsActive);
  // The lock is a counter shared through a static member, so the test measures from the value it
  // finds and does not assume zero.
  const int lockBefore = tumo::GameSystem::LockSceneControl;

  Ads().ShowAd(RewardAdType::rewardedVideo);
  ASSERT_TRUE(Layer().Showing());
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, lockBefore + 1) << "the scene is blocked while the video plays";
  // This runs 121 frames, one more than two seconds take at 60 per second, which is why the time
  // remaining is compared with a tolerance.
  PlaySeconds(2);
  EXPECT_TRUE(Layer().Showing());
  EXPECT_NEAR(Layer().Remaining(), tumo::AdVideoLayer::kVideoSeconds - 2, 0.1);
  // Two seconds have already passed, so playing the full length again is sure to run past the end.
  // The skip goes through the hit test, so the button must also be reachable by a tap.
  if (c.skip) Tap(*Layer().skipButton);
  else PlaySeconds(tumo::AdVideoLayer::kVideoSeconds);
  Frames(2);

  EXPECT_FALSE(Layer().Showing());
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, lockBefore);
  EXPECT_EQ(Energy(), c.energyAfter);
  EXPECT_EQ(messages.size(), c.messages);
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, c.logLine), 1);
  // Holds for both cases: skipping uses up the phase's ad too, although it grants nothing.
  EXPECT_FALSE(Ads().CanPlay());
  EXPECT_EQ(Ads().currentRewardAdType, RewardAdType::none);
  // Stored at once, not at the next save.
  EXPECT_EQ(Records().Load(std::string(tumo::SaveGameManager::KeyAdsPlayed), ""), "true");
  EXPECT_FALSE(button->IsActive);
  EXPECT_EQ(button->picture->sprite, button->usedSprite);

  // The phase's ad is used: a second tap plays nothing.
  Ads().ShowAd(RewardAdType::rewardedVideo);
  EXPECT_FALSE(Layer().Showing());
  // Its End phase offers none either; the next range's Start does.
  system->ForceNextGameTime();
  ASSERT_EQ(system->GetCurrentGameTime(), GameTime::MorningEnd);
  EXPECT_FALSE(Ads().CanPlay());
  system->ForceNextGameTime();
  ASSERT_EQ(system->GetCurrentGameTime(), GameTime::AfternoonStart);
  EXPECT_TRUE(Ads().CanPlay());
  EXPECT_TRUE(button->IsActive);
  EXPECT_EQ(button->picture->sprite, button->availableSprite);
}

// The last argument makes each case's name the end of its test name, so names must be unique and
// use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ends, AdVideoEndTest,
                         ::testing::Values(VideoEnd{"Finished", false, 80, "Ads Finished", 1},
                                           VideoEnd{"Skipped", true, 30, "Ads Skipped", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A service with a video ready that always fails to play it.
class FailingAdService : public tumo::AdService {
 public:
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string&) const override { return true; }
  bool IsShowing() const override { return false; }
  // The result arrives before Show returns, so the manager must cope with an answer in the middle
  // of its own call.
  void Show(const std::string& placementId, std::function<void(tumo::ShowResult)> onResult) override {
    shown.push_back(placementId);
    onResult(tumo::ShowResult::Failed);
  }
  std::vector<std::string> shown;
};

class AdFailureTest : public AdFixture {};

TEST_F(AdFailureTest, AFailedVideoGrantsNothingAndLeavesThePhasesAdAvailable) {
  FailingAdService service;
  // The test calls this manager directly, since Ads() would give whatever ins() returns. The
  // service is declared first so that it outlives the manager holding on to it.
  AdManager manager(*game, service);
  const int lockBefore = tumo::GameSystem::LockSceneControl;
  manager.ShowAd(RewardAdType::rewardedVideo);
  Frames(2);
  // One entry proves that the video was really asked for, so the missing reward comes from the
  // failure and not from a refused start.
  EXPECT_EQ(service.shown, std::vector<std::string>{"rewardedVideo"});
  EXPECT_TRUE(manager.CanPlay());
  EXPECT_EQ(Energy(), 30);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, lockBefore) << "the mask is lifted";
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Ads Failed"), 1);
  EXPECT_EQ(Records().Load(std::string(tumo::SaveGameManager::KeyAdsPlayed), ""), "false");
  EXPECT_EQ(manager.currentRewardAdType, RewardAdType::none);
}

TEST(AdManagerRestart, ClosingAndReopeningInTheSamePhaseKeepsTheAdUsed) {
  engine::LogCapture logs;
  engine::Log::SetEcho(false);
  const std::string path = (std::filesystem::temp_directory_path() / "tumo-ads-restart.db").string();
  // SQLite can leave -wal and -shm files beside the database, and leftovers of an earlier run
  // would spoil the start. Removing a file that does not exist is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  engine::EngineOptions options = tumo::Game::TestOptions();
  options.savePath = path;
  {
    // Lives only inside this block, so it is destroyed before the second game opens the same path;
    // ads and layer are not to be used after it.
    tumo::Game first(options);
    first.Engine().Step(1.f / 60);
    AdManager* ads = AdManager::ins();
    ads->ShowAd(RewardAdType::rewardedVideo);
    auto* layer = dynamic_cast<tumo::LocalAdService&>(ads->Service()).Layer();
    ASSERT_TRUE(layer->Showing());
    // The game dies before any whole-game save: no quit, no pause.
    layer->skipButton->onClick();
    ASSERT_FALSE(ads->CanPlay());
  }
  tumo::Game second(options);
  EXPECT_FALSE(AdManager::ins()->CanPlay());
  AdManager::ins()->ShowAd(RewardAdType::rewardedVideo);
  EXPECT_FALSE(AdManager::ins()->Service().IsShowing());
  engine::Log::SetEcho(true);
}

TEST(AdManagerOffline, AnOfflineServiceNeverPlaysAndLeavesTheAdAvailable) {
  engine::LogCapture logs;
  engine::Log::SetEcho(false);
  tumo::ServiceOptions services;
  services.adsOffline = true;
  tumo::Game game(tumo::Game::TestOptions(), services);
  game.Engine().Step(1.f / 60);
  const int lockBefore = tumo::GameSystem::LockSceneControl;
  AdManager::ins()->ShowAd(RewardAdType::rewardedVideo);
  EXPECT_FALSE(AdManager::ins()->Service().IsShowing());
  EXPECT_TRUE(AdManager::ins()->CanPlay());
  EXPECT_EQ(tumo::GameSystem::LockSceneControl, lockBefore);
  for (const char* result : {"Ads Finished", "Ads Skipped", "Ads Failed"})
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, result), 0) << "no video, no result: " << result;
  auto& analytics = dynamic_cast<tumo::LocalAnalyticsService&>(tumo::AnalyticsManager::ins()->Service());
  // A video that never started must not be reported as watched either.
  for (const tumo::AnalyticsRow& row : analytics.RecordedThisRun()) EXPECT_NE(row.name, "watch_ad");
  engine::Log::SetEcho(true);
}

}  // namespace
