/*
 * Passes a vibration length in milliseconds straight to the engine host.
 */
#include "game/services/VibrateManager.h"

#include "engine/platform/HostBridge.h"

void VibrateManager::Vibrate(int64_t t) { engine::Host().Vibrate(t); }
