#pragma once
// Wall-clock readings as .NET-style ticks: 100-nanosecond units counted from
// 0001-01-01 00:00. The game clock's arithmetic is written in these units.
#include <cstdint>
#include <memory>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

struct DateTime {
  int64_t ticks = 0;
  constexpr bool operator==(const DateTime&) const = default;
  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * kTicksPerSecond)}; }
  constexpr DateTime AddMilliseconds(double ms) const {
    return {ticks + static_cast<int64_t>(ms * kTicksPerMillisecond)};
  }
  static constexpr DateTime FromUnixSeconds(int64_t s) { return {kUnixEpochTicks + s * kTicksPerSecond}; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  // Local wall-clock time: UtcNow plus the device's offset from universal time.
  virtual DateTime LocalNow() const = 0;
  // Whole seconds on real clocks; taken from one reading, so two calls of the
  // moving clock cannot put a few ticks of jitter into it.
  virtual int64_t UtcOffsetTicks() const { return LocalNow().ticks - UtcNow().ticks; }
};

// The system clock, or whatever a test installed.
Clock& SystemClock();
void InstallClock(std::unique_ptr<Clock> clock);  // nullptr restores the system clock

// A clock that reads what it is told; tests move it by hand.
class ManualClock final : public Clock {
 public:
  ManualClock(DateTime utc, int64_t offsetTicks) : utc_(utc), offset_(offsetTicks) {}
  DateTime UtcNow() const override { return utc_; }
  DateTime LocalNow() const override { return {utc_.ticks + offset_}; }
  void Set(DateTime utc) { utc_ = utc; }
  void Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }
  void SetOffset(int64_t offsetTicks) { offset_ = offsetTicks; }

 private:
  DateTime utc_;
  int64_t offset_;
};

}  // namespace engine
