/*
 * Checks the clamping of DateTime arithmetic, the real system clock with its zone offset, and the
 * replacing of that clock. Time zone and installed clock are both process-wide, so each test that
 * changes one puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

using namespace engine;

namespace {

class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // The C library takes up the changed TZ here; the destructor calls it again for the same
    // reason.
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// A device clock set past 2262 (where nanoseconds since 1970 overflow 64 bits) or a
// stored time of any size reads as a time, clamped to 0001-01-01 .. 9999-12-31.
TEST(ClockTest, TimesAreClampedToTheRangeADateTimeHolds) {
  // A tick is 100 ns, so the 9'300'000'000 seconds give 93'000'000'000'000'000 ticks and the 500
  // ns give 5.
  EXPECT_EQ(DateTime::FromUnixTime(9'300'000'000, 500), (DateTime{kUnixEpochTicks + 93'000'000'000'000'000 + 5}));
  EXPECT_EQ(DateTime::FromUnixTime(253'402'300'800, 0), DateTime{kMaxTicks});  // 10000-01-01
  EXPECT_EQ(DateTime::FromUnixTime(INT64_MAX, 999'999'999), DateTime{kMaxTicks});
  EXPECT_EQ(DateTime::FromUnixTime(INT64_MIN, 0), DateTime{0});
  EXPECT_EQ(DateTime::FromUnixSeconds(-62'135'596'800), DateTime{0});  // 0001-01-01
  const DateTime now = DateTime::FromUnixSeconds(1'798'011'936);
  EXPECT_EQ(now.AddSeconds(1e300), DateTime{kMaxTicks});
  EXPECT_EQ(now.AddSeconds(-1e300), DateTime{0});
  EXPECT_EQ(now.AddMilliseconds(std::nan("")), now);
  EXPECT_EQ(now.AddSeconds(1.5).ticks - now.ticks, 15'000'000) << "whole ticks add exactly";
  // Only 5 ticks are left below the maximum, so one second more stops there instead of
  // overflowing.
  EXPECT_EQ(DateTime{kMaxTicks - 5}.AddSeconds(1), DateTime{kMaxTicks});
}

TEST(ClockTest, SystemClockCountsTicksFromYearOneAndAddsTheZoneOffset) {
  // Read before and after the clock under test, so a second that passes meanwhile cannot fail it.
  const int64_t before = std::time(nullptr);
  const int64_t utcSeconds = (SystemClock().UtcNow().ticks - kUnixEpochTicks) / kTicksPerSecond;
  EXPECT_GE(utcSeconds, before);
  EXPECT_LE(utcSeconds, std::time(nullptr));

  struct Case {
    const char* tz;
    int64_t offsetHours;
  };
  // POSIX TZ strings count west as positive: "<+08>-8" is eight hours east.
  for (Case c : {Case{"UTC0", 0}, Case{"<+08>-8", 8}, Case{"<-05>5", -5}}) {
    TimeZone zone(c.tz);
    EXPECT_EQ(SystemClock().UtcOffsetTicks(), c.offsetHours * 3600 * kTicksPerSecond) << c.tz;
  }
}

TEST(ClockTest, InstalledClockIsUsedUntilReset) {
  InstallClock(std::make_unique<ManualClock>(DateTime::FromUnixSeconds(100), 7 * kTicksPerSecond));
  EXPECT_EQ(SystemClock().UtcNow(), DateTime::FromUnixSeconds(100));
  EXPECT_EQ(SystemClock().UtcOffsetTicks(), 7 * kTicksPerSecond);
  // A null clock brings the real one back; the manual clock's 100 seconds would fail the check
  // below.
  InstallClock(nullptr);
  EXPECT_GT(SystemClock().UtcNow(), DateTime::FromUnixSeconds(1'700'000'000));
}

}  // namespace
