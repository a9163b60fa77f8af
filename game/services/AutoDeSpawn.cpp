#include "game/services/AutoDeSpawn.h"

#include "engine/scene/Engine.h"
#include "game/services/PoolManager.h"

void AutoDeSpawn::OnEnable() {
  // Only a pooled copy has a pool to go back to; the same template instanced inside
  // another (a cannon's own flash) starts no delay.
  if (!gameObject().GetComponent<PoolItem>()) return;
  task = engine::Tasks().Start(DespawnAfter(this, time), &gameObject());
}

void AutoDeSpawn::OnDisable() {
  engine::Tasks().Stop(task);
  task = {};
}

engine::Task AutoDeSpawn::DespawnAfter(engine::Ref<AutoDeSpawn> self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (!self) co_return;
  // Cleared first: the despawn disables this behaviour, whose OnDisable would stop us.
  self->task = {};
  PoolManager::Despawn(self->gameObject());
}
