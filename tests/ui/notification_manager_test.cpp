#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../world/world_fixture.h"
#include "asking_notifier.h"
#include "engine/app/notifier.h"
#include "localization/localization_manager.h"
#include "persistence/save_game_manager.h"
#include "hud/notification_manager.h"

namespace {

using tumo::GameTime;
using tumo::Language;
using tumo::NotificationManager;
using tumo::SceneId;

// A game on a weekday morning whose event table holds one special event of
// the afternoon, with the waiting manager of the game; its notifications go to
// the silent notifier, which keeps them.
class NotificationTest : public WorldFixture {
 protected:
  NotificationTest() : WorldFixture("afternoonSpecial,as,s[Home]:so[oven],x,,0,GameDayMoreThan[0],100,1,1,0,0\n") {
    SetClock("2026-03-02T10:00:00");
    system->playerData.CurrentGameTime = GameTime::MorningStart;
    notifications = NotificationManager::ins();
  }
  const std::vector<engine::Notifier::Notice>& Posted() { return game->Engine().Notifications().Posted(); }
  void Hide() { game->Engine().SetWindowShown(false); }
  // A waiting task of `seconds` at Home's oven (it waits there to be collected).
  void Wait(const std::string& wid, int seconds = 60) {
    waiting->CreateWaitingEvent(wid, seconds, GameTime::None, "0", SceneId::Home, "oven");
  }
  // Frames whose time adds up to `seconds`, the clock going with them.
  void Pass(float seconds) {
    for (; seconds > 0; seconds -= 10) game->Engine().Step(seconds < 10 ? seconds : 10);
  }
  std::vector<std::string> Bodies() {
    std::vector<std::string> bodies;
    for (const auto& notice : Posted()) bodies.push_back(notice.body);
    return bodies;
  }

  NotificationManager* notifications = nullptr;
};

}  // namespace

// A finished wait nudges only a player who cannot see the game and has the
// switch on, in the language of the moment, with the wait's own text when
// the terms have one and the general text otherwise; the child's name shows
// without the chat's markup.
TEST_F(NotificationTest, AFinishedWaitNudgesAPlayerWhoCannotSeeTheGame) {
  struct Case {
    const char* what;
    bool hidden;
    bool on;
    Language language;
    const char* wid;
    std::vector<std::string> bodies;
  };
  const Case cases[] = {
      {"the window shows", false, true, Language::English, "waiting_schoolClass", {}},
      {"minimised", true, true, Language::English, "waiting_schoolClass", {"Tumo is back from school!"}},
      {"switched off", true, false, Language::English, "waiting_schoolClass", {}},
      {"in Traditional Chinese", true, true, Language::ChineseTrad, "waiting_schoolClass", {"豬豬 放學回來了！"}},
      {"a wait without a text of its own", true, true, Language::Cantonese, "waiting_mystery",
       {"你等緊嘅嘢搞掂喇，快啲嚟睇下！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->Engine().SetWindowShown(!c.hidden);
    notifications->ToggleNotification(c.on);
    tumo::LocalizationManager::Instance()->ChangeLanguage(c.language);
    const std::size_t before = Posted().size();
    Wait(c.wid);
    Pass(59);
    EXPECT_EQ(Posted().size(), before) << "the wait is not over yet";
    Pass(1);
    const std::vector<std::string> bodies = Bodies();
    EXPECT_EQ(std::vector<std::string>(bodies.begin() + static_cast<std::ptrdiff_t>(before), bodies.end()), c.bodies);
    for (std::size_t i = before; i < Posted().size(); ++i) EXPECT_EQ(Posted()[i].title, "Tumo Town");
    waiting->TriggerWaitingEvent(c.wid);  // collected, so the next case may wait again
    Pass(60);                             // and a minute later a nudge may go out
  }
}

// Waits that end together are told one at a time, a minute apart, each once.
TEST_F(NotificationTest, NudgesGoOutOneAMinute) {
  Hide();
  for (const char* wid : {"waiting_nap", "waiting_cookies", "waiting_dogWalk"}) Wait(wid);
  Pass(60);
  EXPECT_EQ(Bodies(), std::vector<std::string>{"Tumo is awake after a nap!"});
  EXPECT_EQ(notifications->Queued().size(), 2u);
  Pass(59);
  EXPECT_EQ(Posted().size(), 1u) << "less than a minute after the last one";
  Pass(1);
  EXPECT_EQ(Posted().size(), 2u);
  Pass(120);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"Tumo is awake after a nap!",
                                                "The cookies are ready to come out of the oven!",
                                                "The dog walk is over. The neighbours are waiting for you!"}));
  EXPECT_TRUE(notifications->Queued().empty());
}

// The minute between nudges is the device's: the frames of a hidden browser
// page come a second (or a minute) apart and each counts a tenth of a second
// of frame time; a clock set back does not hold the next nudge.
TEST_F(NotificationTest, TheMinuteBetweenNudgesIsTheDevicesClock) {
  struct Case {
    const char* what;
    double clockSeconds;  // the clock's move over the frame that follows the first nudge
    float frameSeconds;
    bool second;  // the second nudge goes out in that frame
  };
  const Case cases[] = {
      {"a minute of the clock in a tenth of a second of frames", 60, 0.1f, true},
      {"a second of the clock in a minute of frames", -59, 60, false},
      {"the clock set back", -3600, 0.1f, true},
  };
  Hide();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pass(60);
    const std::size_t before = Posted().size();
    Wait("waiting_nap");
    Wait("waiting_cookies");
    Pass(60);
    ASSERT_EQ(Posted().size(), before + 1);
    game->Engine().TestClock()->Advance(c.clockSeconds);
    game->Engine().Step(c.frameSeconds);
    EXPECT_EQ(Posted().size(), before + (c.second ? 2 : 1));
    for (const char* wid : {"waiting_nap", "waiting_cookies"}) waiting->TriggerWaitingEvent(wid);
    Pass(60);
  }
}

// The nudges still waiting their turn are dropped once the player sees the
// game again or switches them off.
TEST_F(NotificationTest, NudgesWaitingTheirTurnAreDroppedWhenTheyAreNoLongerWanted) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the window shows again", [this] { game->Engine().SetWindowShown(true); }},
      {"switched off", [this] { notifications->ToggleNotification(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hide();
    notifications->ToggleNotification(true);
    Pass(60);
    const std::size_t before = Posted().size();
    Wait("waiting_nap");
    Wait("waiting_cookies");
    Pass(60);
    ASSERT_EQ(Posted().size(), before + 1);
    c.act();
    Pass(1);
    Hide();
    notifications->ToggleNotification(true);
    Pass(120);
    EXPECT_EQ(Posted().size(), before + 1);
    for (const char* wid : {"waiting_nap", "waiting_cookies"}) waiting->TriggerWaitingEvent(wid);
  }
}

// A new part of the day nudges when something waits for the player there: a
// special event of the afternoon, or a finished wait still to be collected.
TEST_F(NotificationTest, ANewPartOfTheDayNudgesWhenSomethingWaits) {
  struct Case {
    const char* what;
    GameTime from, to;
    bool finishedWait;
    std::vector<std::string> bodies;
  };
  const Case cases[] = {
      {"an afternoon with its special event", GameTime::MorningEnd, GameTime::AfternoonStart, false,
       {"The afternoon has begun. Something is waiting for you in town!"}},
      {"an evening with nothing", GameTime::AfternoonEnd, GameTime::EveningStart, false, {}},
      {"an evening with a wait to collect", GameTime::AfternoonEnd, GameTime::EveningStart, true,
       {"Evening is here. Something is waiting for you at home!"}},
      {"the end of a part, not a new one", GameTime::AfternoonStart, GameTime::AfternoonEnd, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.finishedWait) {
      Wait("waiting_nap");
      Pass(60);  // while the game shows: no nudge of its own
    }
    system->ChangeGameTime(c.from, true);
    Hide();
    Pass(60);
    const std::size_t before = Posted().size();
    system->ChangeGameTime(c.to, true);
    Pass(1);
    const std::vector<std::string> bodies = Bodies();
    EXPECT_EQ(std::vector<std::string>(bodies.begin() + static_cast<std::ptrdiff_t>(before), bodies.end()), c.bodies);
    game->Engine().SetWindowShown(true);
    if (c.finishedWait) waiting->TriggerWaitingEvent("waiting_nap");
  }
}

// The switch is a record of its own, written when switched and read by the
// whole-game load; a save without it has notifications on.
TEST_F(NotificationTest, TheSwitchIsARecordOfTheSave) {
  const std::string key(tumo::SaveGameManager::KeyNotificationToggle);
  EXPECT_TRUE(notifications->GetNotificationToggle());
  EXPECT_FALSE(Records().Has(key));
  notifications->ToggleNotification(false);
  EXPECT_EQ(Records().Load(key, ""), "false");
  Records().Save(key, "true");
  system->LoadAll();
  EXPECT_TRUE(notifications->GetNotificationToggle());
  Records().Remove(key);
  notifications->ToggleNotification(false);
  Records().Remove(key);
  system->LoadAll();
  EXPECT_TRUE(notifications->GetNotificationToggle()) << "a save without the record";
}

// Where the player must allow notifications (a browser page), the switch is
// off in a save without its record; switching it on asks, and only a refusal
// switches it off again and tells the caller, unless the player switched it
// off meanwhile.
TEST_F(NotificationTest, WhereNotificationsMustBeAllowedSwitchingOnAsksAndARefusalSwitchesOff) {
  struct Case {
    const char* what;
    bool allowed;
    bool offMeanwhile;
    bool on;
    int refusals;
  };
  const Case cases[] = {
      {"allowed", true, false, true, 0},
      {"refused", false, false, false, 1},
      {"refused after the player switched it off", false, true, false, 0},
  };
  const std::string key(tumo::SaveGameManager::KeyNotificationToggle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto owned = std::make_unique<AskingNotifier>();
    AskingNotifier& asking = *owned;
    game->Engine().UseNotifier(std::move(owned));
    Records().Remove(key);
    system->LoadAll();
    EXPECT_FALSE(notifications->GetNotificationToggle()) << "a save without the record";
    int refusals = 0;
    notifications->ToggleNotification(true, [&refusals] { ++refusals; });
    ASSERT_TRUE(asking.Asking());
    EXPECT_TRUE(notifications->GetNotificationToggle()) << "on while the question is open";
    if (c.offMeanwhile) notifications->ToggleNotification(false);
    asking.Answer(c.allowed);
    EXPECT_EQ(notifications->GetNotificationToggle(), c.on);
    EXPECT_EQ(Records().Load(key, ""), c.on ? "true" : "false");
    EXPECT_EQ(refusals, c.refusals);
    EXPECT_EQ(asking.asked, 1) << "switching off asks nothing";
  }
}
