/*
 * Checks the system clock against std::time and against three time zones, then checks that an
 * installed ManualClock answers in its place until InstallClock(nullptr). The TZ variable and the
 * installed clock are both process-wide, so each test puts them back before it ends.
 */
#include <gtest/gtest.h>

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
    // Copied at once, because the setenv below may invalidate the pointer from getenv. An unset TZ
    // stays nullopt, which the destructor must tell apart from an empty one.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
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

TEST(ClockTest, SystemClockCountsTicksFromYearOneAndAddsTheZoneOffset) {
  const int64_t before = std::time(nullptr);
  const int64_t utcSeconds = (SystemClock().UtcNow().ticks - kUnixEpochTicks) / kTicksPerSecond;
  // Two std::time readings bracket the clock's, so a second that turns over in between is no
  // failure.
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
  InstallClock(nullptr);
  EXPECT_GT(SystemClock().UtcNow(), DateTime::FromUnixSeconds(1'700'000'000));
}

}  // namespace
