#pragma once
// Position, rotation about z (degrees) and scale, local to the parent object.
// The hierarchy itself is owned by GameObject; Transform is its spatial view.
//
// World values are cached: a local change (or a new parent) marks the transform and
// everything below it stale, and the first read afterwards recomputes them from the
// parent's, once. A stale transform's descendants are all stale, so marking stops at
// the first one that already is (or at a parent none of whose children recomputed
// since), and a scene that does not move recomputes nothing.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { SetLocal(localPosition_, p); }
  void SetLocalRotation(float degrees) { SetLocal(localRotation_, degrees); }
  void SetLocalScale(Vec3 s) { SetLocal(localScale_, s); }

  Vec3 position() const { return world().position; }
  float rotation() const { return world().rotation; }  // world rotation about z, degrees
  Vec3 lossyScale() const { return world().scale; }
  void SetPosition(Vec3 world);
  void SetRotation(float worldDegrees);

  Vec3 up() const;     // world direction of local +y
  Vec3 right() const;  // world direction of local +x
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 point) const;
  // `v` turned by the world rotation (no scale, no translation).
  Vec2 RotateToWorld(Vec2 v) const { return Rotate(v, world().turn); }

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Direct child by name; "a/b/c" walks down several levels.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // Local position zero, rotation zero, scale one.
  void ResetLocal() {
    SetLocalPosition({});
    SetLocalRotation(0);
    SetLocalScale(Vec3::One());
  }

  // Changes whenever the world values do: what is derived from them (a sprite's
  // corners) is kept while it stays the same.
  uint64_t worldStamp() const { return world().stamp; }

  // World values computed since the program started, over every transform: a frame
  // in which nothing moved adds none.
  static uint64_t worldRecomputations();

 private:
  friend class GameObject;
  friend class Scene;

  struct World {
    Vec3 position;
    float rotation = 0;
    Vec3 scale;
    Turn turn;  // of `rotation`
    uint64_t stamp = 0;  // the recomputation that made these values, unique over all transforms
  };

  const World& world() const {
    if (stale_) Recompute();
    return world_;
  }
  void Recompute() const;
  // Marks this transform and its subtree stale (a parent change calls it too).
  void MarkStale();
  // After a move to a new parent that keeps the world pose: the local values are worked
  // out from the cached world ones (read before the move), which stay valid, and so do
  // those below, which are relative to them.
  void KeepWorldPose();
  // Bit-for-bit: writing back the value a transform has moves nothing.
  template <class T>
  void SetLocal(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    MarkStale();
    NoteChange();
  }
  void NoteChange() const;  // to a watched object's counter

  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  mutable World world_;
  mutable bool stale_ = true;
  // A child recomputed since this was last marked stale. Without one every child is
  // stale already, and marking need not visit them.
  mutable bool freshBelow_ = false;
};

}  // namespace engine
