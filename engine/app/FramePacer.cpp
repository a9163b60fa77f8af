/*
 * Sleeps until a due time that advances by interval, not from now, so oversleeping shortens the
 * next sleep.
 */
#include "engine/app/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::SleepAfter(double frameStart, double now, double interval) {
  if (slot_ < 0 || frameStart - slot_ > interval) slot_ = frameStart;
  slot_ += interval;
  if (now - slot_ > interval) slot_ = now;
  return std::max(0.0, slot_ - now);
}

}  // namespace engine
