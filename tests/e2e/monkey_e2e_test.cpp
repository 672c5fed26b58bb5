#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"
#include "e2e/trial_game.h"

// The monkey: a player that taps only what `ui` lists in `buttons` (what a
// tap would reach now), picked at random by seed, and now and then drags,
// types and lets the clock run on. From a fresh save and from a save on day
// 3 it must never crash or log an error, never leave a pop-up or a state
// from which no button is reachable. The fresh save opens on the tutorial,
// which the monkey plays as it plays the rest. TUMO_MONKEY_MOVES sets the moves of
// each run (a short run by default; 5000 for the full one), TUMO_MONKEY_SEED
// another monkey.

namespace {

using nlohmann::json;

constexpr int kStuckChecks = 30;  // checks in a row with nothing to tap before a state counts as stuck

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

class Monkey {
 public:
  Monkey(TumoSession& game, std::uint32_t seed, std::int64_t local) : game_(game), rng_(seed), local_(local) {}

  json Cmd(const json& command) {
    json answer = game_(command);
    if (answer["error"] == "no answer") faults_.push_back("the game is gone after " + command.dump());
    return answer;
  }

  // One move; false when the game is gone.
  bool Move() {
    const json ui = Cmd({{"cmd", "ui"}});
    if (ui["ok"] != true) return false;
    const json& buttons = ui["buttons"];
    const int pick = static_cast<int>(rng_() % 100);
    if (!buttons.empty() && pick < 80) {
      const std::string name = buttons[rng_() % buttons.size()];
      const json tapped = Cmd({{"cmd", "tapNode"}, {"name", name}});
      if (tapped["ok"] != true) faults_.push_back("listed " + name + " but could not tap it: " + tapped.dump());
      tapped_.insert(name);
    } else if (pick < 87) {
      Cmd({{"cmd", "drag"}, {"x", rng_() % 1080}, {"y", rng_() % 1920}, {"toX", rng_() % 1080}, {"toY", rng_() % 1920}});
    } else if (pick < 90) {
      static const char* const kTexts[] = {"Tumo", "<b>x</b>", "小猪", "a b", ""};
      Cmd({{"cmd", "type"}, {"text", kTexts[rng_() % std::size(kTexts)]}});
    } else if (pick < 95) {
      local_ += static_cast<std::int64_t>(rng_() % 3600);
      Cmd({{"cmd", "clock"}, {"at", engine::SettableClock::FormatLocalTime(local_)}});
    }
    Cmd({{"cmd", "frames"}, {"n", 1 + rng_() % 30}, {"dt", 0.05}});
    local_ += 1;
    Check();
    return faults_.empty() || faults_.size() < 5;
  }

  void Check() {
    for (const json& line : Cmd({{"cmd", "log"}}).value("lines", json::array()))
      if (line["level"] == "error") faults_.push_back("error logged: " + line["text"].get<std::string>());
    const json ui = Cmd({{"cmd", "ui"}});
    // A chat pop-up goes on with a tap anywhere; a loading cover lifts by
    // itself, and so does a mini-game in play when its time runs out.
    const bool waits = ui["loading"] == true || Cmd({{"cmd", "popup"}})["open"] == true || MiniGameRuns();
    if (ui.value("buttons", json::array()).empty() && !waits) {
      if (++stuck_ == kStuckChecks)
        faults_.push_back("nothing can be tapped and nothing moves on: " + ui.dump() + " " + Cmd({{"cmd", "hud"}}).dump() +
                          " " + Cmd({{"cmd", "tutorial"}}).dump());
    } else {
      stuck_ = 0;
    }
    if (waits && ui.value("buttons", json::array()).empty()) Cmd({{"cmd", "tap"}, {"x", 540}, {"y", 960}});
  }

  bool MiniGameRuns() {
    const json stage = Cmd({{"cmd", "minigame"}})["stage"];
    return stage == "playing" || stage == "ending";
  }

  TumoSession& game_;
  std::mt19937 rng_;
  std::int64_t local_;
  int stuck_ = 0;
  std::vector<std::string> faults_;
  std::set<std::string> tapped_;  // the names tapped at least once
};

struct MonkeyRun {
  const char* name;
  int day;  // the game day the save is brought to first
};

class MonkeyE2E : public ::testing::TestWithParam<MonkeyRun> {};

TEST_P(MonkeyE2E, RandomTapsNeverCrashOrStrandThePlayer) {
  const MonkeyRun& run = GetParam();
  const std::int64_t start = *engine::SettableClock::ParseLocalTime("2026-06-01T08:00:00");
  TumoSession game("--clock " + engine::SettableClock::FormatLocalTime(start) + " --seed 7 --save " +
                 FreshSavePath(std::string("monkey-") + run.name));
  // A save on a later day: past the tutorial, the phases forced on (no gating), day by day.
  if (run.day > 1)
    for (const std::string& line : kPastTutorial) game(json::parse(line));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  for (int steps = 0; steps < 20 && game({{"cmd", "state"}})["gameDay"].get<int>() < run.day; ++steps) {
    game({{"cmd", "forceNext"}});
    game({{"cmd", "frames"}, {"n", 30}});
  }
  ASSERT_GE(game({{"cmd", "state"}})["gameDay"].get<int>(), run.day);
  game({{"cmd", "log"}});  // what the forced days logged is not the monkey's doing

  Monkey monkey(game, static_cast<std::uint32_t>(EnvInt("TUMO_MONKEY_SEED", 1234) + run.day), start);
  const int moves = EnvInt("TUMO_MONKEY_MOVES", 1000);
  for (int move = 0; move < moves && monkey.Move(); ++move) {
  }
  const json state = game({{"cmd", "state"}});
  std::printf("monkey %s: %d moves, %zu names tapped, tutorial step %d, game day %d, %s\n", run.name, moves,
              monkey.tapped_.size(), game({{"cmd", "tutorial"}}).value("pointer", -1), state.value("gameDay", 0),
              state.value("phase", "").c_str());
  for (const std::string& fault : monkey.faults_) ADD_FAILURE() << run.name << ": " << fault;
  EXPECT_EQ(game.Close(), 0) << run.name;
}

INSTANTIATE_TEST_SUITE_P(Saves, MonkeyE2E, ::testing::Values(MonkeyRun{"FreshSave", 1}, MonkeyRun{"DayThree", 3}),
                         [](const ::testing::TestParamInfo<MonkeyRun>& info) { return std::string(info.param.name); });

// The naming pop-up of the tutorial's black opening: a tap beside the field
// takes the keyboard from it, and the field is then the one way on, so the
// buttons a tap reaches list it; tapped, it takes the typed name again.
TEST(MonkeyFinds, ANamingFieldThatLostTheKeyboardIsListedAndTakesItBack) {
  TumoSession game("--clock 2026-06-01T08:00:00 --seed 7 --save " + FreshSavePath("monkey-naming"));
  game({{"cmd", "frames"}, {"n", kStartFrames}});
  for (int taps = 0; taps < 80 && game({{"cmd", "hud"}})["popup"] != "TutorialNamingUI"; ++taps) {
    game({{"cmd", "tap"}, {"x", 540}, {"y", 960}});  // through the opening's chat, then once beside the field
    game({{"cmd", "frames"}, {"n", 5}});
  }
  game({{"cmd", "tap"}, {"x", 540}, {"y", 960}});
  ASSERT_EQ(game({{"cmd", "hud"}})["popup"], "TutorialNamingUI");
  game({{"cmd", "type"}, {"text", "Lost"}});
  EXPECT_EQ(game({{"cmd", "ui"}})["buttons"], json::array({"NameField"})) << "typed with no field focused: nothing to submit";
  game({{"cmd", "tapNode"}, {"name", "NameField"}});
  game({{"cmd", "type"}, {"text", "Tumo"}});
  game({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(game({{"cmd", "ui"}})["buttons"], json::array({"SubmitButton", "NameField"}));
  game({{"cmd", "tapNode"}, {"name", "SubmitButton"}});
  game({{"cmd", "frames"}, {"n", 60}});
  EXPECT_EQ(game({{"cmd", "tutorial"}})["pointer"], 1);
  EXPECT_EQ(game({{"cmd", "state"}})["player"]["Characters"][0]["Name"], "Tumo");
}

// Plays the tutorial's chats (first answer), names and arrows until its pointer reaches `pointer`.
bool PlayTutorialTo(TumoSession& game, int pointer) {
  for (int look = 0; look < 600; ++look) {
    if (game({{"cmd", "tutorial"}})["pointer"] >= pointer) return true;
    const json popup = game({{"cmd", "popup"}});
    if (popup["open"] == true && popup["revealed"] == true && !popup["choices"].empty()) {
      game({{"cmd", "tapNode"}, {"name", "C1Obj"}});
    } else if (popup["open"] == true) {
      game({{"cmd", "tap"}, {"x", 540}, {"y", 1500}});
    } else if (game({{"cmd", "hud"}})["popup"] == "TutorialNamingUI") {
      game({{"cmd", "type"}, {"text", "Tumo"}});
      game({{"cmd", "tapNode"}, {"name", "SubmitButton"}});
    } else if (const json arrow = game({{"cmd", "ui"}})["arrow"]; arrow.is_string()) {
      game({{"cmd", "tapNode"}, {"name", arrow}});
    }
    game({{"cmd", "frames"}, {"n", 5}});
  }
  return false;
}

// The HUD answers over the tutorial's chats, so one of its pop-ups can be
// open when the next step's arrow comes, pointing at what the pop-up covers:
// the arrow's button lock must not hold the pop-up's close button, and once
// it is closed the arrow points at the step's target (a scene object, or a
// HUD button) and holds the lock again.
TEST(MonkeyFinds, APopUpOpenWhenTheArrowComesCanBeClosed) {
  const struct {
    int step;                         // the step whose chat the pop-up opens over
    std::vector<const char*> taps;    // what opens it
    const char* popup;
    const char* target;               // the next step's arrow
  } cases[] = {
      {2, {"TumoListButtonObj"}, "CharacterStatusUI", "phone"},
      {6, {"oven", "SettingButtonObj"}, "SettingMenu", "TumoListButtonObj"},
  };
  for (const auto& c : cases) {
    TumoSession game("--clock 2026-06-01T08:00:00 --seed 7 --save " + FreshSavePath("monkey-popup"));
    game({{"cmd", "frames"}, {"n", kStartFrames}});
    ASSERT_TRUE(PlayTutorialTo(game, c.step)) << c.popup;
    for (const char* name : c.taps) {
      game({{"cmd", "tapNode"}, {"name", name}});
      game({{"cmd", "frames"}, {"n", 10}});
    }
    ASSERT_EQ(game({{"cmd", "hud"}})["popup"], c.popup);
    for (int taps = 0; taps < 80 && game({{"cmd", "tutorial"}})["pointer"] == c.step; ++taps) {
      if (game({{"cmd", "popup"}})["open"] == true) game({{"cmd", "tap"}, {"x", 540}, {"y", 1500}});
      game({{"cmd", "frames"}, {"n", 5}});
    }
    ASSERT_EQ(game({{"cmd", "tutorial"}})["pointer"], c.step + 1) << c.popup;
    ASSERT_EQ(game({{"cmd", "hud"}})["popup"], c.popup);
    const json covered = game({{"cmd", "ui"}});
    EXPECT_TRUE(covered["lockButtonObject"].is_null()) << c.popup << ": " << covered.dump();
    EXPECT_TRUE(game({{"cmd", "tapNode"}, {"name", "CloseButton"}})["ok"] == true) << c.popup;
    game({{"cmd", "frames"}, {"n", 10}});
    EXPECT_TRUE(game({{"cmd", "hud"}})["popup"].is_null()) << c.popup << " stays open";
    const json guided = game({{"cmd", "ui"}});
    EXPECT_EQ(guided["lockButtonObject"], c.target) << c.popup << ": " << guided.dump();
    EXPECT_EQ(guided["buttons"], json::array({c.target})) << c.popup << ": " << guided.dump();
  }
}

}  // namespace
