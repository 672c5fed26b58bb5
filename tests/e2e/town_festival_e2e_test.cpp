#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "e2e/run_tumo.h"
#include "tumo_build_paths.h"

// The town's third and fourth weeks played by taps on the shipped content: a
// save past its tutorial is forced on to the right game day, the device clock
// is set to the part of the day a scene is visited in, and each event is met
// by tapping its object and answering as a player would. 2026-06-06 is a
// Saturday, 2026-06-07 a Sunday.

namespace {

using nlohmann::json;

// A player of one save: walks the town and plays what it meets.
class TownPlayer {
 public:
  explicit TownPlayer(const std::string& save, const std::string& clock)
      : game_("--clock " + clock + " --seed 5 --save " + FreshSavePath(save)) {
    for (const std::string& line : kPastTutorial) game_(json::parse(line));
    Frames(kStartFrames);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TUMO_TEST_ASSETS) / "scenes")) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const json layout = json::parse(in, nullptr, false);
      if (!layout.is_object()) continue;
      for (const json& object : layout.value("objects", json::array()))
        onRightHalf_[object.value("Id", "")] = object.value("x", 0.0) > layout.value("width", 1080.0) / 2;
    }
  }

  TumoSession game_;
  std::map<std::string, bool> onRightHalf_;  // the object stands right of its scene's centre

  json Cmd(const json& command) { return game_(command); }
  void Frames(int n) { Cmd({{"cmd", "frames"}, {"n", n}}); }
  json State() { return Cmd({{"cmd", "state"}}); }
  json Resources() { return State()["resources"]; }
  int Money() { return Resources()["money"]; }
  int Gold() { return Resources()["gold"]; }
  int Energy() { return Resources()["energy"]; }
  int GameDay() { return State()["gameDay"]; }
  json Child() { return State()["player"]["Characters"][0]; }
  json Events() { return Cmd({{"cmd", "events"}}); }
  std::string HudPopup() {
    const json popup = Cmd({{"cmd", "hud"}})["popup"];
    return popup.is_string() ? popup.get<std::string>() : "";
  }

  // A test aid: runs an effect cell and closes what it shows.
  void Effect(const std::string& text) {
    Cmd({{"cmd", "effect"}, {"text", text}});
    Play();
  }

  // Closes the greetings and chats that come by themselves (a phase's
  // greeting, a scene's own show), declining any question with its last
  // answer, until nothing loads and taps reach the scene.
  bool Calm() {
    for (int step = 0; step < 600; ++step) {
      const json ui = Cmd({{"cmd", "ui"}});
      const json popup = Cmd({{"cmd", "popup"}});
      if (ui["loading"] == false && popup["open"] == false && ui["lockSceneControl"] == 0) return true;
      if (popup["open"] == true && popup["revealed"] == true && !popup["choices"].empty())
        Cmd({{"cmd", "tapNode"}, {"name", "C" + std::to_string(popup["choices"].size()) + "Obj"}});
      else if (popup["open"] == true)
        Cmd({{"cmd", "tap"}, {"x", 540}, {"y", 1500}});
      Frames(10);
    }
    return false;
  }

  // Forces the day cycle on to game day `day`.
  void ToDay(int day) {
    for (int steps = 0; steps < 200 && GameDay() < day; ++steps) {
      Cmd({{"cmd", "forceNext"}});
      Frames(20);
    }
    ASSERT_TRUE(Calm());
    ASSERT_GE(GameDay(), day);
  }

  // Sets the device clock to `local`, stores `phase`, draws its events and goes to `scene`.
  void At(const std::string& local, const std::string& phase, const std::string& scene) {
    Cmd({{"cmd", "clock"}, {"at", local}});
    Cmd({{"cmd", "phase"}, {"set", phase}});
    Cmd({{"cmd", "refresh"}, {"time", phase}});
    Cmd({{"cmd", "load"}, {"scene", scene}, {"screen", "None"}});
    Frames(30);
  }

  // Taps a node (a scene object, or a log above the object `near`), panning a wide scene until it is in view.
  bool Tap(const std::string& id, const std::string& near = "") {
    json tapped = Cmd({{"cmd", "tapNode"}, {"name", id}});
    for (int drags = 0; drags < 3 && tapped["error"] == "not visible"; ++drags) {
      const bool right = onRightHalf_[near.empty() ? id : near];
      Cmd({{"cmd", "drag"}, {"x", right ? 900 : 180}, {"y", 300}, {"toX", right ? 180 : 900}, {"toY", 300}});
      Frames(10);
      tapped = Cmd({{"cmd", "tapNode"}, {"name", id}});
    }
    Frames(5);
    return tapped["ok"] == true;
  }

  // Plays the chats that run now to their end, taking at each question the
  // answer whose text starts with the next of `answers`; returns every
  // sentence shown, without its tags, and the answers that were not offered.
  struct Played {
    std::vector<std::string> sentences;
    std::vector<std::string> missing;
    bool Shows(const std::string& part) const {
      return std::any_of(sentences.begin(), sentences.end(),
                         [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    std::string All() const {
      std::string text;
      for (const std::string& s : sentences) text += s + " | ";
      return text;
    }
  };
  Played Play(std::vector<std::string> answers = {}) {
    Played played;
    std::string last;
    for (int step = 0; step < 400; ++step) {
      json popup = Cmd({{"cmd", "popup"}});
      if (popup["open"] != true) {
        Frames(15);
        popup = Cmd({{"cmd", "popup"}});
        if (popup["open"] != true) break;
      }
      if (popup["revealed"] != true) {  // the sentence is still being written out
        Frames(10);
        continue;
      }
      const std::string text = Plain(popup["text"]);
      if (text != last) played.sentences.push_back(text);
      last = text;
      const json& choices = popup["choices"];
      if (choices.empty()) {
        Cmd({{"cmd", "tap"}, {"x", 540}, {"y", 1500}});
      } else {
        std::size_t pick = choices.size() - 1;
        if (!answers.empty()) {
          pick = choices.size();
          for (std::size_t i = choices.size(); i-- > 0;)
            if (Plain(choices[i]).starts_with(answers.front())) pick = i;
          if (pick == choices.size()) {
            played.missing.push_back(answers.front() + " (offered: " + choices.dump() + ")");
            pick = choices.size() - 1;
          }
          answers.erase(answers.begin());
        }
        Cmd({{"cmd", "tapNode"}, {"name", "C" + std::to_string(pick + 1) + "Obj"}});
        last.clear();
      }
      Frames(5);
    }
    for (const std::string& answer : answers) played.missing.push_back(answer + " (no question came)");
    return played;
  }

  // Taps an object and plays what it starts.
  Played TapAndPlay(const std::string& id, std::vector<std::string> answers = {}) {
    if (!Tap(id)) return Played{{}, {"could not tap " + id}};
    return Play(std::move(answers));
  }

  static std::string Plain(const json& text) {
    static const std::regex tag("<[^>]*>");
    return std::regex_replace(text.get<std::string>(), tag, "");
  }

  bool ObjectShows(const std::string& id) {
    const json scene = Cmd({{"cmd", "scene"}});
    for (const json& object : scene["objects"])
      if (object["id"] == id) return object["active"] == true && object["visible"] == true;
    return false;
  }
  std::string EventAt(const std::string& source) {
    const json event = Events()["registry"]["dataBySource"].value(source, json());
    return event.is_string() ? event.get<std::string>() : "";
  }
  bool HasDiary(const std::string& key) {
    const std::string text = Child().dump();
    return text.find("character_dairy_" + key) != std::string::npos;
  }
  bool Triggers(const std::string& eventId) {
    const std::string text = Events()["triggers"].dump();
    return text.find("\"" + eventId + "\"") != std::string::npos;
  }
  // A job offered because the purse is short opens the mini-game menu; it is closed again.
  bool JobMenuOpenedAndClosed() {
    Frames(10);
    const bool open = HudPopup() == "MiniGameMenu";
    Cmd({{"cmd", "tapNode"}, {"name", "MiniGameMenuCloseButton"}});
    Frames(20);
    return open && HudPopup().empty();
  }
};

// The festival: announced after two weeks, prepared (a lantern bought with
// gold, a parade place and a stall bought with money, a job offered when the
// money is short), held on a weekend after day 25 with the child marching,
// selling and playing, closed by the lanterns and remembered the next morning.
TEST(TownFestivalE2E, TheTownPreparesHoldsAndRemembersItsLanternFestival) {
  TownPlayer p("town-festival", "2026-06-06T08:00:00");
  // Two weeks are the old content's: the town map says nothing of a festival on day 14.
  p.ToDay(14);
  p.At("2026-06-06T08:10:00", "MorningEnd", "MainMenu");
  EXPECT_FALSE(p.Play().Shows("Lantern Festival"));

  p.ToDay(15);
  p.At("2026-06-06T08:20:00", "MorningEnd", "MainMenu");
  const TownPlayer::Played announced = p.Play();
  EXPECT_TRUE(announced.Shows("The Lantern Festival comes at the end of the month")) << announced.All();
  EXPECT_TRUE(p.Triggers("Fest_Close")) << "the festival is packed away sixteen days on, its lanterns lit or not";
  p.Effect("setResource[money][10]&setResource[gold][20]&setResource[energy][100]");

  p.ToDay(17);
  // The stall costs more than the purse holds: the shopkeeper sends the player to a job.
  p.At("2026-06-06T14:00:00", "AfternoonStart", "ShoppingStreet");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played shortOfMoney = p.TapAndPlay("shopkeeper", {"Find a job"});
  EXPECT_TRUE(shortOfMoney.missing.empty()) << shortOfMoney.missing.front();
  EXPECT_TRUE(p.JobMenuOpenedAndClosed());
  p.Effect("setResource[money][100]");

  // Two days later, with the money: the stall, the family lantern and the parade place.
  p.ToDay(19);
  p.At("2026-06-06T14:05:00", "AfternoonStart", "ShoppingStreet");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played stall = p.TapAndPlay("shopkeeper", {"Rent a stall"});
  EXPECT_TRUE(stall.missing.empty()) << stall.All();
  EXPECT_TRUE(stall.Shows("The stall is yours!")) << stall.All();
  EXPECT_EQ(p.Money(), 75);

  p.At("2026-06-06T14:10:00", "AfternoonEnd", "Plaza");
  ASSERT_TRUE(p.Calm());
  // The fair's poster, which the forced days never read, comes before the festival's lanterns.
  if (p.EventAt("noticeBoard") == "Plaza_Poster") {
    p.TapAndPlay("noticeBoard");
    p.At("2026-06-06T14:12:00", "AfternoonEnd", "Plaza");
    ASSERT_TRUE(p.Calm());
  }
  EXPECT_FALSE(p.ObjectShows("familyLantern"));
  const int goldBefore = p.Gold();
  const TownPlayer::Played lantern = p.TapAndPlay("noticeBoard", {"Our family lantern"});
  EXPECT_TRUE(lantern.Shows("Your family's lantern now shines over the plaza")) << lantern.All();
  EXPECT_EQ(p.Gold(), goldBefore - 5);
  EXPECT_TRUE(p.ObjectShows("familyLantern"));

  p.At("2026-06-06T14:15:00", "AfternoonStart", "AmusementPark");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played parade = p.TapAndPlay("carousel", {"Sign up to march"});
  EXPECT_TRUE(parade.Shows("Signed up!")) << parade.All();
  EXPECT_EQ(p.Money(), 60);

  // The festival weekend.
  p.Cmd({{"cmd", "clock"}, {"at", "2026-06-07T07:00:00"}});
  p.ToDay(26);
  // The child that signed up marches in the parade, and says so itself.
  p.At("2026-06-07T08:30:00", "MorningEnd", "ShoppingStreet");
  const TownPlayer::Played march = p.Play({"I'm so proud of you!"});
  EXPECT_TRUE(march.Shows("I'm in the parade!") || march.Shows("My lantern hat is the brightest!")) << march.All();
  EXPECT_FALSE(march.Shows("rides on your shoulders")) << "the watchers' parade ran too: " << march.All();
  EXPECT_EQ(p.Child()["CurrentSceneId"], static_cast<int>(tumo::SceneId::ShoppingStreet)) << "the child marches down the shopping street";
  EXPECT_TRUE(p.HasDiary("fest_marched"));

  // The stall sells until the afternoon: offered in the morning's second half,
  // so the wait keeps the morning only as long as its own hours.
  ASSERT_TRUE(p.Calm());
  const int energy = p.Energy();
  const TownPlayer::Played lemonade = p.TapAndPlay("clothesStall", {"Sell lemonade!"});
  EXPECT_TRUE(lemonade.Shows("Your very own stall!")) << lemonade.All();
  EXPECT_EQ(p.Energy(), energy - 15);
  EXPECT_NE(p.Events()["waiting"].dump().find("waiting_lemonadeStall"), std::string::npos);

  // At noon the lemonade is sold out: its log pays.
  p.Cmd({{"cmd", "clock"}, {"at", "2026-06-07T13:05:00"}});
  p.Frames(30);
  const int beforeSale = p.Money();
  ASSERT_TRUE(p.Tap("waiting_lemonadeStall", "clothesStall"));
  const TownPlayer::Played sold = p.Play();
  EXPECT_TRUE(sold.Shows("Every cup is sold!")) << sold.All();
  EXPECT_EQ(p.Money(), beforeSale + 60);
  ASSERT_TRUE(p.Calm());

  // Stalls: a job when the purse is empty, a treat for gold, a game for money.
  p.At("2026-06-07T13:10:00", "AfternoonStart", "ShoppingStreet");
  ASSERT_TRUE(p.Calm());
  const int savings = p.Money();
  p.Effect("setResource[money][5]");
  const TownPlayer::Played broke = p.TapAndPlay("fruitStall", {"Find a job"});
  EXPECT_TRUE(broke.Shows("The purse says no")) << broke.All();
  EXPECT_TRUE(p.JobMenuOpenedAndClosed());
  p.Effect("setResource[money][" + std::to_string(savings) + "]");
  p.At("2026-06-07T14:00:00", "AfternoonEnd", "ShoppingStreet");
  ASSERT_TRUE(p.Calm());
  const int gold = p.Gold();
  const TownPlayer::Played cake = p.TapAndPlay("snackStall", {"Golden honey cake"});
  EXPECT_TRUE(cake.missing.empty()) << cake.All();
  EXPECT_EQ(p.Gold(), gold - 3);
  const TownPlayer::Played game = p.TapAndPlay("fruitStall", {""});
  EXPECT_TRUE(game.Shows("Clink!") || game.Shows("The net tears") || game.Shows("Five rings, five bottles!")) << game.All();
  EXPECT_TRUE(savings - p.Money() == 8 || savings - p.Money() == 15) << savings << " -> " << p.Money();
  p.Effect("setResource[money][50]");

  // Dusk: the lanterns close the festival and the family walks home.
  p.At("2026-06-07T19:00:00", "EveningStart", "Plaza");
  ASSERT_TRUE(p.Calm());
  EXPECT_TRUE(p.ObjectShows("familyLantern"));
  const TownPlayer::Played lanterns = p.TapAndPlay("fountain", {"A paper lantern"});
  EXPECT_TRUE(lanterns.Shows("the lanterns glow")) << lanterns.All();
  EXPECT_TRUE(lanterns.Shows("you walk home under a sky full of lanterns")) << lanterns.All();
  EXPECT_EQ(p.Money(), 40);
  EXPECT_EQ(p.Child()["CurrentSceneId"], static_cast<int>(tumo::SceneId::Home)) << "the child walked home";
  EXPECT_TRUE(p.Triggers("Fest_AfterGlow"));
  // The festival's stalls are packed away: a festival afternoon offers them no more.
  p.Cmd({{"cmd", "refresh"}, {"time", "AfternoonEnd"}});
  EXPECT_NE(p.EventAt("snackStall"), "Fest_Stalls");
  EXPECT_NE(p.EventAt("fruitStall"), "Fest_StallGame");

  // The morning after.
  p.Cmd({{"cmd", "clock"}, {"at", "2026-06-08T08:00:00"}});
  p.Cmd({{"cmd", "phase"}, {"set", "EveningEnd"}});
  p.Cmd({{"cmd", "forceNext"}});
  p.Frames(30);
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played after = p.TapAndPlay("bed", {""});
  EXPECT_TRUE(after.Shows("lantern")) << after.All();
  EXPECT_TRUE(p.HasDiary("fest_afterglow"));
  EXPECT_EQ(p.game_.Close(), 0);
}

// Spending in town: a bike saved up for (a job when it is too dear), which
// opens rides at the park; a gift for Grandma, answered by her call the next
// afternoon; a portrait and a balloon ride bought with gold.
TEST(TownFestivalE2E, MoneyAndGoldBuyABikeAGiftAPortraitAndABalloonRide) {
  TownPlayer p("town-spending", "2026-06-06T08:00:00");
  p.ToDay(19);
  p.Effect("setResource[money][30]&setResource[gold][20]&setResource[energy][100]&unlockScene[AmusementPark]");

  p.At("2026-06-06T08:30:00", "MorningEnd", "ShoppingStreet");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played dear = p.TapAndPlay("clothesStall", {"Find a job"});
  EXPECT_TRUE(dear.Shows("60")) << dear.All();
  EXPECT_TRUE(p.JobMenuOpenedAndClosed());
  p.Effect("setResource[money][100]");
  p.At("2026-06-06T08:35:00", "MorningEnd", "ShoppingStreet");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played bike = p.TapAndPlay("clothesStall", {"Buy the bike"});
  EXPECT_TRUE(bike.Shows("Try it by the park swings")) << bike.All();
  EXPECT_EQ(p.Money(), 40);
  EXPECT_TRUE(p.HasDiary("bike"));

  const TownPlayer::Played gift = p.TapAndPlay("fruitStall", {"Send them to Grandma"});
  EXPECT_TRUE(gift.Shows("Grandma's address")) << gift.All();
  EXPECT_EQ(p.Money(), 15);
  EXPECT_TRUE(p.Triggers("Town2_GrandmaThanks"));

  p.At("2026-06-06T08:40:00", "MorningEnd", "Plaza");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played portrait = p.TapAndPlay("fountain", {"Take our picture"});
  EXPECT_TRUE(portrait.Shows("Flash!")) << portrait.All();
  EXPECT_EQ(p.Gold(), 17);
  EXPECT_EQ(p.Child()["CurrentSceneId"], static_cast<int>(tumo::SceneId::Plaza)) << "the child poses at the plaza";

  p.At("2026-06-06T08:45:00", "MorningEnd", "AmusementPark");
  ASSERT_TRUE(p.Calm());
  const TownPlayer::Played balloon = p.TapAndPlay("ticketBooth", {"Up we go!"});
  EXPECT_TRUE(balloon.Shows("look like toys")) << balloon.All();
  EXPECT_EQ(p.Gold(), 9);
  EXPECT_TRUE(p.HasDiary("balloon"));

  // The next afternoon: Grandma calls, and the bike waits at the park.
  p.Cmd({{"cmd", "clock"}, {"at", "2026-06-07T07:00:00"}});
  p.ToDay(20);
  p.At("2026-06-07T14:00:00", "AfternoonEnd", "Home");
  ASSERT_TRUE(p.Calm());
  const int gold = p.Gold();  // Grandma's Sunday visit has brought some too
  const TownPlayer::Played thanks = p.TapAndPlay("phone");
  EXPECT_TRUE(thanks.Shows("peach") || thanks.Shows("Peach")) << thanks.All();
  EXPECT_EQ(p.Gold(), gold + 3);
  p.At("2026-06-07T14:10:00", "AfternoonEnd", "Park");
  ASSERT_TRUE(p.Calm());
  // A friend met at the swings comes first when the player has not met it yet.
  if (p.EventAt("swing") == "Park_NewFriend") {
    p.TapAndPlay("swing", {"Leave it be"});
    p.At("2026-06-07T14:15:00", "AfternoonEnd", "Park");
    ASSERT_TRUE(p.Calm());
  }
  ASSERT_EQ(p.EventAt("swing"), "Town2_BikeRide");
  const TownPlayer::Played ride = p.TapAndPlay("swing", {""});
  EXPECT_TRUE(ride.Shows("ride") || ride.Shows("seat")) << ride.All();
  EXPECT_EQ(p.Child()["CurrentSceneId"], static_cast<int>(tumo::SceneId::Park)) << "the child rides at the park";
  EXPECT_EQ(p.game_.Close(), 0);
}

}  // namespace
