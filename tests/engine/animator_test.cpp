/*
 * Checks how an Animator turns bools and triggers into state changes, and which signals it sends
 * on the way. The fixture records both signals in lists, so a test drives the animator and then
 * compares a whole history, where an extra, missing or reordered report fails. A mapped bool moves
 * the state at once, while a mapped trigger waits for Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/animator.h"

using namespace engine;

namespace {

struct AnimatorTest : ::testing::Test {
  AnimatorTest() {
    animator.OnChanged.Connect([this](const std::string& name) { changes.push_back(name); });
    animator.OnStateChanged.Connect([this](const std::string& state) { states.push_back(state); });
  }
  Animator animator{"WaitLog", "Waiting"};
  std::vector<std::string> changes;
  std::vector<std::string> states;
};

TEST_F(AnimatorTest, BoolsReportChangesOnlyAndDriveTheirStates) {
  animator.MapBool("Finished", true, "Finished");
  animator.MapBool("Finished", false, "Waiting");
  EXPECT_FALSE(animator.GetBool("Finished"));  // never set
  animator.SetBool("Finished", false);         // same as the default read, but a first set
  animator.SetBool("Finished", true);
  animator.SetBool("Finished", true);  // no change, no signal
  EXPECT_TRUE(animator.GetBool("Finished"));
  EXPECT_EQ(animator.CurrentState(), "Finished");
  animator.SetBool("Finished", false);
  animator.SetBool("Other", true);  // unmapped: changes no state
  // Five SetBool calls leave four entries, as the repeated true adds none. The first false is
  // reported here but not in states, because the animator already starts in "Waiting".
  EXPECT_EQ(changes, (std::vector<std::string>{"Finished", "Finished", "Finished", "Other"}));
  EXPECT_EQ(states, (std::vector<std::string>{"Finished", "Waiting"}));
}

TEST_F(AnimatorTest, MappedTriggersAreUsedUpAtTheNextUpdateUnmappedOnesStay) {
  animator.MapTrigger("Catch", "Catch");
  animator.MapTrigger("Pass", "Pass");
  // Set in the opposite order to the mapping, so the states seen after Update can only follow the
  // order of setting.
  animator.SetTrigger("Pass");
  animator.SetTrigger("Catch");
  animator.SetTrigger("Catch");  // already set
  animator.SetTrigger("Wave");   // unmapped
  EXPECT_TRUE(animator.IsTriggerSet("Catch"));
  EXPECT_TRUE(states.empty());  // nothing moves before the update

  animator.Update();
  EXPECT_EQ(states, (std::vector<std::string>{"Pass", "Catch"}));  // in the order set
  EXPECT_EQ(animator.CurrentState(), "Catch");
  EXPECT_FALSE(animator.IsTriggerSet("Catch"));
  EXPECT_FALSE(animator.IsTriggerSet("Pass"));
  EXPECT_TRUE(animator.IsTriggerSet("Wave"));

  animator.ResetTrigger("Wave");
  animator.ResetTrigger("Wave");  // not set any more: nothing
  EXPECT_FALSE(animator.IsTriggerSet("Wave"));
  // Setting a trigger and using it up or resetting it both report its name.
  EXPECT_EQ(changes, (std::vector<std::string>{"Pass", "Catch", "Wave", "Pass", "Catch", "Wave"}));
}

TEST_F(AnimatorTest, ATriggerSetByAListenerWaitsForTheNextUpdate) {
  animator.MapTrigger("Catch", "Catch");
  animator.MapTrigger("Release", "Idle");
  // Runs inside Update; were "Release" handled in that same pass, the state would already be
  // "Idle" at the first check.
  animator.OnStateChanged.Connect([this](const std::string& state) {
    if (state == "Catch") animator.SetTrigger("Release");
  });
  animator.SetTrigger("Catch");
  animator.Update();
  EXPECT_EQ(animator.CurrentState(), "Catch");
  EXPECT_TRUE(animator.IsTriggerSet("Release"));
  animator.Update();
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.Play("Idle");  // already there
  EXPECT_EQ(states, (std::vector<std::string>{"Catch", "Idle"}));
}

}  // namespace
