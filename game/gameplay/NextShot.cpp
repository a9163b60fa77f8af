#include "game/gameplay/NextShot.h"

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "game/gameplay/Element_Cannon_Base.h"
#include "game/gameplay/MapControl.h"
#include "game/gameplay/MapItem.h"
#include "game/gameplay/PlayerControl.h"

namespace {

// Whether every animator that moves the gun (on it or above it) updates before the
// ball, which reads the tap; none when they differ or one is not running.
std::optional<bool> GunMovesFirst(const engine::Transform& gun, const PlayerControl& player) {
  std::optional<bool> first;
  for (const engine::GameObject* g = &gun.gameObject(); g; g = g->parent()) {
    const auto* animator = g->GetComponent<engine::Animator>();
    if (!animator) continue;
    const std::optional<bool> before = engine::Engine::Current().UpdatesBefore(*animator, player);
    if (!before || (first && *before != *first)) return std::nullopt;
    first = before;
  }
  return first.value_or(false);  // nothing animates it: both orders fire alike
}

}  // namespace

Element_Cannon_Base* RidingIn(const PlayerControl& player) {
  Element_Cannon_Base* cannon = player.CurrCannon();
  if (!cannon || !cannon->Gun || player.gameObject().parent() != &cannon->Gun->gameObject()) return nullptr;
  return cannon;
}

bool NextShot::SetUp(PlayerControl& player, FlightPredictor& predictor, std::vector<engine::Ref<MapItem>>& ahead,
                     float dt) {
  const LevelDataBase* level = MapControl::Instance().GetCurrLevelData();
  const engine::Collider* volume = player.TriggerCollider();
  cannon = RidingIn(player);
  if (!level || !volume || dt <= 0) return false;
  shot = {};
  shot.muzzle = cannon ? cannon->Gun.Get() : &player.transform();
  y = shot.muzzle->position().y;
  const float pitch = MapControl::Instance().MapLength;
  ahead.clear();
  for (const auto& item : level->ListMap())
    if (item && item->transform().position().y + pitch >= y - kBelow) ahead.push_back(item);
  predictor.Gather(ahead, level->MapMaxPosY() + pitch);
  shot.from = player.CurrCannon();  // what the tap makes the last cannon, even a stale one
  shot.speed = player.moveSpeed;
  shot.radius = volume->ComputeWorldShape().radius;
  shot.dt = dt;
  if (cannon && cannon->Gun) shot.gunMovesFirst = GunMovesFirst(*cannon->Gun, player);
  return true;
}
