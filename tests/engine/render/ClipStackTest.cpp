/*
 * Checks that pushing a clip rectangle returns it cut to the one below, and that popping brings
 * the one below back uncut.
 */
#include "engine/render/ClipStack.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ClipStack, EachPushIsCutToTheOneBelowAndPopRestoresIt) {
  struct Case { RectInt outer, inner, clipped; };
  const Case cases[] = {
      {{0, 0, 100, 100}, {50, 50, 100, 100}, {50, 50, 50, 50}},   // overlapping
      {{0, 0, 100, 100}, {10, 20, 30, 40}, {10, 20, 30, 40}},     // inside
      {{0, 0, 100, 100}, {200, 0, 10, 10}, {200, 0, 0, 10}},      // apart: nothing drawn
      {{10, 10, 20, 20}, {0, 0, 100, 100}, {10, 10, 20, 20}},     // wider than the outer
  };
  for (const Case& c : cases) {
    ClipStack clips;
    EXPECT_EQ(clips.top(), nullptr);
    clips.Push(c.outer);
    // Fields are x, y, width, height: {50, 50, 100, 100} would reach 150, is cut at 100 and keeps
    // 50 x 50.
    EXPECT_EQ(clips.Push(c.inner), c.clipped);
    EXPECT_TRUE(clips.Pop());
    EXPECT_EQ(*clips.top(), c.outer);
  }
}

TEST(ClipStack, PopOnAnEmptyStackIsRefused) {
  ClipStack clips;
  EXPECT_FALSE(clips.Pop());
  // Clear has to drop a clip that is still pushed.
  clips.Push({0, 0, 5, 5});
  clips.Clear();
  EXPECT_EQ(clips.top(), nullptr);
}

}  // namespace
}  // namespace engine
