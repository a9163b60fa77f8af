#pragma once
// Wall-clock readings as .NET-style ticks: 100-nanosecond units counted from
// 0001-01-01 00:00. The game clock's arithmetic is written in these units.
#include <cstdint>
#include <memory>

namespace engine {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;       // 9999-12-31 23:59:59.9999999

// A moment from 0001-01-01 to 9999-12-31. Readings and sums past either end are clamped
// to it, never wrapped: a device clock set past 2262 (where nanoseconds since 1970 no
// longer fit 64 bits) or a stored time of 1e300 seconds still reads as a time.
struct DateTime {
  int64_t ticks = 0;
  constexpr bool operator==(const DateTime&) const = default;
  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr DateTime AddSeconds(double s) const { return Plus(s * kTicksPerSecond); }
  constexpr DateTime AddMilliseconds(double ms) const { return Plus(ms * kTicksPerMillisecond); }
  static constexpr DateTime Clamped(int64_t ticks) { return {ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks}; }
  static constexpr DateTime FromUnixSeconds(int64_t s) { return FromUnixTime(s, 0); }
  // Seconds and nanoseconds since 1970, as the system clock gives them.
  static constexpr DateTime FromUnixTime(int64_t seconds, int64_t nanoseconds) {
    constexpr int64_t kFirst = -kUnixEpochTicks / kTicksPerSecond, kLast = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    if (seconds < kFirst) return {0};
    if (seconds > kLast) return {kMaxTicks};
    return Clamped(kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100);
  }

 private:
  // Whole ticks added exactly; NaN adds nothing.
  constexpr DateTime Plus(double delta) const {
    if (__builtin_isnan(delta)) return *this;
    if (!(delta > -static_cast<double>(kMaxTicks))) return {0};
    if (!(delta < static_cast<double>(kMaxTicks))) return {kMaxTicks};
    return Clamped(ticks + static_cast<int64_t>(delta));
  }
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
