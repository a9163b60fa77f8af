/*
 * Ties colliders to the physics world and works out their world-space shapes from transform,
 * offset and size. A non-null world_ means registered, so enabling twice, or destroying after
 * disabling, does nothing more.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
  // With no world yet the collider stays unregistered; the PhysicsWorld constructor picks up
  // active ones later.
  if (!world_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::SkipNextSweep() {
  if (world_) world_->Resweep(*this);
}

namespace {
// Most volumes sit at their object's origin, unrotated: skip the trigonometry then.
Vec2 CenterOf(const Collider& c) {
  if (c.offset == Vec2{}) return c.transform().position().xy();
  return c.transform().TransformPoint({c.offset.x, c.offset.y, 0}).xy();
}
}  // namespace

WorldShape CircleCollider::ComputeWorldShape() const {
  const Vec3 s = transform().lossyScale();
  WorldShape w;
  w.kind = WorldShape::Kind::Circle;
  w.center = CenterOf(*this);
  // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale (2, -3)
  // gives 1.5.
  w.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return w;
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Vec3 s = transform().lossyScale();
  WorldShape w;
  w.kind = WorldShape::Kind::Box;
  w.center = CenterOf(*this);
  w.half = {size.x * 0.5f * std::fabs(s.x), size.y * 0.5f * std::fabs(s.y)};
  w.rotation = transform().rotation();
  // Unrotated boxes keep the default axis {1, 0}.
  if (w.rotation != 0) w.axisX = transform().RotateToWorld({1, 0});
  return w;
}

}  // namespace engine
