/*
 * Simulates a burst of particles and hands them to the draw list as squares. Play fills the front
 * of the pool and sets alive_; Update ages and moves those first alive_ entries and closes the
 * gaps left by expired ones; CollectDraws reads the same range. Entries past alive_ are leftovers
 * that the next burst overwrites.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
uint64_t g_systemCounter = 0;

// Advances the state by a fixed odd step and returns a scrambled copy, so consecutive states give
// unrelated-looking values.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

// Takes effect at the next Play; particles already flying are kept.
void ParticleSystem::SetBurstCount(int n) {
  if (n > kMaxBurstCount)
    log::Warning("particle system on \"{}\": burst of {} cut to {}", gameObject().name(), n, kMaxBurstCount);
  burstCount_ = std::clamp(n, 0, kMaxBurstCount);
}

// The top 24 bits fit a float exactly, so the largest result is just below 1; more bits could
// round up to 1.
float ParticleSystem::NextUnit() { return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1ull << 24); }

void ParticleSystem::Play() {
  // Zero means not seeded yet. Each system takes its own counter value, and a replay carries on
  // the sequence instead of repeating the last burst.
  if (rng_ == 0) rng_ = ++g_systemCounter * 0x2545F4914F6CDD1Dull;
  // The pool only grows when the burst grows; replaying reuses it.
  if (particles_.size() < static_cast<size_t>(burstCount_)) particles_.resize(static_cast<size_t>(burstCount_));
  const Vec2 origin = transform().position().xy();
  for (int i = 0; i < burstCount_; ++i) {
    const float angle = NextUnit() * 360.0f;
    // Between 60% and 100% of the set speed: 1.2 to 2 for a startSpeed of 2.
    const float speed = startSpeed_ * (0.6f + 0.4f * NextUnit());
    particles_[static_cast<size_t>(i)] = {origin, Rotate({speed, 0}, angle), 0};
  }
  alive_ = burstCount_;
}

void ParticleSystem::Stop() { alive_ = 0; }

void ParticleSystem::OnEnable() {
  RenderComponent::OnEnable();
  if (playOnEnable_) Play();
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  int out = 0;
  for (int i = 0; i < alive_; ++i) {
    Particle p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= startLifetime_) continue;
    p.position = p.position + p.velocity * dt;
    // Survivors slide down in order; out never passes i, so no unread particle is overwritten. If
    // the middle one of three expires, entries 0 and 2 end up at 0 and 1.
    particles_[static_cast<size_t>(out++)] = p;
  }
  alive_ = out;
}

void ParticleSystem::CollectDraws(DrawList& list) const {
  DrawCommand c;
  c.sortingOrder = sortingOrder();
  c.sequence = sequence();
  c.texture = sprite_ ? sprite_->texture().get() : nullptr;
  c.uv = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
  const float half = startSize_ * 0.5f;
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    const Vec2 s = p.position;
    c.subIndex = static_cast<uint32_t>(i);
    // Top-left, top-right, bottom-right, bottom-left: world y is up.
    c.corners = {Vec2{s.x - half, s.y + half}, Vec2{s.x + half, s.y + half}, Vec2{s.x + half, s.y - half}, Vec2{s.x - half, s.y - half}};
    // The bounds are set by hand from the same square and must match the corners, since cameras
    // cull by them.
    c.minX = s.x - half;
    c.maxX = s.x + half;
    c.minY = s.y - half;
    c.maxY = s.y + half;
    c.color = startColor_;
    // At age 0.25 of 0.5 seconds the alpha is halved. If the lifetime was shortened since Update,
    // the factor can fall to zero or below, and Add then drops the quad.
    c.color.a *= 1.0f - p.age / startLifetime_;  // fades out over its life
    list.Add(c);
  }
}

}  // namespace engine
