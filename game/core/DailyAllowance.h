#pragma once
// A number of uses a day, counted in the save under its key: the shop's free-gold
// video. A day is the game clock's calendar day (GameTool::GetTime: the time service
// once it has answered, the device clock before); a new day starts a new count.
#include <cstdint>
#include <string>

class DailyAllowance {
 public:
  static constexpr int64_t kDay = 86400;

  DailyAllowance(std::string key, int perDay) : key_(std::move(key)), perDay_(perDay) {}

  int PerDay() const { return perDay_; }
  // Uses left on the day of `now` (seconds of the game clock).
  int Left(int64_t now) const;
  // Counts one use; false (nothing counted) when none is left today.
  bool Take(int64_t now);
  // Seconds from `now` to the start of the next day, when the count starts again.
  static int64_t SecondsToNextDay(int64_t now);

 private:
  static int64_t Day(int64_t now);
  std::string key_;
  int perDay_;
};
