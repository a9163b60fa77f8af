#pragma once
// Marks a copy as owned by the object pool and remembers the template name it is
// pooled under.
#include <string>

#include <cstdint>

#include "game/core/MonoBase.h"

struct PoolLists;

class PoolItem final : public MonoBase {
 public:
  std::string key;

  // Sitting in the free list (so a second return is ignored).
  bool isFree() const { return free_; }

 private:
  friend struct PoolSlots;
  bool free_ = false;
  int queueSlot_ = -1;  // index in the name's handed-out list, -1 when not there
  // The lists of the name it is pooled under, valid while the pool's state that made
  // them lasts (`listsEpoch_`): a return then needs no lookup by name.
  PoolLists* lists_ = nullptr;
  uint64_t listsEpoch_ = 0;
};
