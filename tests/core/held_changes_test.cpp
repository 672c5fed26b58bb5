#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/held_changes.h"

// The held changes and open runs a stop settles: each change is made once,
// by its message or by the settle, and a run is finished by a settle only
// once it has changed something.

namespace {

using tumo::HeldChanges;

TEST(HeldChanges, EachChangeIsMadeOnceByItsMessageOrByTheSettle) {
  struct Case {
    const char* name;
    bool settleFirst;     // a save comes while the message shows
    bool madeByMessage;   // what the message's close answers
  };
  for (const Case& c : {Case{"closed before any save", false, true}, Case{"saved while shown", true, false}}) {
    SCOPED_TRACE(c.name);
    HeldChanges held;
    int money = 0;
    const HeldChanges::Ticket ticket = held.Hold([&] { money += 40; });
    EXPECT_EQ(money, 0) << "held, not made";
    if (c.settleFirst) held.Settle();
    EXPECT_EQ(held.Make(ticket), c.madeByMessage);
    held.Settle();
    EXPECT_EQ(money, 40);
    EXPECT_EQ(held.Count(), 0u);
  }
}

TEST(HeldChanges, ASettleFinishesOnlyTheRunsThatChangedSomethingNewestFirst) {
  HeldChanges held;
  std::vector<std::string> finished;
  const HeldChanges::Ticket event = held.Open([&] { finished.push_back("event"); });
  held.Settle();
  EXPECT_TRUE(finished.empty()) << "a run that changed nothing is left to replay";
  EXPECT_FALSE(held.Unsettled());
  const HeldChanges::Ticket dialogue = held.Open([&] { finished.push_back("dialogue"); });
  held.Touch();
  EXPECT_TRUE(held.Unsettled());
  held.Settle();
  EXPECT_EQ(finished, (std::vector<std::string>{"dialogue", "event"}));
  EXPECT_FALSE(held.Unsettled());
  held.Touch();
  held.Settle();
  EXPECT_EQ(finished.size(), 2u) << "finished once";
  for (const HeldChanges::Ticket run : {dialogue, event}) {
    const HeldChanges::Closed closed = held.Close(run);
    EXPECT_TRUE(closed.changed);
    EXPECT_TRUE(closed.finished);
  }
  EXPECT_EQ(held.OpenRuns(), 0u);
  const HeldChanges::Ticket quiet = held.Open([&] { finished.push_back("quiet"); });
  const HeldChanges::Closed closed = held.Close(quiet);
  EXPECT_FALSE(closed.changed);
  EXPECT_FALSE(closed.finished);
}

TEST(HeldChanges, AChangeHeldForItsMessageIsTakenOverByTheMessageOfTheSameChange) {
  HeldChanges held;
  const HeldChanges::Ticket run = held.Open([] {});
  int energy = 30;
  const HeldChanges::Ticket cost = held.HoldForMessage("energy", -15, [&] { energy -= 15; });
  EXPECT_TRUE(held.Unsettled()) << "a held change is a change of the open run";
  EXPECT_FALSE(held.Adopt("energy", 15).has_value()) << "another amount";
  EXPECT_FALSE(held.Adopt("money", -15).has_value()) << "another resource";
  held.Settle();
  EXPECT_EQ(energy, 15);
  const std::optional<HeldChanges::Ticket> adopted = held.Adopt("energy", -15);
  ASSERT_TRUE(adopted.has_value()) << "a change made by a save still waits for its message";
  EXPECT_EQ(*adopted, cost);
  EXPECT_FALSE(held.Make(*adopted));
  EXPECT_FALSE(held.Adopt("energy", -15).has_value()) << "taken over once";
  held.Release(cost);
  EXPECT_EQ(energy, 15);
  EXPECT_TRUE(held.Close(run).finished);

  // One that no message takes over is made when it is released.
  const HeldChanges::Ticket pay = held.HoldForMessage("money", 10, [&] { energy += 100; });
  held.Release(pay);
  EXPECT_EQ(energy, 115);
  EXPECT_FALSE(held.Adopt("money", 10).has_value());
}

}  // namespace
