/*
 * Tests the analytics reports from the game's hooks down to the database. The AnalyticsTest cases
 * run on the game that AdFixture sets up and compare the recorded rows and log lines. The
 * LocalAnalyticsLog cases open a database file of their own and check how texts are stored and
 * what happens when rows are refused. The last case joins both: a whole game whose report log is
 * full must still change phase and save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>


#include "persistence/save_game_manager.h"
#include "store/ad_fixture.h"

namespace {

using nlohmann::ordered_json;
using tumo::AnalyticsRow;
using tumo::GameTime;

class AnalyticsTest : public AdFixture {
 protected:
  // With no reports it gives an empty row, so a missing report shows up as a failed comparison and
  // not as a read from an empty vector.
  AnalyticsRow Last() {
    const std::vector<AnalyticsRow> rows = Reports();
    return rows.empty() ? AnalyticsRow{} : rows.back();
  }
};

TEST_F(AnalyticsTest, EveningEndOnDayThreeIsReportedWithItsShortNameAndDay) {
  system->playerData.GameDay = 3;
  // One forced step leads from here to EveningEnd, the phase whose report is examined.
  system->playerData.CurrentGameTime = GameTime::EveningStart;
  system->ForceNextGameTime();
  ASSERT_EQ(system->GetCurrentGameTime(), GameTime::EveningEnd);
  const AnalyticsRow row = Last();
  EXPECT_EQ(row.name, "reach_game_time");
  // The day is expected as the text "3"; a JSON number 3 would not compare equal.
  EXPECT_EQ(row.params, (ordered_json{{"gameTime", "ee"}, {"currentGameDayCount", "3"}}));
  EXPECT_EQ(row.time, Now());
  // An exact count, so a phase change that reported twice would fail too.
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Analytics Manager: LogGameTime Recorded"), 1);
}

TEST_F(AnalyticsTest, AnAdShownDuringTheTutorialCarriesADashForThePhase) {
  system->playerData.CurrentGameTime = GameTime::Tutorial;
  system->playerData.GameDay = 2;
  Ads().ShowAd(tumo::RewardAdType::rewardedVideo);
  // Checked first, because the row below means little if the ad was never shown.
  ASSERT_TRUE(Layer().Showing());
  const AnalyticsRow row = Last();
  EXPECT_EQ(row.name, "watch_ad");
  EXPECT_EQ(row.params, (ordered_json{{"current_energy", "30"},
                                      {"total_event_triggered_count", std::to_string(system->GetTotalEventTriggerCount())},
                                      {"total_game_day_count", "2"},
                                      {"current_game_time", "-"}}));
}

// Each report through its hook: the row it leaves and the line it logs (none for an ad).
struct ReportCase {
  const char* name;
  std::function<void(tumo::AnalyticsHooks&)> report;
  ordered_json params;
  const char* logLine;
};

TEST_F(AnalyticsTest, EachReportIsOneRowWithItsNameAndParametersInOrder) {
  // The purchase case counts 3000000000 events, more than a 32-bit int can hold (2147483647), so a
  // narrowing anywhere on the way would change the text.
  const std::vector<ReportCase> cases = {
      {"reach_game_time", [](tumo::AnalyticsHooks& a) { a.LogGameTime(GameTime::AfternoonStart, 12); },
       {{"gameTime", "as"}, {"currentGameDayCount", "12"}}, "Analytics Manager: LogGameTime Recorded"},
      {"activate_critical_event", [](tumo::AnalyticsHooks& a) { a.LogCriticalEvent("Home_Breakfast", GameTime::MorningStart, 4); },
       {{"eventId", "Home_Breakfast"}, {"currentGameTime", "ms"}, {"currentGameDayCount", "4"}},
       "Analytics Manager: LogCriticalEvent Recorded"},
      {"choose_dialogue", [](tumo::AnalyticsHooks& a) { a.LogChooseDialogue("tumo_afternoon_2", 2, 5); },
       {{"dialogueId", "tumo_afternoon_2"}, {"choice_id", "2"}, {"dialogueTriggeredCount", "5"}},
       "Analytics Manager: LogChooseDialogue Recorded"},
      {"finish_mini_game", [](tumo::AnalyticsHooks& a) { a.LogFinishedMiniGame("fish", 870); },
       {{"mini_game_id", "fish"}, {"score", "870"}}, "Analytics Manager: LogFinishedMiniGame Recorded"},
      {"purchase_iap", [](tumo::AnalyticsHooks& a) { a.LogPurchaseIAP("kq_money_500", 3000000000LL, 9); },
       {{"product_id", "kq_money_500"}, {"total_event_triggered_count", "3000000000"}, {"total_game_day_count", "9"}},
       "Analytics Manager: LogPurchaseIAP Recorded"},
      {"watch_ad", [](tumo::AnalyticsHooks& a) { a.LogShowAd(42, 17, 6, GameTime::EveningEnd); },
       {{"current_energy", "42"}, {"total_event_triggered_count", "17"}, {"total_game_day_count", "6"},
        {"current_game_time", "ee"}},
       nullptr},
  };
  for (const ReportCase& c : cases) {
    // Rows pile up over the cases, so the growth is measured from here; the log is cleared
    // instead, which makes its counts belong to one case.
    const std::size_t before = Reports().size();
    logs.Clear();
    c.report(Hooks().analytics);
    const std::vector<AnalyticsRow> rows = Reports();
    ASSERT_EQ(rows.size(), before + 1) << c.name;
    EXPECT_EQ(rows.back().name, c.name);
    // Comparing the dumped text makes the order of the parameters count, as well as the quotes
    // around numbers.
    EXPECT_EQ(rows.back().params.dump(), c.params.dump()) << c.name;
    // Counting by the shared prefix catches an extra line of any report, and shows that the ad
    // case logs none. The check below then pins which line it was.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Analytics Manager: "), c.logLine ? 1 : 0) << c.name;
    if (c.logLine) {
      EXPECT_EQ(logs.Count(engine::LogLevel::Info, c.logLine), 1) << c.name;
    }
  }
}

TEST_F(AnalyticsTest, PushCallbacksOnlyLogAndLeaveMessagesUnhandled) {
  tumo::AnalyticsManager& manager = *tumo::AnalyticsManager::ins();
  auto& service = dynamic_cast<tumo::LocalAnalyticsService&>(manager.Service());
  // The manager must have registered itself with the service, or the push callbacks would not
  // reach it.
  ASSERT_EQ(service.Listener(), &manager);
  EXPECT_EQ(service.ApiKey(), manager.ANALYTICS_API_KEY);
  EXPECT_EQ(manager.ANALYTICS_API_KEY.size(), 20u);
  EXPECT_FALSE(manager.OnMessageReceived("Breakfast is ready"));
  EXPECT_FALSE(manager.OnMessageClicked("Breakfast is ready"));
  manager.OnMessageDismissed("Breakfast is ready");
  manager.OnTokenRefresh();
  manager.OnNonServiceMessage();
  // One line each from the received, clicked and dismissed callbacks, all carrying the message
  // text.
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Breakfast is ready"), 3);
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "push token renewed"), 1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "another sender"), 1);
  EXPECT_TRUE(Reports().empty()) << "callbacks report nothing";
}

// ------------------------------------------------------------ the local log

std::string FreshDatabase(const std::string& name) {
  const std::string path = (std::filesystem::temp_directory_path() / ("tumo-analytics-" + name + ".db")).string();
  // SQLite may keep "-wal" and "-shm" files beside a database. Leftovers of an earlier run must go
  // with it, or they could be taken for part of the new one. Removing a file that does not exist
  // is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  return path;
}

TEST(LocalAnalyticsLog, TextsReachTheDatabaseOnlyAsBoundValues) {
  engine::LogCapture logs;
  engine::Log::SetEcho(false);
  const std::string path = FreshDatabase("bound");
  // Would end a quoted SQL text and start a second statement if it were pasted into one. It also
  // holds a double quote, a backslash and bytes beyond ASCII, which have to come back unchanged.
  const std::string hostile = "x'); DROP TABLE analytics_events; --\"\\ \xe5\x8c\x85";
  {
    // The fixed clock makes the stored time predictable. The service lives in this inner block so
    // that it is destroyed before ReadRows opens the same file.
    tumo::LocalAnalyticsService service(path, [] { return std::int64_t{1767254400}; });
    service.Start("KEY", {});
    // The text is used as event name, parameter name and parameter value, so each of these places
    // is tried.
    EXPECT_EQ(service.LogEvent(hostile, {{hostile, hostile}}), tumo::EventRecordStatus::Recorded);
    EXPECT_EQ(service.LogEvent("second", {}), tumo::EventRecordStatus::Recorded);
  }
  std::string error;
  const auto rows = tumo::LocalAnalyticsService::ReadRows(path, error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].name, hostile);
  EXPECT_EQ((*rows)[0].params, (ordered_json{{hostile, hostile}}));
  EXPECT_EQ((*rows)[0].time, 1767254400);
  EXPECT_EQ((*rows)[1].name, "second");
  // Not started: nothing is written.
  tumo::LocalAnalyticsService idle(path, [] { return std::int64_t{0}; });
  EXPECT_EQ(idle.LogEvent("early", {}), tumo::EventRecordStatus::NotStarted);
  EXPECT_TRUE(idle.RecordedThisRun().empty());
  // The echo switch outlives this test, so it is turned on again for those that follow.
  engine::Log::SetEcho(true);
}

// A database that takes no rows: read-only, or full.
struct RefusingDatabase {
  // Also names the database file, which keeps the cases apart. The opened service is not started
  // yet; the test does that.
  const char* name;
  std::function<std::unique_ptr<tumo::LocalAnalyticsService>(const std::string& path)> open;
};

TEST(LocalAnalyticsLog, ADatabaseThatTakesNoRowsDropsThemWithOneWarning) {
  const std::vector<RefusingDatabase> cases = {
      {"read-only",
       [](const std::string& path) {
         // The file and its table exist; this connection may only read them.
         { tumo::LocalAnalyticsService maker(path, [] { return std::int64_t{0}; }); }
         // SQLite's URI form: mode=ro neither writes nor creates a file, which is why the maker
         // had to come first.
         return std::make_unique<tumo::LocalAnalyticsService>("file:" + path + "?mode=ro", [] { return std::int64_t{0}; });
       }},
      {"full",
       [](const std::string& path) {
         auto service = std::make_unique<tumo::LocalAnalyticsService>(path, [] { return std::int64_t{0}; });
         service->CapAtCurrentSize();
         return service;
       }},
  };
  for (const RefusingDatabase& c : cases) {
    engine::LogCapture logs;
    engine::Log::SetEcho(false);
    const std::string path = FreshDatabase(c.name);
    std::unique_ptr<tumo::LocalAnalyticsService> service = c.open(path);
    service->Start("KEY", {});
    int dropped = 0;
    // The parameter texts alone come to 200 * 200 = 40000 bytes, meant to outgrow whatever room a
    // capped file has left.
    for (int i = 0; i < 200; ++i)
      if (service->LogEvent("choose_dialogue", {{"dialogueId", std::string(200, 'd')}}) == tumo::EventRecordStatus::Dropped)
        ++dropped;
    // A file capped at its current size can still have free space inside, so some rows may get in
    // first. The bound allows for up to 49 that are not dropped.
    EXPECT_GT(dropped, 150) << c.name;
    // One warning for well over a hundred dropped rows: the failure is announced once and not per
    // row. The next check shows that it is the analytics one.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1) << c.name;
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Analytics"), 1) << c.name;
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0) << c.name;
    engine::Log::SetEcho(true);
  }
}

TEST(LocalAnalyticsLog, AFullSaveDatabaseDropsReportsAndTheGameGoesOn) {
  engine::LogCapture logs;
  engine::Log::SetEcho(false);
  engine::EngineOptions options = tumo::Game::TestOptions();
  options.savePath = FreshDatabase("game-full");
  tumo::Game game(options);
  game.Engine().Step(1.f / 60);
  auto& service = dynamic_cast<tumo::LocalAnalyticsService&>(tumo::AnalyticsManager::ins()->Service());
  service.CapAtCurrentSize();
  // Drops the lines of the game's start, so the counts below cover the full log alone.
  logs.Clear();
  for (int i = 0; i < 200; ++i) game.Hooks().analytics.LogChooseDialogue(std::string(200, 'd'), 1, i);
  tumo::GameSystem& system = *game.GetGameSystem();
  system.playerData.CurrentGameTime = GameTime::MorningStart;
  // Two steps: MorningStart to MorningEnd, then to AfternoonStart. They run while the log is
  // already full.
  system.ForceNextGameTime();
  system.ForceNextGameTime();
  EXPECT_EQ(system.GetCurrentGameTime(), GameTime::AfternoonStart);
  // The cap holds for the log alone: the player record is still saved.
  EXPECT_EQ(game.Saves().LoadPlayerData().CurrentGameTime, GameTime::AfternoonStart);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Analytics: the save database takes no reports"), 1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
  // Proves that the cap took hold: had nothing been dropped, the 200 dialogue reports alone would
  // reach this number.
  EXPECT_LT(service.RecordedThisRun().size(), 200u);
  engine::Log::SetEcho(true);
}

}  // namespace
