#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/run_tumo.h"
#include "e2e/town_bot.h"

// A patient player plays the shipped content (assets/) for two weeks of game
// days on a fresh save, past its tutorial, going between scenes by the
// Driver's `load` (the bot itself is in town_bot.h). Content that leaves a
// phase stuck, logs an error or lets a resource leave its bounds fails the run.

namespace {

using nlohmann::json;
using namespace town_bot;

constexpr int kDaysToPlay = 14;
constexpr int kDistinctEventFloor = 40;

std::string Joined(const std::set<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + " ";
  return text;
}

// Each seed is another player: other draws of the game and other choices of the bot.
class DaysE2E : public ::testing::TestWithParam<int> {};

TEST_P(DaysE2E, TwoWeeksOfShippedContentNeverStallTheDay) {
  const std::string seed = std::to_string(GetParam());
  TumoSession game("--clock " + LocalText(kStartLocal) + " --seed " + seed + " --save " + FreshSavePath("days-" + seed));
  TownBot bot(game, GetParam());
  bot.LeaveTutorial();
  ASSERT_EQ(bot.State()["phase"], "MorningStart");

  std::string stuck;
  for (int phases = 0; phases < (kDaysToPlay + 1) * 6 && bot.State()["gameDay"].get<int>() <= kDaysToPlay; ++phases) {
    ASSERT_TRUE(bot.PlayPhase(stuck)) << stuck;
  }
  bot.Drain();
  const json state = bot.State();
  EXPECT_EQ(state["gameDay"], kDaysToPlay + 1);
  EXPECT_EQ(state["phase"], "MorningStart");
  bot.CheckResources("the last day");
  for (const std::string& fault : bot.faults_) ADD_FAILURE() << fault;
  EXPECT_GT(bot.watchedActions_, 10);
  for (const std::string& silent : bot.noOutcome_) ADD_FAILURE() << "no visible outcome: " << silent;
  for (const std::string& error : bot.errors_) ADD_FAILURE() << "error logged: " << error;
  EXPECT_GE(bot.played_.size(), static_cast<size_t>(kDistinctEventFloor)) << "played: " << Joined(bot.played_);
  EXPECT_EQ(game.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DaysE2E, ::testing::Values(11, 29, 53));

}  // namespace

