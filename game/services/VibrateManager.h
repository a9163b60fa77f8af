#pragma once
// Vibration through the host: a phone's vibrator, a desktop's game-controller rumble.
// Callers check the player's switch first (SoundManager::Vibrate does).
#include <cstdint>

class VibrateManager {
 public:
  static void Init() {}
  static void End() {}
  static void Vibrate(int64_t t);  // milliseconds
};
