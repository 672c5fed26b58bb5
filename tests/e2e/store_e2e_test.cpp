#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "e2e/run_tumo.h"

// The store through the real binary, by taps, on a real save file.

namespace {

using nlohmann::json;

const std::string kOpen = R"({"cmd":"effect","text":"OpenIAPPanel"})";
const std::string kFrames = R"({"cmd":"frames","n":40})";
const std::string kStore = R"({"cmd":"store"})";
const std::string kState = R"({"cmd":"state"})";
const std::string kLog = R"({"cmd":"log"})";
const std::string kHud = R"({"cmd":"hud"})";

std::string TapNode(const std::string& name) { return R"({"cmd":"tapNode","name":")" + name + "\"}"; }

bool Listed(const json& store, const std::string& id) {
  const auto& listed = store["listed"];
  return std::find(listed.begin(), listed.end(), id) != listed.end();
}

bool Logged(const json& log, const std::string& fragment) {
  for (const json& line : log["lines"])
    if (line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

// Keys of the save file's records that were set aside as unreadable.
int CorruptRecords(const std::string& path) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM records WHERE key LIKE ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, "%.corrupt", -1, SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return count;
}

}  // namespace

// Opened by the HUD's shop button, as a player opens it: the bought gold is
// drawn on the HUD's counter at once and is there after a restart.
TEST(StoreE2E, GoldBoughtByTapsShowsAndIsKept) {
  const std::string save = "--save " + FreshSavePath("store-gold");
  TumoRun run = RunTumoPastTutorial({kHud, TapNode("ShopButtonObj"), kFrames, kStore, TapNode("kq_money_500"), kStore,
                                     TapNode("ConfirmButton"), kFrames, kState, kStore, kHud},
                                    save);
  ASSERT_EQ(run.answers.size(), 11u);
  for (const json& answer : run.answers) ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
  EXPECT_EQ(run.answers[0]["gold"], "0");
  EXPECT_EQ(run.answers[3]["open"], true);
  EXPECT_EQ(run.answers[5]["dialog"], "kq_money_500");
  EXPECT_EQ(run.answers[8]["resources"]["gold"], 500);
  EXPECT_EQ(run.answers[9]["dialog"], nullptr);
  EXPECT_EQ(run.answers[9]["records"]["kq_money_500"]["Purchased"], 1);
  EXPECT_TRUE(Listed(run.answers[9], "kq_money_500"));
  EXPECT_EQ(run.answers[10]["gold"], "500") << run.answers[10].dump();
  TumoRun again = RunTumoPastTutorial({kState, kHud}, save);
  ASSERT_EQ(again.answers.size(), 2u);
  EXPECT_EQ(again.answers[0]["resources"]["gold"], 500);
  EXPECT_EQ(again.answers[1]["gold"], "500");
}

TEST(StoreE2E, AFriendFillsEnergyLeavesTheListAndRaisesTheMaximumOnce) {
  const std::string save = "--save " + FreshSavePath("store-friend");
  TumoRun run = RunTumoPastTutorial({kState, kOpen, kFrames, TapNode("kq_friend_boy"), TapNode("ConfirmButton"), kFrames,
                                   kState, kStore, TapNode("kq_friend_boy")},
                                  save);
  ASSERT_EQ(run.answers.size(), 9u);
  const int base = run.answers[0]["maxResources"]["energy"];
  const json& after = run.answers[6];
  EXPECT_EQ(after["maxResources"]["energy"], 2 * base);
  EXPECT_EQ(after["resources"]["energy"], after["maxResources"]["energy"]);
  EXPECT_FALSE(Listed(run.answers[7], "kq_friend_boy"));
  EXPECT_TRUE(Listed(run.answers[7], "kq_friend_girl"));
  EXPECT_EQ(run.answers[8]["error"], "not found");
  // Owned for good: the next start keeps the one raise and the row stays gone.
  TumoRun again = RunTumoPastTutorial({kState, kOpen, kFrames, kStore}, save);
  ASSERT_EQ(again.answers.size(), 4u);
  EXPECT_EQ(again.answers[0]["maxResources"]["energy"], 2 * base);
  EXPECT_FALSE(Listed(again.answers[3], "kq_friend_boy"));
}

TEST(StoreE2E, CancelChangesNothingAndLogsTheFailure) {
  const std::string save = "--save " + FreshSavePath("store-cancel");
  TumoRun run = RunTumoPastTutorial({kState, kStore, kOpen, kFrames, kLog, TapNode("kq_money_500"),
                                   TapNode("CancelButton"), kFrames, kState, kStore, kLog},
                                  save);
  ASSERT_EQ(run.answers.size(), 11u);
  EXPECT_EQ(run.answers[8]["player"], run.answers[0]["player"]);
  EXPECT_EQ(run.answers[9]["records"], run.answers[1]["records"]);
  EXPECT_EQ(run.answers[9]["purchases"], json::array());
  EXPECT_EQ(run.answers[9]["dialog"], nullptr);
  EXPECT_TRUE(Logged(run.answers[10], "OnPurchaseFailed: FAIL. Product: 'kq_money_500', PurchaseFailureReason: UserCancelled"));
}

// The game is killed at random moments around a confirmed purchase, again
// and again on one save. Every start must hold 500 gold for each purchase the
// sandbox booked, no more and no less, with every booked purchase complete
// and no record set aside as unreadable.
TEST(StoreE2E, KilledAroundConfirmedPurchasesTheGoldIsThereExactlyOnce) {
  const std::string path = FreshSavePath("store-crash");
  std::mt19937 random(20261225);
  constexpr int kTrials = 50;
  std::uniform_real_distribution<double> share(0, 2.5);
  double confirmMicroseconds = 0;
  int kills = 0, redelivered = 0;
  for (int trial = 0; trial <= kTrials + 1; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TumoSession game("--clock 2026-03-02T08:00:00 --save " + path);
    const auto ask = [&game](const std::string& line) { return game(json::parse(line)); };
    for (const std::string& line : kPastTutorial) ask(line);
    ask(R"({"cmd":"frames","n":180})");
    const json store = ask(kStore);
    const json state = ask(kState);
    const json log = ask(kLog);
    ASSERT_TRUE(store["ok"].get<bool>()) << store.dump();
    const int booked = static_cast<int>(store["purchases"].size());
    for (const json& purchase : store["purchases"]) EXPECT_EQ(purchase["state"], "complete");
    EXPECT_EQ(state["resources"]["gold"], 500 * booked);
    EXPECT_EQ(store["records"]["kq_money_500"]["Purchased"], booked);
    for (const json& line : log["lines"]) EXPECT_NE(line["level"], "error") << line["text"];
    if (Logged(log, "delivering the pending purchase")) ++redelivered;
    if (trial == kTrials + 1) {
      // Most kills fall after the purchase was confirmed.
      EXPECT_GT(booked, kTrials / 4);
      break;
    }
    ask(kOpen);
    ask(R"({"cmd":"frames","n":2})");
    ASSERT_TRUE(ask(TapNode("kq_money_500"))["ok"].get<bool>());
    if (trial == 0) {
      // The first purchase runs whole and times the confirming tap, so the
      // kills that follow spread over it however fast this machine is.
      const auto begin = std::chrono::steady_clock::now();
      ASSERT_TRUE(ask(TapNode("ConfirmButton"))["ok"].get<bool>());
      confirmMicroseconds =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
      ask(kFrames);
      game.Kill();
      continue;
    }
    game.Send(json::parse(TapNode("ConfirmButton")));
    game.Send(json::parse(kFrames));
    std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(share(random) * confirmMicroseconds));
    game.Kill();
    ++kills;
  }
  EXPECT_EQ(kills, kTrials);
  EXPECT_EQ(CorruptRecords(path), 0);
  RecordProperty("redelivered", redelivered);
}
