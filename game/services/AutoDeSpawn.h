#pragma once
// Returns its own object to the pool `time` seconds of game time after it was
// enabled (effects that play once); on an object the pool did not hand out it waits
// for nothing. Being returned disables it, which stops the delay, so an earlier return
// by anyone else never leads to a second one.
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "game/core/MonoBase.h"

class AutoDeSpawn : public MonoBase {
 public:
  float time = 0;  // seconds, set in the template
  engine::TaskHandle task;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Task DespawnAfter(AutoDeSpawn* self, float seconds);
  bool pooled = false;
};
