#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/mini_game_player.h"
#include "e2e/new_player.h"
#include "e2e/run_tumo.h"
#include "e2e/town_bot.h"
#include "tumo_build_paths.h"

// A season of the shipped content played from a fresh save the way a person
// plays it: the tutorial by taps, then every phase's critical work and a few
// other events, going between scenes by the HUD's home button, the map's
// buildings and the scenes' back signs; an ad at Home in every phase, both
// mini-games from the HUD's menu when there is energy for them, and a store
// purchase on day 10. The season must not stick, log an error or let a
// resource leave its range, must see every scene, and must keep bringing new
// events: enough over the season, enough each day, and some in its second
// half that the first did not have.
//
// TUMO_SEASON_SEEDS (comma-separated; default one seed) and TUMO_SEASON_DAYS
// (default 30) choose the players; TUMO_SEASON_REPORT names a file that gets
// one JSON line per finished day and seed (see scripts/season).

namespace {

using nlohmann::json;
using namespace town_bot;

constexpr int kDefaultSeed = 3;
constexpr int kDefaultDays = 30;
constexpr int kSeasonDistinctFloor = 90;  // distinct events over 30 days
constexpr int kDayDistinctFloor = 5;      // distinct events on every day
constexpr int kFirstHalfDays = 14;        // days 15 on must bring events these did not have
constexpr int kPurchaseDay = 10;
constexpr int kOtherEventsPerPhase = 2;
const std::string kProduct = "kq_money_500";
constexpr int kProductGold = 500;

std::vector<int> SeasonSeeds() {
  const char* text = std::getenv("TUMO_SEASON_SEEDS");
  std::vector<int> seeds;
  std::stringstream in(text ? text : "");
  for (std::string word; std::getline(in, word, ',');)
    if (!word.empty()) seeds.push_back(std::atoi(word.c_str()));
  if (seeds.empty()) seeds.push_back(kDefaultSeed);
  return seeds;
}

int SeasonDays() {
  const char* text = std::getenv("TUMO_SEASON_DAYS");
  const int days = text ? std::atoi(text) : 0;
  return days > 0 ? days : kDefaultDays;
}

// Each mini-game with its energy cost, in the table's order (the menu shows the same cost).
std::vector<std::pair<std::string, int>> MiniGameCosts() {
  std::vector<std::pair<std::string, int>> costs;
  std::ifstream table(std::filesystem::path(TUMO_SOURCE_DIR) / "assets/tables/minigames.csv");
  std::string line;
  std::getline(table, line);  // the header
  while (std::getline(table, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::stringstream cells(line);
    std::string id, cost;
    std::getline(cells, id, ',');
    std::getline(cells, cost, ',');
    costs.emplace_back(id, std::atoi(cost.c_str()));
  }
  return costs;
}

std::string Joined(const std::set<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + " ";
  return text;
}

// One day as the season report writes it.
struct Day {
  int day = 0;
  json resources, maxResources;
  std::vector<std::string> played;  // every event that ran, in order
  std::set<std::string> distinct, fresh;
  std::set<std::string> offered;  // what the day's registry offered, played or not
  int miniGamePay = 0, adEnergy = 0, purchases = 0;
};

// The season's player: the town bot's phases, and a person's errands on top of them.
class SeasonPlayer {
 public:
  SeasonPlayer(TumoSession& game, int seed)
      : game_(game), seed_(seed), bot_(game, seed, Travel::ByTaps, kOtherEventsPerPhase), mini_(game, seed) {
    bot_.onPhase = [this](const std::string& phase) { Errands(phase); };
    bot_.onDayEnd = [this](int day) { EndDay(day); };
  }

  TownBot& Bot() { return bot_; }
  const std::vector<Day>& Days() const { return days_; }
  int AdsWatched() const { return adsWatched_; }
  int RangesPlayed() const { return rangesPlayed_; }
  const std::map<std::string, int>& MiniGamesPlayed() const { return miniGamesPlayed_; }
  int CopyUnlockedOn() const { return copyUnlockedOn_; }
  int BoughtOn() const { return boughtOn_; }

  // Plays the tutorial from the fresh save as a new player; false when it never ends.
  bool PlayTutorial() {
    bot_.ReadClockOffset();
    NewPlayer<TumoSession> player(game_, 1 + seed_ % 3, {"Tumo", "Pat"});
    if (!player.PlayTutorial()) return false;
    bot_.Settle();
    bot_.Drain();
    return true;
  }

  // Plays phases until the day after `days` starts; false (with the reason) when a phase sticks.
  bool PlaySeason(int days, std::string& stuck) {
    for (int phases = 0; phases < (days + 1) * 6 && bot_.State()["gameDay"].get<int>() <= days; ++phases) {
      if (!bot_.PlayPhase(stuck)) return false;
    }
    return true;
  }

 private:
  int Today() { return bot_.State()["gameDay"]; }
  int Energy() { return bot_.State()["resources"]["energy"]; }

  // What a player does in a phase besides its events.
  void Errands(const std::string& phase) {
    WatchAd(phase);
    if (Today() == kPurchaseDay && boughtOn_ == 0) Buy();
    if (phase.ends_with("End")) {
      PlayMiniGames();
      VisitNewScene();
    }
  }

  // The rewarded video of the part of the day (its Start phase clears the ad's flag, so the
  // Start and End phases share one), from the TV sign at Home, watched to its end.
  void WatchAd(const std::string& phase) {
    const std::string range = std::to_string(Today()) + phase.substr(0, phase.size() - (phase.ends_with("End") ? 3 : 5));
    if (adRanges_.contains(range)) return;
    adRanges_.insert(range);
    ++rangesPlayed_;
    if (!bot_.GoTo("Home")) return bot_.Fault("could not reach Home for the ad of " + phase);
    if (game_({{"cmd", "ads"}})["canPlay"] != true) return bot_.Fault("the ad of " + phase + " cannot play");
    const json tapped = bot_.TapInView("adButton");
    if (tapped["ok"] != true) return bot_.Fault("could not tap the ad sign: " + tapped.dump());
    bot_.Frames(2);
    if (game_({{"cmd", "ads"}})["showing"] != true) return bot_.Fault("the ad sign showed no video in " + phase);
    for (int i = 0; i < 200 && game_({{"cmd", "ads"}})["showing"] == true; ++i) bot_.Frames(5);
    // The reward is announced, and given when the message closes.
    const int before = Energy();
    bool announced = false;
    for (int i = 0; i < 50 && game_({{"cmd", "popup"}})["open"] == true; ++i) {
      announced = true;
      game_({{"cmd", "tap"}, {"x", 540}, {"y", 120}});
    }
    bot_.Frames(2);
    if (!announced) return bot_.Fault("the ad of " + phase + " ended with no reward message");
    ++adsWatched_;
    energyFromAds_ += Energy() - before;
    bot_.Settle();
    bot_.Drain();
  }

  // Both mini-games from the HUD's menu, once a day each, when the energy is there for them.
  void PlayMiniGames() {
    const int today = Today();
    for (const auto& [id, cost] : costs_) {
      if (lastPlayed_[id] == today) continue;
      if (mini_.Mini()["stats"][id]["locked"] == true) continue;
      if (id == "copy" && copyUnlockedOn_ == 0) copyUnlockedOn_ = today;
      if (Energy() < cost) continue;
      if (!mini_.Start(id)) {
        bot_.Fault("the mini-game menu did not start " + id);
        bot_.Settle();
        continue;
      }
      const MiniGamePlayed played = id == "copy" ? mini_.PlayCopy(true) : mini_.PlayFish(true);
      if (!played.reachedResults) bot_.Fault(id + " never reached its results");
      lastPlayed_[id] = today;
      ++miniGamesPlayed_[id];
      miniGamePay_ += played.money;
      bot_.Settle();
      bot_.Drain();
      bot_.CheckResources("the " + id + " game");
    }
  }

  // One store purchase: the HUD's shop button, a product, the sandbox's confirmation.
  void Buy() {
    const int gold = bot_.State()["resources"]["gold"];
    for (const std::string& node : std::vector<std::string>{"ShopButtonObj", kProduct, "ConfirmButton"}) {
      const json tapped = game_({{"cmd", "tapNode"}, {"name", node}});
      if (tapped["ok"] != true) return bot_.Fault("could not tap " + node + " in the store: " + tapped.dump());
      game_({{"cmd", "frames"}, {"n", 40}});
    }
    const int now = bot_.State()["resources"]["gold"];
    if (now != gold + kProductGold) return bot_.Fault("the purchase gave " + std::to_string(now - gold) + " gold");
    ++purchases_;
    boughtOn_ = Today();
    bot_.Settle();  // closes the store
  }

  // A scene not seen yet whose building on the map leads somewhere.
  void VisitNewScene() {
    std::vector<std::string> unseen;
    for (const std::string& scene : bot_.town_.scenes)
      if (!bot_.visited_.contains(scene)) unseen.push_back(scene);
    if (unseen.empty() || !bot_.GoTo("MainMenu")) return;
    const json map = game_({{"cmd", "scene"}});
    for (const std::string& scene : unseen) {
      const json* door = bot_.FindObject(map, bot_.town_.Door("MainMenu", scene));
      if (door && (*door)["event"].is_string()) {
        bot_.GoTo(scene);
        return;
      }
    }
  }

  // Closes a day: its resources are checked against their ranges and its line is written.
  void EndDay(int day) {
    Day d;
    d.day = day;
    const json state = bot_.State();
    d.resources = state["resources"];
    d.maxResources = state["maxResources"];
    d.played = bot_.dayEvents_;
    d.offered = std::exchange(bot_.dayOffered_, {});
    for (const std::string& id : d.played) {
      d.distinct.insert(id);
      if (!seen_.contains(id)) d.fresh.insert(id);
    }
    seen_.insert(d.distinct.begin(), d.distinct.end());
    d.miniGamePay = std::exchange(miniGamePay_, 0);
    d.adEnergy = std::exchange(energyFromAds_, 0);
    d.purchases = std::exchange(purchases_, 0);
    bot_.dayEvents_.clear();
    for (const char* r : {"money", "energy", "gold"}) {
      const int amount = d.resources[r];
      EXPECT_GE(amount, 0) << r << " at the end of " << bot_.Where() << bot_.LogTail();
      if (d.maxResources.contains(r)) {
        EXPECT_LE(amount, d.maxResources[r].get<int>()) << r << " at the end of " << bot_.Where() << bot_.LogTail();
      }
    }
    Write(d);
    days_.push_back(std::move(d));
  }

  // Appends the day to the season report, when one is asked for.
  void Write(const Day& d) {
    const char* path = std::getenv("TUMO_SEASON_REPORT");
    if (!path || !*path) return;
    const json line = {{"seed", seed_},
                       {"day", d.day},
                       {"money", d.resources["money"]},
                       {"energy", d.resources["energy"]},
                       {"gold", d.resources["gold"]},
                       {"maxMoney", d.maxResources["money"]},
                       {"maxEnergy", d.maxResources["energy"]},
                       {"eventsPlayed", d.played.size()},
                       {"distinctEvents", d.distinct.size()},
                       {"newEvents", d.fresh.size()},
                       {"miniGamePay", d.miniGamePay},
                       {"adEnergy", d.adEnergy},
                       {"purchases", d.purchases},
                       {"events", d.distinct}};
    std::ofstream out(path, std::ios::app);
    out << line.dump() << '\n';
  }

  TumoSession& game_;
  int seed_;
  TownBot bot_;
  MiniGamePlayer mini_;
  const std::vector<std::pair<std::string, int>> costs_ = MiniGameCosts();
  std::vector<Day> days_;
  std::set<std::string> seen_;  // every event of the season so far
  std::map<std::string, int> lastPlayed_, miniGamesPlayed_;
  int miniGamePay_ = 0, energyFromAds_ = 0, purchases_ = 0;
  std::set<std::string> adRanges_;  // the parts of the day ("3Morning") whose ad was tried
  int adsWatched_ = 0, rangesPlayed_ = 0;
  int copyUnlockedOn_ = 0, boughtOn_ = 0;
};

// The happenings of a day: its events less the walks through doors.
std::set<std::string> Happenings(const std::set<std::string>& events, const Town& town) {
  std::set<std::string> kept;
  for (const std::string& id : events)
    if (!town.doorEvents.contains(id)) kept.insert(id);
  return kept;
}

TEST(SeasonE2E, ASeasonPlayedByTapsKeepsBringingNewEvents) {
  const int days = SeasonDays();
  for (const int seed : SeasonSeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TumoSession game("--clock " + LocalText(kStartLocal) + " --seed " + std::to_string(seed) + " --save " +
                     FreshSavePath("season-" + std::to_string(seed)));
    SeasonPlayer player(game, seed);
    TownBot& bot = player.Bot();
    ASSERT_TRUE(player.PlayTutorial()) << "the tutorial never ended" << bot.LogTail();
    std::string stuck;
    ASSERT_TRUE(player.PlaySeason(days, stuck)) << stuck;
    bot.Drain();
    EXPECT_EQ(bot.State()["gameDay"], days + 1);
    ASSERT_EQ(player.Days().size(), static_cast<std::size_t>(days)) << "days whose end was seen";

    for (const std::string& fault : bot.faults_) ADD_FAILURE() << fault;
    EXPECT_EQ(bot.loads_, 0) << "scenes loaded by the Driver instead of by taps";
    for (const std::string& error : bot.errors_) ADD_FAILURE() << "error logged: " << error;
    EXPECT_GT(bot.watchedActions_, 10);
    for (const std::string& silent : bot.noOutcome_) ADD_FAILURE() << "no visible outcome: " << silent;

    // The errands: a video each part of the day, the games, the purchase.
    EXPECT_EQ(player.AdsWatched(), player.RangesPlayed()) << "parts of the day whose ad was watched to its end";
    EXPECT_GE(player.MiniGamesPlayed().count("fish") ? player.MiniGamesPlayed().at("fish") : 0, days / 2)
        << "days with a fish game";
    if (player.CopyUnlockedOn() > 0) {
      EXPECT_GT(player.MiniGamesPlayed().at("copy"), 0);
    }
    if (days >= kPurchaseDay) {
      EXPECT_EQ(player.BoughtOn(), kPurchaseDay);
    }

    const Town& town = bot.town_;
    std::set<std::string> unseen;
    for (const std::string& scene : town.scenes)
      if (!bot.visited_.contains(scene)) unseen.insert(scene);
    // A short run may end before the fair's poster opens the amusement park.
    if (days >= kDefaultDays) {
      EXPECT_TRUE(unseen.empty()) << "scenes never visited: " << Joined(unseen);
    }

    // What the first half had: every event it ran or offered.
    std::set<std::string> season, firstHalf, secondHalf;
    std::string perDay;  // distinct events of each day, walks left out
    for (const Day& d : player.Days()) {
      const std::set<std::string> happened = Happenings(d.distinct, town);
      perDay += std::to_string(happened.size()) + " ";
      EXPECT_GE(happened.size(), static_cast<std::size_t>(kDayDistinctFloor))
          << "day " << d.day << " had " << happened.size() << " distinct events (at least " << kDayDistinctFloor
          << " are needed): " << Joined(happened);
      season.insert(happened.begin(), happened.end());
      if (d.day <= kFirstHalfDays) {
        firstHalf.insert(happened.begin(), happened.end());
        firstHalf.insert(d.offered.begin(), d.offered.end());
      } else {
        secondHalf.insert(happened.begin(), happened.end());
      }
    }
    if (days >= kDefaultDays) {
      EXPECT_GE(season.size(), static_cast<std::size_t>(kSeasonDistinctFloor))
          << "the season had " << season.size() << " distinct events, "
          << kSeasonDistinctFloor - static_cast<int>(season.size()) << " short of " << kSeasonDistinctFloor << ": "
          << Joined(season);
    }
    // The season in a few lines for the one who runs it by hand (walks through doors left out).
    std::printf("seed %d: %zu distinct events over %d days; per day: %s\n", seed, season.size(), days, perDay.c_str());
    const auto games = player.MiniGamesPlayed();
    std::printf("seed %d: %d ads in %d parts of the day; fish played %d times, copy %d (open from day %d)\n", seed,
                player.AdsWatched(), player.RangesPlayed(), games.contains("fish") ? games.at("fish") : 0,
                games.contains("copy") ? games.at("copy") : 0, player.CopyUnlockedOn());
    if (days > kFirstHalfDays) {
      std::set<std::string> late;
      std::set_difference(secondHalf.begin(), secondHalf.end(), firstHalf.begin(), firstHalf.end(),
                          std::inserter(late, late.end()));
      std::printf("seed %d: new in days %d to %d: %s\n", seed, kFirstHalfDays + 1, days, Joined(late).c_str());
      EXPECT_FALSE(late.empty()) << "days " << kFirstHalfDays + 1 << " to " << days
                                 << " brought no event that days 1 to " << kFirstHalfDays
                                 << " did not already run or offer; they ran: " << Joined(secondHalf);
    }
    EXPECT_EQ(game.Close(), 0);
  }
}

}  // namespace
