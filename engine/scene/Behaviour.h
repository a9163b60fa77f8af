#pragma once
// Behaviour: a component with lifecycle steps. A subclass overrides the steps it
// needs (they must be public); the engine detects which ones at AddComponent time and
// calls only those. The order of the steps in one frame:
//
//   scene-load progress, input, Start (first frame of newly enabled behaviours),
//   FixedUpdate + physics (trigger events), Start again (what those switched on, so
//   an effect shown by a contact runs from that frame), Update, tasks, LateUpdate,
//   drawing, end-of-frame destruction.
//
// Awake runs once, when the object becomes part of a loaded scene (instantiation),
// whether or not it is active. OnEnable/OnDisable follow "active in hierarchy and
// enabled"; a newly live subtree runs Awake on every component first (parents
// before children), then OnEnable top-down. Destruction runs OnDisable top-down,
// then OnDestroy children first.
#include <cstdint>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct Collision;

enum StepBit : uint32_t {
  kStepAwake = 1u << 0,
  kStepStart = 1u << 1,
  kStepUpdate = 1u << 2,
  kStepFixedUpdate = 1u << 3,
  kStepLateUpdate = 1u << 4,
  kStepOnEnable = 1u << 5,
  kStepOnDisable = 1u << 6,
  kStepOnApplicationPause = 1u << 7,
  kStepOnApplicationFocus = 1u << 8,
  kStepOnApplicationQuit = 1u << 9,
  kStepOnDestroy = 1u << 10,
  kStepOnContactStay = 1u << 11,
  kStepOnContactEnter = 1u << 12,
  kStepOnContactExit = 1u << 13,
  kStepOnTriggerStay = 1u << 14,
  kStepOnTriggerEnter = 1u << 15,
  kStepAll = (1u << 16) - 1,
};

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }
  ~Behaviour() override = default;

  // The sixteen lifecycle steps, in slot order. All do nothing here.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}
  virtual void OnContactStay(const Collision& contact) {}
  virtual void OnContactEnter(const Collision& contact) {}
  virtual void OnContactExit(const Collision& contact) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerEnter(Collider& other) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy of a loaded scene.
  bool isActiveAndEnabled() const { return notifiedEnabled_; }
  bool HasStep(StepBit step) const { return (steps_ & step) != 0; }

  template <class T>
  static constexpr uint32_t StepsOf();

 private:
  friend class GameObject;
  friend class Engine;
  // Runs the enable or disable step when the state changed; `objectActive`: whether
  // the object is active in the hierarchy.
  void Notify(bool objectActive);
  uint32_t steps_ = kStepAll;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool notifiedEnabled_ = false;
  int listSlot_[3] = {-1, -1, -1};  // update, late update, fixed update
};


// A step counts as overridden when &T::Step no longer names Behaviour's own member.
template <class F>
using BehaviourStep = F Behaviour::*;
#define CC_STEP_BIT(NAME, BIT, SIG) \
  (std::is_same_v<decltype(&T::NAME), BehaviourStep<SIG>> ? 0u : static_cast<uint32_t>(BIT))

template <class T>
constexpr uint32_t Behaviour::StepsOf() {
  return CC_STEP_BIT(Awake, kStepAwake, void()) | CC_STEP_BIT(Start, kStepStart, void()) |
         CC_STEP_BIT(Update, kStepUpdate, void()) | CC_STEP_BIT(FixedUpdate, kStepFixedUpdate, void()) |
         CC_STEP_BIT(LateUpdate, kStepLateUpdate, void()) | CC_STEP_BIT(OnEnable, kStepOnEnable, void()) |
         CC_STEP_BIT(OnDisable, kStepOnDisable, void()) |
         CC_STEP_BIT(OnApplicationPause, kStepOnApplicationPause, void(bool)) |
         CC_STEP_BIT(OnApplicationFocus, kStepOnApplicationFocus, void(bool)) |
         CC_STEP_BIT(OnApplicationQuit, kStepOnApplicationQuit, void()) |
         CC_STEP_BIT(OnDestroy, kStepOnDestroy, void()) |
         CC_STEP_BIT(OnContactStay, kStepOnContactStay, void(const Collision&)) |
         CC_STEP_BIT(OnContactEnter, kStepOnContactEnter, void(const Collision&)) |
         CC_STEP_BIT(OnContactExit, kStepOnContactExit, void(const Collision&)) |
         CC_STEP_BIT(OnTriggerStay, kStepOnTriggerStay, void(Collider&)) |
         CC_STEP_BIT(OnTriggerEnter, kStepOnTriggerEnter, void(Collider&));
}
#undef CC_STEP_BIT

}  // namespace engine
