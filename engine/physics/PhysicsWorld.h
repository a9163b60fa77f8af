#pragma once
// The physics frame stage: finds the moment two enabled colliders start touching
// and tells the behaviours of both objects. Motion since the previous step is swept,
// so a fast collider cannot pass through a thin one or skip one it crosses.
//
// Install it with Engine::SetStage(StageSlot::Physics, &world). The newest world is
// the current one; colliders register with it while active and enabled.
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"

namespace engine {

class PhysicsWorld final : public FrameStage {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current();

  void RunStage() override { Step(); }
  // Sweeps every collider that moved since the last step and reports the pairs that
  // started touching, earliest first. A handler that disables or moves a collider
  // ends the reports of that collider's remaining contacts for this step.
  void Step();

  size_t colliderCount() const { return entries_.size(); }
  size_t contactCount() const { return contacts_.size(); }
  bool InContact(const Collider& a, const Collider& b) const;

 private:
  friend class Collider;

  struct Entry {
    Collider* collider = nullptr;
    WorldShape prev, cur;
    Vec2 move;
    Vec2 min, max;       // bounds swept over this step's motion
    uint64_t stamp = 0;  // the transform's world stamp and the inputs `cur` was made from
    Collider::ShapeInputs inputs;
    bool fresh = true;   // no previous pose: test where it stands, do not sweep
    bool dirty = false;  // moved or fresh in this step
    uint32_t sweepAt = 0;  // its place in order_
  };
  // An entry's place in the sweep, with its swept bounds along the sweep axis: sorting
  // and sweeping read this small array, and only the entries whose bounds changed are
  // written into it and moved.
  struct SweepKey {
    float lower, upper;
    uint32_t entry;
    bool moving;  // the entry's `dirty`
  };
  struct Contact {
    Collider* a = nullptr;  // the ordered pair; a null a marks a dropped contact
    Collider* b = nullptr;
    bool overlapAtEnd = false;  // pairs that only touched on the way are not kept
  };
  struct Event {
    size_t contact;
    float toi;
    size_t seq;
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Resweep(Collider& c);
  void PrepareEntries();
  void FindNewContacts();
  void SortSweep(bool alongY);
  SweepKey KeyOf(uint32_t entry, bool alongY) const;
  void TestPair(Entry& a, Entry& b);
  void Dispatch();
  bool Moved(const Collider& c) const;
  bool WasInContact(const Collider* a, const Collider* b) const;

  std::vector<Entry> entries_;
  std::vector<SweepKey> order_;   // by lower edge, then by entry
  std::vector<uint32_t> changed_;  // entries whose bounds PrepareEntries worked out anew
  bool orderStale_ = true;        // colliders came or went, or the axis turned: sort anew
  bool alongY_ = true;            // the axis order_ is sorted along
  std::vector<size_t> movingAt_;  // positions in order_ of the entries that moved
  std::vector<Contact> contacts_;  // sorted by pair, as of the last step
  std::vector<Contact> next_;
  std::vector<Event> events_;
  bool inStep_ = false;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine
