/*
 * Checks a registry that records which event holds each source and which events are on offer.
 * AttachEvent claims a source for an event: the higher priority wins, and a tie is settled by a
 * draw against that source's factor. An event that loses its last source leaves the events list,
 * whether another event took the source or DetachEvent gave it up. Tests that need chosen
 * priorities or draws build a Registry, which feeds both through the registry's rules; they then
 * read the public maps and lists, the flag counts and the saved JSON.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "events/available_event_ids.h"

using tumo::AvaliableEventIds;
using Ids = std::vector<std::string>;

namespace {

// A registry whose priorities come from a map (-1 for other ids) and whose
// draws come from a list, then from the seeded random source.
struct Registry {
  // Both rules capture this, so a Registry has to stay where it was built: a copy's rules would go
  // on reading the first object's map and draws.
  explicit Registry(std::map<std::string, int> priorities = {}) : priorities(std::move(priorities)) {
    ids.rules.priority = [this](const std::string& id) {
      // Without this-> the name would mean the constructor's parameter, which is not captured and
      // has already been moved from.
      const auto it = this->priorities.find(id);
      return it == this->priorities.end() ? -1 : it->second;
    };
    ids.rules.draw = [this] {
      // The list is read at call time, so a test may fill draws after construction. Once it is
      // used up, the random source takes over.
      if (next < draws.size()) return draws[next++];
      return random.Value();
    };
  }
  std::map<std::string, int> priorities;
  std::vector<float> draws;
  std::size_t next = 0;
  engine::Random random{7};
  AvaliableEventIds ids;
};

TEST(AvaliableEventIds, AnEmptyRegistryHasNothing) {
  AvaliableEventIds ids;
  EXPECT_EQ(ids.Special(), 0);
  EXPECT_EQ(ids.Critical(), 0);
  EXPECT_EQ(ids.FindEventSources("a"), nullptr);
  EXPECT_FALSE(ids.IsEventAvailable("a"));
}

TEST(AvaliableEventIds, TheHigherPriorityHoldsTheSourceWhateverTheOrder) {
  for (bool highFirst : {true, false}) {
    Registry r({{"high", 5}, {"low", 1}});
    engine::LogCapture logs;
    // With low first, high takes its one source, so low drops out of events altogether. With high
    // first, low never gets in. Both orders must end alike.
    r.ids.AttachEvent(highFirst ? "high" : "low", "desk", false, false);
    logs.Clear();
    r.ids.AttachEvent(highFirst ? "low" : "high", "desk", false, false);
    EXPECT_EQ(r.ids.dataBySource.at("desk"), "high");
    EXPECT_EQ(r.ids.events, std::vector<std::string>{"high"});
    EXPECT_FALSE(r.ids.IsEventAvailable("low"));
    // A lower claim after a higher one changes nothing and logs nothing.
    if (highFirst) {
      EXPECT_TRUE(logs.Lines().empty());
    }
  }
}

TEST(AvaliableEventIds, TiesAreSettledByTheSourcesFactor) {
  Registry r;
  // A tie replaces the holder when the draw is at least 1/factor. The first claim on a free source
  // uses no draw, so these three values belong to the three ties below.
  r.draws = {0.999f, 0.4f, 0.6f};
  r.ids.AttachEvent("a", "desk", false, false);
  EXPECT_EQ(r.ids.GetRandomFactor("desk"), 1.f);
  r.ids.AttachEvent("b", "desk", false, false);  // factor 1: stays for any draw below 1
  EXPECT_EQ(r.ids.dataBySource.at("desk"), "a");
  EXPECT_EQ(r.ids.GetRandomFactor("desk"), 2.f);
  r.ids.AttachEvent("b", "desk", false, false);  // 0.4 < 1/2: stays
  EXPECT_EQ(r.ids.dataBySource.at("desk"), "a");
  EXPECT_EQ(r.ids.GetRandomFactor("desk"), 3.f);
  r.ids.AttachEvent("b", "desk", false, false);  // 0.6 >= 1/3: replaces, factor back to 1
  EXPECT_EQ(r.ids.dataBySource.at("desk"), "b");
  EXPECT_EQ(r.ids.GetRandomFactor("desk"), 1.f);
  EXPECT_FALSE(r.ids.IsEventAvailable("a"));
}

TEST(AvaliableEventIds, TheSecondTieReplacesAboutHalfTheTime) {
  engine::LogCapture quiet;
  Registry r;
  int replaced = 0;
  constexpr int kTrials = 2000;
  for (int i = 0; i < kTrials; ++i) {
    // A fresh registry puts the factor back to 1, while the random source in r runs on, so each
    // trial gets new draws. In a trial b cannot replace a at factor 1, and c replaces it when the
    // draw is at least 1/2, which gives about 1000 of 2000.
    AvaliableEventIds fresh;
    fresh.rules = r.ids.rules;
    r.ids = std::move(fresh);
    r.ids.AttachEvent("a", "desk", false, false);
    r.ids.AttachEvent("b", "desk", false, false);
    r.ids.AttachEvent("c", "desk", false, false);
    replaced += r.ids.dataBySource.at("desk") == "c" ? 1 : 0;
  }
  EXPECT_GT(replaced, kTrials * 45 / 100);
  EXPECT_LT(replaced, kTrials * 55 / 100);
}

TEST(AvaliableEventIds, FlagsCountAttachmentsAndLeaveWithTheirSources) {
  Registry r;
  r.ids.AttachEvent("a", "desk", true, true);
  r.ids.AttachEvent("a", "bed", true, false);
  EXPECT_EQ(r.ids.Critical(), 2);
  EXPECT_EQ(r.ids.Special(), 1);
  EXPECT_EQ(*r.ids.FindEventSources("a"), (std::vector<std::string>{"desk", "bed"}));
  r.ids.DetachEvent("a", "desk");
  EXPECT_EQ(r.ids.Critical(), 1);
  EXPECT_EQ(r.ids.Special(), 0);
  EXPECT_TRUE(r.ids.IsEventAvailable("a"));
  r.ids.DetachEvent("a", "bed");
  EXPECT_EQ(r.ids.Critical(), 0);
  EXPECT_TRUE(r.ids.events.empty());
  EXPECT_TRUE(r.ids.datas.empty());
  EXPECT_TRUE(r.ids.dataBySource.empty());
}

TEST(AvaliableEventIds, ASecondEventTakesOnlyThatSource) {
  Registry r({{"a", 0}, {"b", 3}});
  r.ids.AttachEvent("a", "desk", false, false);
  r.ids.AttachEvent("a", "bed", false, false);
  // Priority 3 beats 0 at the desk alone. The bed still holds a, so a keeps its place at the front
  // of events.
  r.ids.AttachEvent("b", "desk", false, false);
  EXPECT_EQ(*r.ids.FindEventSources("a"), std::vector<std::string>{"bed"});
  EXPECT_EQ(r.ids.dataBySource.at("desk"), "b");
  EXPECT_EQ(r.ids.events, (std::vector<std::string>{"a", "b"}));
}

TEST(AvaliableEventIds, DetachingWhatIsNotThereChangesNothing) {
  Registry r;
  r.ids.AttachEvent("a", "desk", false, false);
  const AvaliableEventIds before = r.ids;
  engine::LogCapture logs;
  r.ids.DetachEvent("ghost", "desk");
  EXPECT_TRUE(logs.Lines().empty());
  r.ids.DetachEvent("a", "bed");  // available, but not at that source: logged, unchanged
  EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Detached Event \"a\" from Source \"bed\""), 1);
  EXPECT_EQ(r.ids, before);
}

TEST(AvaliableEventIds, TheSavedRecordLeavesTheFactorsOut) {
  Registry r;
  r.ids.AttachEvent("a", "desk", true, true);
  r.ids.AttachEvent("b", "desk", false, false);  // a tie: the factor becomes 2
  ASSERT_EQ(r.ids.GetRandomFactor("desk"), 2.f);
  const nlohmann::json saved = ToJson(r.ids);
  EXPECT_FALSE(saved.contains("RandomFactors"));
  EXPECT_EQ(saved.size(), 5u);
  AvaliableEventIds read;
  tumo::JsonFault fault;
  ASSERT_TRUE(ReadJson(saved, read, fault)) << fault.Text();
  EXPECT_EQ(read, r.ids);
  EXPECT_TRUE(read.RandomFactors.empty());
  EXPECT_EQ(read.GetRandomFactor("desk"), 1.f);
}

TEST(AvaliableEventIds, AnUnreadableRecordIsAFault) {
  AvaliableEventIds read;
  tumo::JsonFault fault;
  // The value under an event id has to be a list of sources. A number there fails the read, and
  // the fault's path names the exact entry.
  EXPECT_FALSE(ReadJson(nlohmann::json{{"datas", {{"a", 3}}}}, read, fault));
  EXPECT_EQ(fault.Path(), "datas.a");
}

}  // namespace

namespace {

TEST(AvaliableEventIds, TheSavedTextReadsBackAndReplacesBadBytes) {
  Registry r;
  r.ids.AttachEvent("quote\"back\\slash\ttab\x01", "desk \xe4\xb8\xad", true, false);
  r.ids.AttachEvent("bad\xff", "bed", false, true);
  const std::string text = tumo::ToJsonText(r.ids);
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << text;
  EXPECT_EQ(parsed["datas"]["quote\"back\\slash\ttab\x01"], nlohmann::json::array({"desk \xe4\xb8\xad"}));
  // The byte ff cannot occur in UTF-8, so it is written as the replacement character, the three
  // bytes ef bf bd. The other strings are valid and come back unchanged, control character
  // included.
  EXPECT_EQ(parsed["events"][1], "bad\xef\xbf\xbd");
  // With valid text the saved record is exactly what ToJson gives.
  AvaliableEventIds clean;
  clean.AttachEvent("a", "desk", true, true);
  clean.AttachEvent("b", "Character_0", false, false);
  EXPECT_EQ(nlohmann::json::parse(tumo::ToJsonText(clean)), ToJson(clean));
}

TEST(AvaliableEventIds, ABatchEndsWithTheListThatSingleCallsGive) {
  // Claims that replace, leave and come back: the same steps with and without a batch.
  auto play = [](bool batched) {
    Registry r({{"a", 1}, {"b", 2}, {"c", 3}});
    if (batched) r.ids.BeginBatch();
    r.ids.AttachEvent("a", "s1", false, false);
    r.ids.AttachEvent("b", "s2", false, false);
    r.ids.AttachEvent("c", "s1", false, false);  // a leaves
    r.ids.AttachEvent("a", "s3", false, false);  // and comes back last
    r.ids.AttachEvent("c", "s2", false, false);  // b leaves
    if (batched) r.ids.EndBatch();
    return r.ids.events;
  };
  // After s1 and s2 the list is a, b; c takes s1 and gives b, c; a returns at s3 and gives b, c,
  // a; c takes s2 and leaves c, a. The fixed list pins the order for single calls before the batch
  // is compared with it.
  EXPECT_EQ(play(false), (Ids{"c", "a"}));
  EXPECT_EQ(play(true), play(false));
}

}  // namespace
