#include "engine/base/RunWide.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Resets {
  std::mutex lock;  // services may be installed from a worker's start-up
  std::vector<void (*)()> all;
};

Resets& Enrolled() {
  static Resets resets;
  return resets;
}

}  // namespace

bool EnrolReset(void (*reset)()) {
  Resets& r = Enrolled();
  std::lock_guard<std::mutex> hold(r.lock);
  if (std::find(r.all.begin(), r.all.end(), reset) == r.all.end()) r.all.push_back(reset);
  return true;
}

void ResetRunWide() {
  std::vector<void (*)()> resets;
  {
    Resets& r = Enrolled();
    std::lock_guard<std::mutex> hold(r.lock);
    resets = r.all;
  }
  // Not under the lock: a reset may enrol another (a service dropped may install its
  // stand-in).
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
