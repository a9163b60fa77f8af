#pragma once
// Marks a copy as owned by the object pool and remembers the template name it is
// pooled under.
#include <string>

#include "game/core/MonoBase.h"

class PoolItem final : public MonoBase {
 public:
  std::string key;

  // Sitting in the free list (so a second return is ignored).
  bool isFree() const { return free_; }

 private:
  friend struct PoolSlots;
  bool free_ = false;
  int queueSlot_ = -1;  // index in the name's handed-out list, -1 when not there
};
