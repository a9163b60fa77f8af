#include "game/services/AutoDeSpawn.h"

#include "engine/scene/Engine.h"
#include "game/services/PoolManager.h"

void AutoDeSpawn::OnEnable() {
  // Only a pooled copy has a pool to go back to; the same template instanced inside
  // another (a cannon's own flash) starts no delay. A copy stays pooled once it is.
  pooled = pooled || gameObject().GetComponent<PoolItem>();
  if (!pooled) return;
  task = engine::Tasks().Start(DespawnAfter(this, time), &gameObject());
}

void AutoDeSpawn::OnDisable() {
  engine::Tasks().Stop(task);
  task = {};
}

// `self` outlives the routine: disabling it (as destroying it does first) stops the
// routine, and the routine is guarded by its object.
engine::Task AutoDeSpawn::DespawnAfter(AutoDeSpawn* self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // Cleared first: the despawn disables this behaviour, whose OnDisable would stop us.
  self->task = {};
  PoolManager::Despawn(self->gameObject());
}
