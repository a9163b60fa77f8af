#pragma once
// A logger that stays silent unless IsOpenLog is switched on (nothing in the game
// does; it is a developer switch).
#include <cstdint>
#include <string_view>

enum class DebugType : int32_t { Normal = 0, Error = 1, Warning = 2, Exception = 3 };

struct DebugTools {
  static inline bool IsOpenLog = false;
  static void Log(std::string_view text, DebugType type = DebugType::Normal);
};
