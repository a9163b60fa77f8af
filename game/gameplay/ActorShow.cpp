/*
 * Spawns a pooled object at the player, tints it with the level's actor colour, plays its
 * animation and starts a timed task. From there it ends in one of two ways: the task reaches
 * OnDes, which despawns it and then runs the callback, or Cancel stops the task and drops the
 * callback. Both paths clear the handle and the callback, so the object takes neither into its
 * next use.
 */
#include "game/gameplay/ActorShow.h"

#include "game/core/GameConfig.h"
#include "game/core/GameTool.h"
#include "game/data/ColorGroupDataModule.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/PlayerControl.h"
#include "game/services/PoolManager.h"

ActorShow* ActorShow::Show(std::function<void()> callBack) {
  engine::Collider* volume = PlayerControl::Instance().TriggerCollider();
  // Without a trigger volume the show hangs on the player's own transform.
  engine::Transform* parent = volume ? &volume->transform() : &PlayerControl::Instance().transform();
  ActorShow* show = nullptr;
  try {
    show = PoolManager::Spawn<ActorShow>(TemplateName, GameConfig::ActorPath, parent->position(), parent);
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
  }
  if (!show) {
    // Without its entrance the skin shows at once, so the run is not stuck.
    if (callBack) callBack();
    return nullptr;
  }
  GameTool::InitTrans(show->transform());
  show->callBack = std::move(callBack);
  show->OnShow();
  return show;
}

void ActorShow::OnShow() {
  if (LevelDataBase* level = MapControl::Instance().GetCurrLevelData())
    if (const ColorGroupDataItem* group = level->ColorGroup(); group && sprite)
      sprite->SetColor(GameTool::HexToColor(group->DataTemp().ActorColor()));
  gameObject().SetActive(true);
  if (animator) animator->Play("ActorShow");
  task = engine::Tasks().Start(YieldDes(this), this);
}

engine::Task ActorShow::YieldDes(engine::Ref<ActorShow> self) {
  co_await engine::WaitForSeconds{Duration};
  if (self) self->OnDes();
}

void ActorShow::Cancel() {
  callBack = nullptr;
  if (task) engine::Tasks().Stop(task);
  task = {};
  if (gameObject().activeSelf()) PoolManager::Despawn(gameObject());
}

void ActorShow::OnDes() {
  task = {};
  // Held in a local so that it can run last, once the object has been handed back to the pool.
  std::function<void()> done = std::move(callBack);
  callBack = nullptr;
  PoolManager::Despawn(gameObject());
  if (done) done();
}
