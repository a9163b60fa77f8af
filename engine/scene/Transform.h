#pragma once
// Position, rotation about z (degrees) and scale, local to the parent object.
// The hierarchy itself is owned by GameObject; Transform is its spatial view.
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  float rotation() const;     // world rotation about z, degrees
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(float worldDegrees);

  Vec3 up() const;     // world direction of local +y
  Vec3 right() const;  // world direction of local +x
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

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
    localPosition_ = {};
    localRotation_ = 0;
    localScale_ = Vec3::One();
  }

 private:
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
