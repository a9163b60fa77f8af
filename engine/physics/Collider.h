#pragma once
// Trigger and contact volumes in the x/y plane (z is ignored). A collider takes
// part in detection while it is enabled and its object is active; it follows the
// transform's world position, rotation and lossy scale.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsWorld;

struct Collision {
  Collider* other = nullptr;
};

// A collider's world-space shape: a circle, or a box with its own rotation.
struct WorldShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 center;
  float radius = 0;  // circles
  Vec2 half;         // boxes: half extents along the box's own axes
  Vec2 axisX{1, 0};  // boxes: the box's x axis in world space (unit length)
  float rotation = 0;

  bool operator==(const WorldShape&) const = default;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // A pair where at least one side is a trigger reports OnTriggerEnter; otherwise
  // OnContactEnter.
  bool isTrigger = false;
  // Centre of the shape in the object's local space, before scale and rotation.
  Vec2 offset{};

  virtual WorldShape ComputeWorldShape() const = 0;

  // What the shape is made of besides the transform. The same inputs under a
  // transform that has not moved make the same shape, which the physics step keeps.
  struct ShapeInputs {
    Vec2 offset, size;
    bool operator==(const ShapeInputs&) const = default;
  };
  virtual ShapeInputs Inputs() const = 0;

  // The next physics step takes the current position as the start of the motion
  // instead of sweeping from the previous one: for moves that are placements, not
  // travel (a respawn, a reset to the start).
  void SkipNextSweep();

  // Registration with the physics world; subclasses must not take these over.
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  WorldShape ComputeWorldShape() const override;
  ShapeInputs Inputs() const override { return {offset, size}; }
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape ComputeWorldShape() const override;
  ShapeInputs Inputs() const override { return {offset, {radius, 0}}; }
};

}  // namespace engine
