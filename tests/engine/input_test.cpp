#include <gtest/gtest.h>

#include <vector>

#include "engine/app/input.h"

namespace {

using engine::Input;
using engine::Vec2;

// One press, the moves that follow it (all within one frame or one a frame)
// and its release: whether the release ends a drag or a tap.
struct Gesture {
  const char* name;
  std::vector<Vec2> path;  // press at the first point, release at the last
  bool framePerStep;
  bool dragged;
};

TEST(Input, AReleaseEndsADragOnlyWhenThePressTravelledBeyondTheTapSlop) {
  const std::vector<Gesture> gestures = {
      {"still tap", {{100, 100}, {100, 100}}, true, false},
      {"shaky tap", {{100, 100}, {104, 103}, {97, 106}, {102, 101}}, true, false},
      {"pan", {{100, 100}, {150, 100}, {300, 100}}, true, true},
      {"pan in one frame", {{100, 100}, {300, 120}, {310, 120}}, false, true},
      {"pan that comes back", {{100, 100}, {100, 160}, {101, 101}}, true, true},
      {"just beyond the slop", {{100, 100}, {100 + engine::kTapSlop + 1, 100}}, true, true},
  };
  for (const Gesture& g : gestures) {
    Input input;
    input.Press(g.path.front());
    if (g.framePerStep) input.BeginFrame();
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) {
      input.Move(g.path[i]);
      if (g.framePerStep) input.BeginFrame();
    }
    input.Release(g.path.back());
    input.BeginFrame();
    EXPECT_TRUE(input.Pointer().upThisFrame) << g.name;
    EXPECT_EQ(input.Pointer().dragged, g.dragged) << g.name;
  }
}

TEST(Input, ANewPressForgetsTheDragBeforeIt) {
  Input input;
  input.Press({0, 0});
  input.Move({400, 0});
  input.Release({400, 0});
  input.BeginFrame();
  ASSERT_TRUE(input.Pointer().dragged);
  // Moving the mouse with no button held is not a drag either.
  input.Move({0, 300});
  input.Press({0, 300});
  input.Release({0, 300});
  input.BeginFrame();
  EXPECT_FALSE(input.Pointer().dragged);
}

}  // namespace
