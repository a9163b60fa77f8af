#include "engine/input/FingerSlots.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FingerSlots, FingersKeepTheirSlotsWhileOthersComeAndGo) {
  FingerSlots slots;
  EXPECT_EQ(slots.Find(57, true), 0);
  EXPECT_EQ(slots.Find(58, true), 1);
  EXPECT_EQ(slots.Find(57, false), 0);
  slots.Release(0);
  EXPECT_EQ(slots.Find(59, true), 0);  // the freed slot is taken again
  EXPECT_EQ(slots.Find(58, true), 1);  // a finger already down keeps its slot
}

TEST(FingerSlots, UnknownFingersAndFingersBeyondTheLastSlotGetNone) {
  FingerSlots slots;
  EXPECT_EQ(slots.Find(7, false), -1);
  for (int f = 0; f < InputSystem::kMaxTouches; ++f) EXPECT_EQ(slots.Find(100 + f, true), f);
  EXPECT_EQ(slots.Find(999, true), -1);
  slots.ReleaseAll();
  EXPECT_EQ(slots.Find(100, false), -1);
}

}  // namespace
}  // namespace engine
