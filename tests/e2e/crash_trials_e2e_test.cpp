#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "e2e/run_tumo.h"
#include "e2e/trial_game.h"

// Crash trials: a scripted player plays a session (events and their chats,
// waits, scene changes, clock moves, phase changes, saves, the fish game
// played by taps, purchases confirmed in the sandbox store, rewarded videos,
// and in every third trial the tutorial's steps from a fresh save) and the game is
// killed with SIGKILL, either at a random moment of a command or inside a
// whole-game save (the game's TUMO_TRIAL_KILL_IN_SAVE switch). The save file
// it leaves must be whole, hold exactly the writes that completed (at most
// the one cut short on top, whole, never a part of it), keep no record aside
// as unreadable, and start a game that reaches an interactive scene with
// the saved player. TUMO_CRASH_TRIALS sets how many trials run (20 by
// default), TUMO_CRASH_SEED the first seed; scripts/crash_trials runs more.

namespace {

using nlohmann::json;

const char* const kScenes[] = {"Home", "Park", "School", "ShoppingStreet", "MainMenu", "Plaza"};
const std::int64_t kStartLocal = *engine::SettableClock::ParseLocalTime("2026-06-01T06:30:00");

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// The scripted player: seeded moves through the Driver, until the game dies
// or the moves run out.
class SessionPlayer {
 public:
  SessionPlayer(TumoSession& game, std::uint32_t seed) : game_(game), rng_(seed) {}

  // Kills the game during the n-th command from now on (0: never).
  void KillAtCommand(int n, int micros) {
    killAt_ = n;
    killMicros_ = micros;
  }

  json Cmd(const json& command) {
    if (++sent_ == killAt_) {
      game_.KillDuring(command, killMicros_);
      return {{"ok", false}, {"error", "killed"}};
    }
    return game_(command);
  }
  void Frames(int n, double dt = 1.0 / 60) { Cmd({{"cmd", "frames"}, {"n", n}, {"dt", dt}}); }
  std::int64_t Local() const { return local_; }
  int Sent() const { return sent_; }

  // What the session got done before the kill.
  struct Played {
    int games = 0;         // mini-games played to their results
    int purchases = 0;     // purchases the sandbox store booked
    int ads = 0;           // rewarded videos started
    int tutorialStep = 0;  // the furthest tutorial step seen
  } played;

  // A session past the tutorial starts on a morning in Home, as the day tests
  // do; one in the tutorial starts on its black opening and plays its steps.
  void Begin(bool inTutorial) {
    inTutorial_ = inTutorial;
    if (inTutorial) {
      Frames(kStartFrames);
      return;
    }
    for (const std::string& line : kPastTutorial) Cmd(json::parse(line));
    Frames(kStartFrames);
    Cmd({{"cmd", "phase"}, {"set", "MorningStart"}});
    Cmd({{"cmd", "refresh"}, {"time", "MorningStart"}});
    Cmd({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
    Frames(3);
    Settle();
  }

  // Plays open chats and messages to their end (first answer), a bounded number of taps.
  void Settle() {
    for (int step = 0; step < 80 && !game_.Dead(); ++step) {
      const json popup = Cmd({{"cmd", "popup"}});
      if (popup["ok"] != true) return;
      if (popup["open"] != true) {
        const json events = Cmd({{"cmd", "events"}});
        // A game killed meanwhile answers without these fields.
        if (events.value("inEvent", true) == false && Cmd({{"cmd", "ui"}}).value("loading", true) == false) return;
        Frames(4);
        continue;
      }
      if (popup["revealed"] == true && !popup["choices"].empty()) {
        Cmd({{"cmd", "tapNode"}, {"name", "C" + std::to_string(1 + rng_() % popup["choices"].size()) + "Obj"}});
        Frames(1);
      } else {
        Cmd({{"cmd", "tap"}, {"x", 540}, {"y", 120}});  // above every scene object
      }
    }
  }

  // One move drawn from the session's mix; `saves` raises the share of
  // whole-game saves. In the tutorial, every other move is one of its steps.
  void Move(bool saves) {
    if (inTutorial_ && rng_() % 2 == 0 && Cmd({{"cmd", "tutorial"}})["ended"] == false) return TutorialMove();
    const int pick = static_cast<int>(rng_() % (saves ? 13 : 17));
    if (pick == 10) return PlayMiniGame();
    if (pick == 11) return Buy();
    if (pick == 12) return WatchAd();
    if (pick > 12) return Move13(pick);
    if (pick < 3) TapEvent();
    else if (pick < 5) Cmd({{"cmd", "load"}, {"scene", kScenes[rng_() % std::size(kScenes)]}, {"screen", "None"}}), Frames(3), Settle();
    else if (pick == 5) StartWait();
    else if (pick == 6) MoveClock();
    else if (pick == 7) CollectWait();
    else Save();
  }

  // A pause and a resume: each saves the whole game.
  void Save() {
    Cmd({{"cmd", "pause"}});
    Cmd({{"cmd", "resume"}});
  }

 private:
  void TapEvent() {
    const json scene = Cmd({{"cmd", "scene"}});
    std::vector<std::string> marked;
    for (const json& object : scene.value("objects", json::array()))
      if (!object["event"].is_null() && object["visible"] == true) marked.push_back(object["id"]);
    if (marked.empty()) return;
    Cmd({{"cmd", "tapNode"}, {"name", marked[rng_() % marked.size()]}});
    Frames(1);
    Settle();
  }
  void Move13(int pick) {
    if (pick == 13) Cmd({{"cmd", "forceNext"}}), Frames(20), Settle();
    else Frames(static_cast<int>(10 + rng_() % 60), 0.05);
  }

  // One look at the tutorial and the tap it asks for, as a new player gives it.
  void TutorialMove() {
    const json popup = Cmd({{"cmd", "popup"}});
    if (popup["open"] == true) return Settle();
    if (Cmd({{"cmd", "hud"}})["popup"] == "TutorialNamingUI") {
      Cmd({{"cmd", "tapNode"}, {"name", "NameField"}});
      Cmd({{"cmd", "type"}, {"text", "Trial"}});
      Cmd({{"cmd", "tapNode"}, {"name", "SubmitButton"}});
      return Frames(3);
    }
    const json minigame = Cmd({{"cmd", "minigame"}});
    if (!minigame["running"].is_null()) return PlayRunningGame();
    played.tutorialStep = std::max(played.tutorialStep, Cmd({{"cmd", "tutorial"}}).value("pointer", 0));
    const json arrow = Cmd({{"cmd", "ui"}})["arrow"];
    if (arrow.is_string()) Cmd({{"cmd", "tapNode"}, {"name", arrow}});
    Frames(5);
    Settle();
  }

  // The fish game from the menu, played by taps on its fish until its results close.
  void PlayMiniGame() {
    Cmd({{"cmd", "effect"}, {"text", "OpenMiniGamePanel"}});
    Frames(3);
    Cmd({{"cmd", "tapNode"}, {"name", "SingleMiniGameBlock_fish"}});
    Frames(3);
    PlayRunningGame();
    Settle();
  }
  void PlayRunningGame() {
    for (int look = 0; look < 300 && !game_.Dead(); ++look) {
      const json minigame = Cmd({{"cmd", "minigame"}});
      if (minigame["ok"] != true || minigame["running"].is_null()) break;
      if (minigame["stage"] == "results") {
        ++played.games;
        Cmd({{"cmd", "tapNode"}, {"name", "ResultCloseButton"}});
        Frames(3);
        continue;
      }
      bool tapped = false;
      if (minigame["stage"] == "playing" && minigame.contains("fish"))
        for (const json& object : minigame["fish"].value("objects", json::array()))
          if (!tapped && object["isFish"] == true && object["touchable"] == true) {
            Cmd({{"cmd", "tap"}, {"x", object["x"]}, {"y", object["y"]}});
            tapped = true;
          }
      Frames(tapped ? 2 : 15, 0.05);
    }
    // A menu left open (no energy, a locked game) is closed.
    Cmd({{"cmd", "tapNode"}, {"name", "MiniGameMenuCloseButton"}});
    Frames(2);
  }

  // A product bought in the sandbox store, its purchase confirmed.
  void Buy() {
    Cmd({{"cmd", "effect"}, {"text", "OpenIAPPanel"}});
    Frames(3);
    const json listed = Cmd({{"cmd", "store"}}).value("listed", json::array());
    if (!listed.empty()) {
      Cmd({{"cmd", "tapNode"}, {"name", listed[rng_() % listed.size()]}});
      Frames(3);
      const std::size_t before = Cmd({{"cmd", "store"}}).value("purchases", json::array()).size();
      Cmd({{"cmd", "tapNode"}, {"name", "ConfirmButton"}});
      Frames(static_cast<int>(5 + rng_() % 60));
      played.purchases += Cmd({{"cmd", "store"}}).value("purchases", json::array()).size() > before;
    }
    Cmd({{"cmd", "tapNode"}, {"name", "ShopCloseButton"}});
    Frames(2);
    Settle();
  }

  // The rewarded video at Home, watched to its end or now and then skipped.
  void WatchAd() {
    Cmd({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
    Frames(3);
    Settle();
    Cmd({{"cmd", "tapNode"}, {"name", "adButton"}});
    Frames(2);
    played.ads += Cmd({{"cmd", "ads"}})["showing"] == true;
    for (int look = 0; look < 60 && Cmd({{"cmd", "ads"}})["showing"] == true; ++look) {
      if (rng_() % 20 == 0) Cmd({{"cmd", "tapNode"}, {"name", "SkipButton"}});
      Frames(30, 0.1);
    }
    Settle();
  }

  void StartWait() {
    const std::string name = "trial" + std::to_string(waits_++);
    const int seconds = static_cast<int>(60 + rng_() % 600);
    Cmd({{"cmd", "effect"},
         {"text", "wait[" + name + "][" + std::to_string(seconds) + "][s[Home]:so[oven]][characterChangeIq[1]][0]"}});
    Frames(2);
  }
  void MoveClock() {
    local_ += 60 + static_cast<std::int64_t>(rng_() % 7200);
    Cmd({{"cmd", "clock"}, {"at", engine::SettableClock::FormatLocalTime(local_)}});
    Frames(5);
    Settle();
  }
  void CollectWait() {
    const json events = Cmd({{"cmd", "events"}});
    const json finished = events.value("finished", json::array());
    if (finished.empty()) return;
    Cmd({{"cmd", "load"}, {"scene", "Home"}, {"screen", "None"}});
    Frames(3);
    Settle();
    Cmd({{"cmd", "tapNode"}, {"name", finished[0]["WaitingId"]}});
    Frames(1);
    Settle();
  }

  TumoSession& game_;
  std::mt19937 rng_;
  int sent_ = 0;
  int killAt_ = 0;
  int killMicros_ = 0;
  int waits_ = 0;
  bool inTutorial_ = false;
  std::int64_t local_ = kStartLocal;
};

struct TrialOutcome {
  bool killedInSave = false;
  bool inTutorial = false;  // the session played the tutorial from a fresh save
  int commands = 0;  // Driver commands the session sent before the kill
  bool cutWriteLanded = false;  // the store holds the write the game was making when it died
  int writes = 0;
  SessionPlayer::Played played;
};

std::string ClockOption(std::int64_t local) { return "--clock " + engine::SettableClock::FormatLocalTime(local); }

// One trial: a session killed, then the checks of the save it left and of the restart.
TrialOutcome RunTrial(std::uint32_t seed) {
  TrialOutcome outcome;
  const std::string save = FreshSavePath("crash-" + std::to_string(seed));
  const std::string journal = save + ".journal";
  std::filesystem::remove(journal);
  std::mt19937 draw(seed);
  outcome.killedInSave = seed % 2 == 1;
  std::string env = "TUMO_TRIAL_JOURNAL=" + journal;
  // A kill inside one of the first whole-game saves: after any of its records
  // (a whole-game save holds 16 today), or right after its commit.
  if (outcome.killedInSave) env += " TUMO_TRIAL_KILL_IN_SAVE=" + std::to_string(1 + draw() % 4) + ":" + std::to_string(1 + draw() % 18);
  std::int64_t lastLocal = kStartLocal;
  {
    TumoSession game(ClockOption(kStartLocal) + " --seed " + std::to_string(seed) + " --save " + save, "", env);
    SessionPlayer player(game, seed);
    if (!outcome.killedInSave) player.KillAtCommand(static_cast<int>(20 + draw() % 300), static_cast<int>(draw() % 30000));
    outcome.inTutorial = seed % 3 == 0;
    player.Begin(outcome.inTutorial);
    for (int move = 0; move < 400 && !game.Dead(); ++move) player.Move(outcome.killedInSave);
    lastLocal = player.Local();
    outcome.played = player.played;
    outcome.commands = player.Sent();
    // A session that outlived its moves is killed now, so every trial ends in a kill.
    if (!game.Dead()) game.KillDuring({{"cmd", "frames"}, {"n", 30}}, static_cast<int>(draw() % 20000));
    game.Close();
    const int status = game.WaitStatus();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "seed " << seed << ": status " << status;
  }

  const SaveFileContent file = ReadSaveFile(save);
  const JournalReplay replay = ReplayJournal(journal);
  outcome.writes = replay.writes;
  if (!file.opened) {
    // Killed before the store was first opened: nothing was written.
    EXPECT_EQ(replay.writes, 0) << "seed " << seed;
    return outcome;
  }
  EXPECT_EQ(file.integrity, "ok") << "seed " << seed;
  // The switch killed the game inside a whole-game save, not the harness after the session.
  if (outcome.killedInSave) {
    EXPECT_TRUE(replay.wholeSaveCut) << "seed " << seed << ": the kill missed the save";
  }
  for (const auto& [key, value] : file.records) EXPECT_FALSE(key.ends_with(".corrupt")) << "seed " << seed << ": " << key;
  outcome.cutWriteLanded = replay.withPending && file.records == *replay.withPending && file.records != replay.committed;
  EXPECT_TRUE(file.records == replay.committed || (replay.withPending && file.records == *replay.withPending))
      << "seed " << seed << ": the save is neither the last completed write nor the one cut short ("
      << file.records.size() << " records, " << replay.committed.size() << " after " << replay.writes << " writes)";

  // The restart, from the clock where the session left it.
  TumoSession again(ClockOption(lastLocal) + " --seed " + std::to_string(seed) + " --save " + save);
  const json state = again({{"cmd", "state"}});
  if (const auto it = file.records.find("PlayerData"); it != file.records.end()) {
    const json saved = json::parse(it->second, nullptr, false);
    EXPECT_EQ(state["player"]["GameDay"], saved["GameDay"]) << "seed " << seed;
    EXPECT_EQ(state["player"]["Characters"], saved["Characters"]) << "seed " << seed;
    EXPECT_EQ(state["player"]["FirstTimeOpenGameTime"], saved["FirstTimeOpenGameTime"]) << "seed " << seed;
  }
  bool interactive = false;
  json ui;
  for (int frames = 0; frames < 1200 && !interactive; frames += 60) {
    again({{"cmd", "frames"}, {"n", 60}});
    ui = again({{"cmd", "ui"}});
    const json popup = again({{"cmd", "popup"}});
    interactive = ui["ok"] == true && ui["loading"] == false &&
                  (ui["lockSceneControl"] == 0 || popup["open"] == true || !ui["arrow"].is_null());
  }
  EXPECT_TRUE(interactive) << "seed " << seed << ": " << ui.dump();
  const json log = again({{"cmd", "log"}});
  for (const json& line : log["lines"])
    EXPECT_NE(line["level"], "error") << "seed " << seed << ": " << line["text"];
  EXPECT_EQ(again.Close(), 0) << "seed " << seed;
  for (const char* suffix : {"", "-wal", "-shm", ".journal"}) std::filesystem::remove(save + suffix);
  return outcome;
}

TEST(CrashTrials, AKilledGameRestartsFromTheLastCompletedSave) {
  const int trials = EnvInt("TUMO_CRASH_TRIALS", 20);
  const int first = EnvInt("TUMO_CRASH_SEED", 1);
  int inSave = 0, landed = 0, writes = 0, tutorial = 0, games = 0, purchases = 0, ads = 0;
  for (int i = 0; i < trials; ++i) {
    const TrialOutcome outcome = RunTrial(static_cast<std::uint32_t>(first + i));
    const SessionPlayer::Played& played = outcome.played;
    std::printf("trial %d%s: %d games, %d purchases, %d ads; killed %s after %d commands and %d completed writes%s\n",
                first + i, outcome.inTutorial ? (" (tutorial to step " + std::to_string(played.tutorialStep) + ")").c_str() : "",
                played.games, played.purchases, played.ads,
                outcome.killedInSave ? "inside a whole-game save" : "at a random moment", outcome.commands,
                outcome.writes, outcome.cutWriteLanded ? "; the write it cut had committed" : "");
    inSave += outcome.killedInSave;
    tutorial += outcome.inTutorial;
    games += played.games;
    purchases += played.purchases;
    ads += played.ads;
    landed += outcome.cutWriteLanded;
    writes += outcome.writes;
  }
  const int failed = ::testing::Test::HasFailure() ? 1 : 0;
  std::printf("crash trials: %d run (%d killed inside a whole-game save, %d at a random moment; %d in the tutorial); "
              "%d games, %d purchases and %d ads played; %d writes completed before the kills; "
              "%d kills fell after a commit and before its report; %s\n",
              trials, inSave, trials - inSave, tutorial, games, purchases, ads, writes, landed, failed ? "FAILURES above" : "all checks passed");
}

}  // namespace
