/*
 * Checks that enrolled reset callbacks run in reverse order of enrolment.
 */
#include "engine/base/RunWide.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_order;
void First() { g_order += "1"; }
void Second() { g_order += "2"; }

TEST(RunWideTest, EachResetRunsOnceLatestEnrolledFirst) {
  engine::EnrolReset(&First);
  engine::EnrolReset(&Second);
  engine::EnrolReset(&First);  // again: still once
  g_order.clear();
  engine::ResetRunWide();
  // Enrolling First again neither adds a run nor moves it to the front, which would give "12".
  EXPECT_EQ(g_order, "21");
}

}  // namespace
