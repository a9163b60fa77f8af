#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>

#include "engine/physics/Sweep.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

PhysicsWorld* g_world = nullptr;

bool PairLess(const Collider* a1, const Collider* b1, const Collider* a2, const Collider* b2) {
  std::less<const Collider*> lt;
  if (a1 != a2) return lt(a1, a2);
  return lt(b1, b2);
}

WorldShape Shifted(WorldShape s, Vec2 by) {
  s.center = s.center + by;
  return s;
}

// Calls the enter step on every active behaviour of self's object. Handlers may
// disable, move or destroy anything, so both sides are re-checked before each call.
void SendEnter(Collider& self, Collider& other, bool trigger) {
  GameObject& g = self.gameObject();
  const Ref<GameObject> object(&g);
  const Ref<Collider> otherRef(&other);
  const StepBit step = trigger ? kStepOnTriggerEnter : kStepOnContactEnter;
  for (size_t i = 0; object && otherRef && i < g.components().size(); ++i) {
    auto* b = g.components()[i]->AsBehaviour();
    if (!b || !b->isActiveAndEnabled() || !b->HasStep(step)) continue;
    if (trigger) {
      b->OnTriggerEnter(other);
    } else {
      b->OnContactEnter(Collision{&other});
    }
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : previous_(g_world) {
  g_world = this;
  if (!Engine::HasCurrent()) return;
  for (Collider* c : Engine::Current().FindObjectsOfType<Collider>())
    if (c->isActiveAndEnabled() && !c->world_) Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
  for (Entry& e : entries_) {
    e.collider->world_ = nullptr;
    e.collider->slot_ = -1;
  }
  if (g_world == this) g_world = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

void PhysicsWorld::Register(Collider& c) {
  c.world_ = this;
  c.slot_ = static_cast<int>(entries_.size());
  Entry& e = entries_.emplace_back();
  e.collider = &c;
  orderStale_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  const auto slot = static_cast<size_t>(c.slot_);
  if (slot != entries_.size() - 1) {
    entries_[slot] = entries_.back();
    entries_[slot].collider->slot_ = static_cast<int>(slot);
  }
  entries_.pop_back();
  orderStale_ = true;
  c.world_ = nullptr;
  c.slot_ = -1;
  std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
  if (inStep_)
    for (Contact& k : next_)
      if (k.a == &c || k.b == &c) k.a = k.b = nullptr;
}

void PhysicsWorld::Resweep(Collider& c) { entries_[static_cast<size_t>(c.slot_)].fresh = true; }

bool PhysicsWorld::WasInContact(const Collider* a, const Collider* b) const {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), Contact{const_cast<Collider*>(a), const_cast<Collider*>(b)},
                             [](const Contact& x, const Contact& y) { return PairLess(x.a, x.b, y.a, y.b); });
  return it != contacts_.end() && it->a == a && it->b == b;
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
  return std::less<const Collider*>{}(&a, &b) ? WasInContact(&a, &b) : WasInContact(&b, &a);
}

void PhysicsWorld::PrepareEntries() {
  changed_.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const uint64_t stamp = e.collider->transform().worldStamp();
    const Collider::ShapeInputs inputs = e.collider->Inputs();
    const bool same = stamp == e.stamp && inputs == e.inputs;
    // At rest in this step and the last: its shape, motion and bounds are what they were.
    if (same && !e.fresh && !e.dirty) continue;
    if (!same) {
      e.cur = e.collider->ComputeWorldShape();
      e.stamp = stamp;
      e.inputs = inputs;
    }
    if (e.fresh) e.prev = e.cur;
    e.dirty = e.fresh || !(e.cur == e.prev);
    e.fresh = false;
    e.move = e.cur.center - e.prev.center;
    const physics::Bounds now = physics::BoundsOf(e.cur);
    e.min = {std::min(now.min.x, now.min.x - e.move.x), std::min(now.min.y, now.min.y - e.move.y)};
    e.max = {std::max(now.max.x, now.max.x - e.move.x), std::max(now.max.y, now.max.y - e.move.y)};
    changed_.push_back(i);
  }
}

void PhysicsWorld::TestPair(Entry& ea, Entry& eb) {
  // The faster one is swept against the other, with the other's motion taken out.
  Entry* a = &ea;
  Entry* b = &eb;
  if (!a->dirty || (b->dirty && b->move.Length() > a->move.Length())) std::swap(a, b);
  const Vec2 rel = a->move - b->move;
  const std::optional<float> toi = physics::SweepShapes(Shifted(a->cur, rel * -1.0f), rel, b->cur);
  if (!toi) return;
  Contact k{a->collider, b->collider, physics::Overlaps(a->cur, b->cur)};
  const bool known = std::less<const Collider*>{}(k.a, k.b) ? WasInContact(k.a, k.b) : WasInContact(k.b, k.a);
  // Events keep the mover first: its object hears of the contact first.
  if (!known) events_.push_back({next_.size(), *toi, events_.size()});
  next_.push_back(k);
}

void PhysicsWorld::FindNewContacts() {
  // Contacts between colliders that did not move stand as they were.
  for (const Contact& k : contacts_) {
    const Entry& a = entries_[static_cast<size_t>(k.a->slot_)];
    const Entry& b = entries_[static_cast<size_t>(k.b->slot_)];
    if (!a.dirty && !b.dirty) next_.push_back(k);
  }
  // Sort and sweep over the swept bounds, along the axis the colliders spread over
  // most (a vertical course sorts on y); only pairs with a moving side are tested.
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (const Entry& e : entries_) {
    lo[0] = std::min(lo[0], e.min.x), hi[0] = std::max(hi[0], e.min.x);
    lo[1] = std::min(lo[1], e.min.y), hi[1] = std::max(hi[1], e.min.y);
  }
  const bool alongY = hi[1] - lo[1] > hi[0] - lo[0];
  SortSweep(alongY);
  const auto crossOverlap = [alongY](const Entry& a, const Entry& b) {
    return alongY ? b.min.x <= a.max.x && b.max.x >= a.min.x : b.min.y <= a.max.y && b.max.y >= a.min.y;
  };
  const auto test = [&](const SweepKey& ka, const SweepKey& kb) {
    Entry& a = entries_[ka.entry];
    Entry& b = entries_[kb.entry];
    if (crossOverlap(a, b)) TestPair(a, b);
  };
  // A collider at rest is paired only with moving ones after it, so a course's long
  // walls, which span every other collider, cost one pass over the few that move
  // instead of one over all.
  size_t nextMoving = 0;  // first index of movingAt_ after i
  for (size_t i = 0; i < order_.size(); ++i) {
    const SweepKey& a = order_[i];
    if (nextMoving < movingAt_.size() && movingAt_[nextMoving] == i) ++nextMoving;
    if (a.moving) {
      for (size_t j = i + 1; j < order_.size() && !(order_[j].lower > a.upper); ++j) test(a, order_[j]);
    } else {
      for (size_t m = nextMoving; m < movingAt_.size() && !(order_[movingAt_[m]].lower > a.upper); ++m)
        test(a, order_[movingAt_[m]]);
    }
  }
}

PhysicsWorld::SweepKey PhysicsWorld::KeyOf(uint32_t entry, bool alongY) const {
  const Entry& e = entries_[entry];
  return {alongY ? e.min.y : e.min.x, alongY ? e.max.y : e.max.x, entry, e.dirty};
}

void PhysicsWorld::SortSweep(bool alongY) {
  // Ties go by entry, so the order depends only on where the colliders are.
  const auto before = [](const SweepKey& x, const SweepKey& y) {
    return x.lower != y.lower ? x.lower < y.lower : x.entry < y.entry;
  };
  const auto put = [&](size_t at, const SweepKey& k) {
    order_[at] = k;
    entries_[k.entry].sweepAt = static_cast<uint32_t>(at);
  };
  movingAt_.clear();
  if (!orderStale_ && alongY == alongY_) {
    // Only the entries whose bounds changed can be out of place. Each in turn takes its
    // new key and moves to where it belongs among the others, which are in order (the
    // ones still to come keep their old keys until then); colliders move little
    // between steps, so that is a step or two. Many far moves sort anew instead.
    size_t shifts = 0;
    const size_t shiftLimit = 8 * order_.size();
    for (uint32_t entry : changed_) {
      const SweepKey k = KeyOf(entry, alongY);
      const size_t from = entries_[entry].sweepAt;
      size_t at = from;
      for (; at > 0 && before(k, order_[at - 1]); --at) put(at, order_[at - 1]);
      for (; at + 1 < order_.size() && before(order_[at + 1], k); ++at) put(at, order_[at + 1]);
      put(at, k);
      shifts += at > from ? at - from : from - at;
      if (shifts > shiftLimit) break;
    }
    if (shifts <= shiftLimit) {
      for (uint32_t entry : changed_)
        if (entries_[entry].dirty) movingAt_.push_back(entries_[entry].sweepAt);
      std::sort(movingAt_.begin(), movingAt_.end());
      return;
    }
  }
  order_.resize(entries_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = KeyOf(i, alongY);
  std::sort(order_.begin(), order_.end(), before);
  for (uint32_t at = 0; at < order_.size(); ++at) {
    put(at, order_[at]);
    if (order_[at].moving) movingAt_.push_back(at);
  }
  orderStale_ = false;
  alongY_ = alongY;
}

bool PhysicsWorld::Moved(const Collider& c) const {
  return !(c.ComputeWorldShape().center == entries_[static_cast<size_t>(c.slot_)].cur.center);
}

void PhysicsWorld::Dispatch() {
  std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
    return x.toi != y.toi ? x.toi < y.toi : x.seq < y.seq;
  });
  for (const Event& ev : events_) {
    Contact& k = next_[ev.contact];
    if (!k.a) continue;  // one side was disabled by an earlier handler
    if (Moved(*k.a) || Moved(*k.b)) {
      k.a = k.b = nullptr;  // placed elsewhere by a handler: this contact never happened
      continue;
    }
    Collider& a = *k.a;
    Collider& b = *k.b;
    const bool trigger = a.isTrigger || b.isTrigger;
    SendEnter(a, b, trigger);
    if (k.a && !Moved(a) && !Moved(b)) SendEnter(b, a, trigger);
  }
}

void PhysicsWorld::Step() {
  inStep_ = true;
  next_.clear();
  events_.clear();
  PrepareEntries();
  FindNewContacts();
  Dispatch();
  // The pair order is canonical so that lookups next step find it.
  for (Contact& k : next_)
    if (k.a && std::less<const Collider*>{}(k.b, k.a)) std::swap(k.a, k.b);
  // A pair that no longer overlaps has separated, even if it touched on the way.
  std::erase_if(next_, [](const Contact& k) { return !k.a || !k.overlapAtEnd; });
  std::sort(next_.begin(), next_.end(), [](const Contact& x, const Contact& y) { return PairLess(x.a, x.b, y.a, y.b); });
  contacts_.swap(next_);
  // Handlers may have moved things: the next sweep starts where they are now.
  const bool handlersRan = !events_.empty();
  for (Entry& e : entries_) {
    if (e.fresh) continue;  // registered during dispatch; tested where it stands next step
    e.prev = handlersRan ? e.collider->ComputeWorldShape() : e.cur;
  }
  inStep_ = false;
}

}  // namespace engine
