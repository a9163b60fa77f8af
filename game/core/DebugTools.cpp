/*
 * Passes text to the engine log at the level its type selects, writing exceptions as errors with a
 * prefix.
 */
#include "game/core/DebugTools.h"

#include "engine/platform/Log.h"

void DebugTools::Log(std::string_view text, DebugType type) {
  if (!IsOpenLog) return;
  switch (type) {
    case DebugType::Normal: engine::log::Info(text); break;
    case DebugType::Error: engine::log::Error(text); break;
    case DebugType::Warning: engine::log::Warning(text); break;
    case DebugType::Exception: engine::log::Error("Exception: {}", text); break;
  }
}
