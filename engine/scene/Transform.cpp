/*
 * Turns local position, rotation and scale into cached world values, and world-space requests back
 * into local ones. Reads go through world(), which calls Recompute when the cache is stale, while
 * changes to local values run MarkStale down the subtree. The two flags, stale_ and freshBelow_,
 * must agree with the caches, because marking stops early on their word. Hierarchy calls are
 * answered from the GameObject's parent and child lists.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

namespace {
uint64_t g_worldRecomputations = 0;
}  // namespace

uint64_t Transform::worldRecomputations() { return g_worldRecomputations; }

// Asking the parent for world() refreshes it first if needed, so the recursion climbs until it
// meets a fresh ancestor or the root.
void Transform::Recompute() const {
  if (const Transform* p = parent()) {
    const World& pw = p->world();
    // Without this flag the parent's next MarkStale would stop at the parent and leave this cache
    // outdated.
    p->freshBelow_ = true;
    world_.position = p->TransformPoint(localPosition_);
    world_.rotation = pw.rotation + localRotation_;
    world_.scale = Scale(pw.scale, localScale_);
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.turn = Turn::Degrees(world_.rotation);
  // Incrementing before use makes the first stamp 1, so 0 means the values were never computed.
  world_.stamp = ++g_worldRecomputations;
  stale_ = false;
}

void Transform::NoteChange() const {
  if (gameObject().watched()) GameObject::NoteWatchedChange();
}

void Transform::MarkStale() {
  if (stale_) return;  // its subtree is stale already
  stale_ = true;
  if (!freshBelow_) return;
  freshBelow_ = false;
  for (const auto& ch : gameObject().children()) ch->transform().MarkStale();
}

// Needs world_ to be fresh on entry, since the local values are derived from it. Under a parent of
// scale 2, a kept world scale of 3 gives a local scale of 1.5.
void Transform::KeepWorldPose() {
  const Transform* p = parent();
  if (!p) {
    localPosition_ = world_.position;
    localRotation_ = world_.rotation;
    localScale_ = world_.scale;
    return;
  }
  const World& pw = p->world();
  p->freshBelow_ = true;  // this one stays fresh
  const Vec3 ps = pw.scale;
  localPosition_ = p->InverseTransformPoint(world_.position);
  localRotation_ = world_.rotation - pw.rotation;
  localScale_ = {ps.x != 0 ? world_.scale.x / ps.x : 0, ps.y != 0 ? world_.scale.y / ps.y : 0,
                 ps.z != 0 ? world_.scale.z / ps.z : 0};
  // Under a parent flattened to zero the kept scale cannot be had: recompute from the local values.
  if (ps.x == 0 || ps.y == 0 || ps.z == 0) MarkStale();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const World& w = world();
  const Vec2 r = Rotate({local.x * w.scale.x, local.y * w.scale.y}, w.turn);
  return {w.position.x + r.x, w.position.y + r.y, w.position.z + local.z * w.scale.z};
}

// Undoes TransformPoint in reverse order: translation, rotation (by the negated sine), then scale.
// With no rotation, position x 10 and scale 2, local 3 maps to 16, and 16 maps back to (16 - 10) /
// 2 = 3. An axis scaled to zero has no inverse and yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 point) const {
  const World& w = world();
  const Vec3 o = w.position;
  const Vec2 r = Rotate({point.x - o.x, point.y - o.y}, Turn{w.turn.cos, -w.turn.sin});
  const Vec3 s = w.scale;
  return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, s.z != 0 ? (point.z - o.z) / s.z : 0};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// World rotations add up along the chain, so 90 under a parent at 30 is stored as 60.
void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  SetLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::up() const {
  const Vec2 u = RotateToWorld({0, 1});
  return {u.x, u.y, 0};
}

Vec3 Transform::right() const {
  const Vec2 r = RotateToWorld({1, 0});
  return {r.x, r.y, 0};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject().children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[static_cast<size_t>(index)]->transform();
}

// An empty path returns this transform; among children of the same name the first in sibling order
// wins.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& ch : at->gameObject().children())
      if (ch->name() == part) {
        next = &ch->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    // The last part needs its own case: npos + 1 wraps to 0 and would search the same part again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const ChildList* siblings = gameObject().Owner();
  return siblings ? static_cast<int>(siblings->IndexOf(gameObject())) : 0;
}

// Out-of-range indices are clamped: with three siblings, 7 becomes 2 and -1 becomes 0. Order does
// not enter the world values, so nothing is marked stale.
void Transform::SetSiblingIndex(int index) {
  ChildList* siblings = gameObject().Owner();
  if (!siblings) return;
  const int last = static_cast<int>(siblings->size()) - 1;
  siblings->Move(siblings->IndexOf(gameObject()), static_cast<size_t>(std::clamp(index, 0, last)));
  NoteChange();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
