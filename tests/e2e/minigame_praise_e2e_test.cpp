// The word after a mini-game fits how it went: a game that caught nothing is
// met with comfort, not with praise. The fish game played to its end by taps
// (or by none), the lines read from the pop-ups the Driver reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/mini_game_player.h"
#include "e2e/run_tumo.h"

namespace {

using nlohmann::json;

// The lines of a dialogue group (its keys dialogue_<group>_0, _1, ...) as the
// pop-up shows them in the current language: names and markup filled in.
std::vector<std::string> LinesOf(TumoSession& game, const std::string& group, int count) {
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) {
    const json text = game({{"cmd", "text"}, {"key", "dialogue_" + group + "_" + std::to_string(n)}});
    lines.push_back(game({{"cmd", "markup"}, {"text", text["text"]}})["text"]);
  }
  return lines;
}

bool SaysOneOf(const std::vector<std::string>& said, const std::vector<std::string>& lines) {
  return std::any_of(said.begin(), said.end(), [&](const std::string& s) {
    return std::find(lines.begin(), lines.end(), s) != lines.end();
  });
}

struct PraiseCase {
  FishStrategy strategy;
  const char* language;
  bool caughtSome;
};

TEST(MiniGamePraiseE2E, NoCatchIsMetWithComfortAndACatchWithPraise) {
  const std::vector<PraiseCase> cases{
      {FishStrategy::idle, "English", false},
      {FishStrategy::idle, "ChineseTrad", false},
      {FishStrategy::careful, "English", true},
  };
  for (const PraiseCase& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.caughtSome ? ", caught some" : ", caught nothing"));
    // A weekday morning with energy to spare: no weekend treat and no tired word take the turn.
    TumoSession game("--seed 5 --clock 2026-03-02T09:00:00 --save " + FreshSavePath("praise"));
    SkipTutorial(game);
    game({{"cmd", "frames"}, {"n", kStartFrames}});
    game({{"cmd", "language"}, {"set", c.language}});
    game({{"cmd", "effect"}, {"text", "setResource[energy][90]"}});
    game({{"cmd", "frames"}, {"n", 10}});
    const std::vector<std::string> comfort = LinesOf(game, "minigame_nothing", 2);
    const std::vector<std::string> praise = LinesOf(game, "minigame_after", 4);
    ASSERT_TRUE(std::none_of(comfort.begin(), comfort.end(), [](const std::string& s) { return s.empty(); }));

    MiniGamePlayer player(game, 9);
    ASSERT_TRUE(player.Start("fish"));
    const MiniGamePlayed played = player.PlayFish(c.strategy);
    ASSERT_TRUE(played.reachedResults);
    ASSERT_EQ(played.score > 0, c.caughtSome) << "score " << played.score;
    EXPECT_EQ(SaysOneOf(played.said, comfort), !c.caughtSome) << json(played.said).dump();
    EXPECT_EQ(SaysOneOf(played.said, praise), c.caughtSome) << json(played.said).dump();
  }
}

}  // namespace
