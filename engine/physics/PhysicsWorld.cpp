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
}

void PhysicsWorld::Unregister(Collider& c) {
  const auto slot = static_cast<size_t>(c.slot_);
  if (slot != entries_.size() - 1) {
    entries_[slot] = entries_.back();
    entries_[slot].collider->slot_ = static_cast<int>(slot);
  }
  entries_.pop_back();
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
  for (Entry& e : entries_) {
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
  const auto lower = [alongY](const Entry& e) { return alongY ? e.min.y : e.min.x; };
  const auto upper = [alongY](const Entry& e) { return alongY ? e.max.y : e.max.x; };
  const auto crossOverlap = [alongY](const Entry& a, const Entry& b) {
    return alongY ? b.min.x <= a.max.x && b.max.x >= a.min.x : b.min.y <= a.max.y && b.max.y >= a.min.y;
  };
  // Ties go by slot, so the order depends only on where the colliders are.
  const auto before = [&](size_t x, size_t y) {
    const float lx = lower(entries_[x]), ly = lower(entries_[y]);
    return lx != ly ? lx < ly : x < y;
  };
  // Colliders move little between steps: last step's order is nearly sorted, and an
  // insertion sort finishes in about one pass. One that has to shift much gives way.
  size_t shifts = 0;
  const size_t shiftLimit = 8 * order_.size();
  if (order_.size() == entries_.size()) {
    for (size_t i = 1; i < order_.size() && shifts <= shiftLimit; ++i) {
      const size_t item = order_[i];
      size_t j = i;
      for (; j > 0 && before(item, order_[j - 1]); --j) order_[j] = order_[j - 1];
      order_[j] = item;
      shifts += i - j;
    }
  } else {
    order_.resize(entries_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    shifts = shiftLimit + 1;
  }
  if (shifts > shiftLimit) std::sort(order_.begin(), order_.end(), before);
  // Where the moving ones stand in that order: a collider at rest is paired only with
  // moving ones after it, so a course's long walls, which span every other collider,
  // cost one pass over the few that move instead of one over all.
  movingAt_.clear();
  for (size_t i = 0; i < order_.size(); ++i)
    if (entries_[order_[i]].dirty) movingAt_.push_back(i);
  size_t nextMoving = 0;  // first index of movingAt_ after i
  for (size_t i = 0; i < order_.size(); ++i) {
    Entry& a = entries_[order_[i]];
    if (nextMoving < movingAt_.size() && movingAt_[nextMoving] == i) ++nextMoving;
    if (a.dirty) {
      for (size_t j = i + 1; j < order_.size(); ++j) {
        Entry& b = entries_[order_[j]];
        if (lower(b) > upper(a)) break;
        if (crossOverlap(a, b)) TestPair(a, b);
      }
    } else {
      for (size_t m = nextMoving; m < movingAt_.size(); ++m) {
        Entry& b = entries_[order_[movingAt_[m]]];
        if (lower(b) > upper(a)) break;
        if (crossOverlap(a, b)) TestPair(a, b);
      }
    }
  }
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
