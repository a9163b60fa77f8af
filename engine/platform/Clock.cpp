/*
 * Reads the system's time and zone offset, and holds the one clock the program asks for time.
 * SystemClock and InstallClock share a single owned pointer, created on first use. Installing
 * replaces and destroys the previous clock, so a reference taken earlier from SystemClock must not
 * be kept across it.
 */
#include "engine/platform/Clock.h"

#include <ctime>

#include "engine/base/RunWide.h"

namespace engine {
namespace {

class SystemClockImpl final : public Clock {
 public:
  // From the system's seconds and nanoseconds: std::chrono's system_clock counts
  // nanoseconds in 64 bits, which wrap past 2262.
  DateTime UtcNow() const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTime::FromUnixTime(now.tv_sec, now.tv_nsec);
  }

  DateTime LocalNow() const override {
    // One reading serves both the sum and the offset lookup, so the offset is the one in force at
    // that very moment, daylight saving included.
    const DateTime utc = UtcNow();
    return DateTime::Clamped(utc.ticks + OffsetAt(static_cast<time_t>((utc.ticks - kUnixEpochTicks) / kTicksPerSecond)));
  }

  int64_t UtcOffsetTicks() const override { return OffsetAt(std::time(nullptr)); }

 private:
  static int64_t OffsetAt(time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  }
};

std::unique_ptr<Clock>& Installed() {
  static std::unique_ptr<Clock> clock = std::make_unique<SystemClockImpl>();
  // A static, so the callback is enrolled once. It re-enters this function and must not run before
  // this initialisation ends.
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallClock(nullptr); });
  return clock;
}

}  // namespace

Clock& SystemClock() { return *Installed(); }

void InstallClock(std::unique_ptr<Clock> clock) {
  Installed() = clock ? std::move(clock) : std::make_unique<SystemClockImpl>();
}

}  // namespace engine
