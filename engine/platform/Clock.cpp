/*
 * Serves the time from one replaceable clock, which reads the operating system until InstallClock
 * swaps in another.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

class SystemClockImpl final : public Clock {
 public:
  DateTime UtcNow() const override {
    using namespace std::chrono;
    // 100 ns ticks; system_clock counts from the Unix epoch.
    const auto since = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(system_clock::now().time_since_epoch());
    return {kUnixEpochTicks + since.count()};
  }

  DateTime LocalNow() const override {
    // Time and offset come from this single reading, so they agree even when a daylight saving
    // change is near.
    const DateTime utc = UtcNow();
    return {utc.ticks + OffsetAt(static_cast<time_t>((utc.ticks - kUnixEpochTicks) / kTicksPerSecond))};
  }

  int64_t UtcOffsetTicks() const override { return OffsetAt(std::time(nullptr)); }

 private:
  // Gives the offset in force at that moment: one hour east of UTC is 3600 s, or 36,000,000,000
  // ticks.
  static int64_t OffsetAt(time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  }
};

std::unique_ptr<Clock>& Installed() {
  static std::unique_ptr<Clock> clock = std::make_unique<SystemClockImpl>();
  return clock;
}

}  // namespace

Clock& SystemClock() { return *Installed(); }

// The swap destroys the previous clock, so a reference taken from SystemClock earlier must not be
// used afterwards.
void InstallClock(std::unique_ptr<Clock> clock) {
  Installed() = clock ? std::move(clock) : std::make_unique<SystemClockImpl>();
}

}  // namespace engine
